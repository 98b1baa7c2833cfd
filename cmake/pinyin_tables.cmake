# The pinyin look-up tables, generated from the Unihan readings that Debian's
# unicode-data package installs, with the repository's small word table.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_file(QD_UNIHAN_READINGS NAMES Unihan_Readings.txt.bz2 Unihan_Readings.txt
  PATHS /usr/share/unicode /usr/share/unicode-data NO_DEFAULT_PATH)
find_file(QD_UNIHAN_VARIANTS NAMES Unihan_Variants.txt.bz2 Unihan_Variants.txt
  PATHS /usr/share/unicode /usr/share/unicode-data NO_DEFAULT_PATH)
if(NOT QD_UNIHAN_READINGS OR NOT QD_UNIHAN_VARIANTS)
  message(FATAL_ERROR "Unihan data not found: install the unicode-data package (scripts/setup.sh)")
endif()

set(QD_PINYIN_WORDS ${CMAKE_SOURCE_DIR}/src/utils/pinyin/pinyin_words.txt)
set(QD_PINYIN_TABLES ${QD_GENERATED_DIR}/pinyin_tables.cpp)
add_custom_command(
  OUTPUT ${QD_PINYIN_TABLES}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/pinyin_gen/pinyin_gen.py
          ${QD_UNIHAN_READINGS} ${QD_UNIHAN_VARIANTS} ${QD_PINYIN_WORDS} ${QD_PINYIN_TABLES}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/pinyin_gen/pinyin_gen.py ${QD_PINYIN_WORDS}
          ${QD_UNIHAN_READINGS} ${QD_UNIHAN_VARIANTS}
  COMMENT "Generating the pinyin tables"
  VERBATIM)
