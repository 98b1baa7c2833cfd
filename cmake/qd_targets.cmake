# Shared compile settings and helpers for every target of the tree.

# Every target compiles with the same flags, so one precompiled header serves
# them all (REUSE_FROM needs identical flags): the Widgets headers are visible
# everywhere, but only the layers that draw link Qt Widgets (qd_link_widgets),
# and the layer checks below keep it so.
add_library(qd_widget_headers INTERFACE)
target_include_directories(qd_widget_headers SYSTEM INTERFACE
  $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(qd_widget_headers INTERFACE
  $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_COMPILE_DEFINITIONS>)
# In the modules' usual order, so the compile lines stay as they were.
add_library(qd_flags INTERFACE)
target_link_libraries(qd_flags INTERFACE Qt6::Core Qt6::Gui qd_widget_headers Qt6::Network Qt6::Sql)
target_compile_options(qd_flags INTERFACE -Wall -Wextra -Winvalid-pch -fPIC)
target_compile_definitions(qd_flags INTERFACE QT_NO_KEYWORDS)

# The one precompiled header: external headers only (Qt and the standard library).
if(QD_PRECOMPILED_HEADER)
  add_library(qd_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(qd_pch PUBLIC qd_flags)
  target_precompile_headers(qd_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
  set_target_properties(qd_pch PROPERTIES AUTOMOC OFF)
endif()

function(qd_use_pch target)
  if(QD_PRECOMPILED_HEADER)
    target_precompile_headers(${target} REUSE_FROM qd_pch)
    # The moc sources of a target compile without it: for most programs the
    # file is empty, and loading the header costs more than what it saves on
    # the others (on virtual machines, where its pages fault in slowly).
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# qd_layer(<name> DIRS <dir>... [DEPS <target>...] [EDITED] [WIDGETS])
# A static library made of every source under the given folders of src/.
# Folders may grow file by file; CONFIGURE_DEPENDS picks up new files.
# EDITED: the layer is edited often, so it is compiled in smaller batches.
# WIDGETS: the layer draws, so it links Qt Widgets.
function(qd_layer name)
  cmake_parse_arguments(L "EDITED;WIDGETS" "" "DIRS;DEPS;EXTRA" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h
      ${CMAKE_SOURCE_DIR}/src/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  list(APPEND sources ${L_EXTRA})
  add_library(${name} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  # Data files listed in a folder's .qrc are embedded; a static library's
  # resources must be registered with Q_INIT_RESOURCE(<qrc base name>).
  set_target_properties(${name} PROPERTIES AUTORCC ON)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC qd_flags ${L_DEPS})
  if(L_WIDGETS)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
  endif()
  qd_use_pch(${name})
  if(L_EDITED)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${QD_UNITY_BATCH_SIZE_EDITED})
  endif()
endfunction()

# qd_gtest_groups(<target> [GROUP <n>] [SPLIT <k>] [TEST_MS <ms>])
# The CTest entries of a GoogleTest program, made when CTest starts (see
# cmake/qd_gtest_groups.cmake): each entry one process running whole test
# groups one after another, as a developer runs a group, so that a crash or
# work one test leaves for the next fails it. Suites run together until an
# entry holds about <n> tests (default 100); with SPLIT, every suite has
# entries of its own of at most <k> tests (the programs whose tests take
# seconds, so that ctest -j spreads them over the cores). <ms> is a test's
# typical time, which makes the longest entries start first.
# The temporary folder of every CTest entry: each test program makes its own
# folders in it (tests/support/test_folders.h) and removes them at its end,
# so that a run leaves nothing in the system's temporary folder and anything
# a crash leaves stays in the build tree.
set(QD_TEST_TMPDIR ${CMAKE_BINARY_DIR}/tests/tmp)
set(QD_GTEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/qd_gtest_groups.cmake)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QD_GTEST_GROUPS_SCRIPT})
function(qd_gtest_groups target)
  cmake_parse_arguments(G "" "GROUP;SPLIT;TEST_MS" "" ${ARGN})
  if(NOT G_GROUP)
    set(G_GROUP 100)
  endif()
  if(NOT G_SPLIT)
    set(G_SPLIT 0)
  endif()
  if(NOT G_TEST_MS)
    set(G_TEST_MS 20)
  endif()
  set(entries ${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_entries_include.cmake)
  string(CONCAT content
    "if(EXISTS \"$<TARGET_FILE:${target}>\")\n"
    "  if(NOT EXISTS \"${entries}\" OR\n"
    "     NOT \"${entries}\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR\n"
    "     NOT \"${entries}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    include(\"${QD_GTEST_GROUPS_SCRIPT}\")\n"
    "    set(PROGRAM \"$<TARGET_FILE:${target}>\")\n"
    "    set(NAME ${target})\n"
    "    set(OUT \"${entries}\")\n"
    "    set(XML \"${CMAKE_CURRENT_BINARY_DIR}/junit\")\n"
    "    set(GROUP ${G_GROUP})\n"
    "    set(SPLIT ${G_SPLIT})\n"
    "    set(TEST_MS ${G_TEST_MS})\n"
    "    set(ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;TZ=Asia/Shanghai;TMPDIR=${QD_TEST_TMPDIR}\")\n"
    "    set(WORKING_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\")\n"
    "    qd_gtest_groups_write()\n"
    "  endif()\n"
    "  include(\"${entries}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT ${include} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# qd_test(<name> DIRS <dir>... DEPS <target>... [GROUP <n>] [SPLIT <k>] [TEST_MS <ms>])
# One GoogleTest executable from every test source under the given folders of
# tests/, its CTest entries as qd_gtest_groups makes them; skipped while those
# folders hold no test yet.
function(qd_test name)
  cmake_parse_arguments(T "" "GROUP;SPLIT;TEST_MS" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qd_test_support ${T_DEPS})
  qd_use_pch(${name})
  qd_gtest_groups(${name} GROUP ${T_GROUP} SPLIT ${T_SPLIT} TEST_MS ${T_TEST_MS})
endfunction()

# qd_generated_resources(<target> NAME <name> GENERATOR <program> DIR <folder> COMMENT <text>)
# A program of the tree writes <folder>/<name>.qrc and the files it lists at
# build time (called with the folder and the customer id); they become the
# static resource library <target>, registered as Q_INIT_RESOURCE(<name>).
function(qd_generated_resources target)
  cmake_parse_arguments(R "" "NAME;GENERATOR;DIR;COMMENT" "" ${ARGN})
  add_custom_command(
    OUTPUT ${R_DIR}/${R_NAME}_rcc.cpp
    COMMAND ${R_GENERATOR} ${R_DIR} ${QD_CUSTOMER_ID}
    COMMAND Qt6::rcc --name ${R_NAME} -o ${R_DIR}/${R_NAME}_rcc.cpp ${R_DIR}/${R_NAME}.qrc
    DEPENDS ${R_GENERATOR}
    COMMENT "${R_COMMENT}"
    VERBATIM)
  add_library(${target} STATIC ${R_DIR}/${R_NAME}_rcc.cpp)
  target_link_libraries(${target} PRIVATE Qt6::Core)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# qd_layer_check(<layer>)
# The linker keeps a layer free of widgets: the whole layer, linked into a
# shared object that may leave no symbol undefined, must resolve with its own
# dependencies alone, which do not include Qt Widgets.
function(qd_layer_check layer)
  add_library(${layer}_layer_check SHARED ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(${layer}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  target_link_options(${layer}_layer_check PRIVATE -Wl,--no-undefined)
  set_target_properties(${layer}_layer_check PROPERTIES AUTOMOC OFF)
endfunction()
