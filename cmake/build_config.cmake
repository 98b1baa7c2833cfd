# Turns the chosen build configuration file into a generated source in the
# build tree. The values are embedded as bytes and never printed.
if(NOT EXISTS "${QD_BUILD_CONFIG}")
  message(FATAL_ERROR "Build configuration file not found: ${QD_BUILD_CONFIG}")
endif()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QD_BUILD_CONFIG}")
file(READ "${QD_BUILD_CONFIG}" _qd_config_hex HEX)
string(LENGTH "${_qd_config_hex}" _qd_config_hex_len)
math(EXPR QD_BUILD_CONFIG_SIZE "${_qd_config_hex_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," QD_BUILD_CONFIG_BYTES "${_qd_config_hex}")
set(QD_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_config_data.cpp.in
  ${QD_GENERATED_DIR}/build_config_data.cpp @ONLY)
unset(_qd_config_hex)
unset(QD_BUILD_CONFIG_BYTES)
