# Run by CTest before it runs the tests (see qd_gtest_groups in
# qd_targets.cmake), whenever the test program is newer than its entries:
# lists the program's tests and writes its CTest entries, each one process
# running whole test groups (gtest suites) one after another, so that a
# crash, or work one test leaves for the next, fails the entry as it fails a
# developer's run of a group. Each entry prints its tests' names and results
# (shown on failure) and writes them as JUnit XML.
#
# Called in script mode with:
#   PROGRAM  the test program          NAME   the entries' prefix
#   OUT      the file of entries       XML    the folder of the JUnit files
#   GROUP    suites run together until an entry holds this many tests
#   SPLIT    when not 0: every suite has entries of its own, of at most
#            this many tests each (parts of a suite balanced by size)
#   TEST_MS  a test's typical time in milliseconds: the entries' cost, so
#            that the longest start first
#   ENVIRONMENT, WORKING_DIRECTORY  of every entry

function(qd_gtest_groups_write)
  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    # An entry that shows the listing's output and fails, rather than no
    # entries at all.
    file(WRITE "${OUT}" "add_test(\"${NAME}.listing_failed\" sh -c \"\\\"\\$0\\\" --gtest_list_tests; exit 1\" \"${PROGRAM}\")\n")
    return()
  endif()

  # "Suite." then "  Test" lines; parameters are named after a '#', and may
  # hold any character: they go first.
  string(REGEX REPLACE "[ ]+#[^\n]*" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.$")
      math(EXPR count "${count} + 1")
      set(suite_${count} "${CMAKE_MATCH_1}")
      set(tests_${count})
    elseif(line MATCHES "^  ([^ ]+)$")
      list(APPEND tests_${count} "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  if(count EQUAL 0)
    file(WRITE "${OUT}" "")
    return()
  endif()
  set(entries "")
  set(pack_filter "")
  set(pack_size 0)
  set(pack_first "")
  set(pack_last "")
  foreach(i RANGE 1 ${count})
    list(LENGTH tests_${i} size)
    if(SPLIT GREATER 0)
      math(EXPR parts "(${size} + ${SPLIT} - 1) / ${SPLIT}")
      if(parts LESS_EQUAL 1)
        qd_gtest_groups_entry("${suite_${i}}" "${suite_${i}}.*" ${size})
      else()
        # Parts as even as the count allows: 7 tests in parts of 3 are 3, 2, 2.
        set(start 0)
        foreach(part RANGE 1 ${parts})
          math(EXPR part_size "(${size} - ${start} + ${parts} - ${part}) / (${parts} - ${part} + 1)")
          list(SUBLIST tests_${i} ${start} ${part_size} chosen)
          list(TRANSFORM chosen PREPEND "${suite_${i}}.")
          string(JOIN ":" filter ${chosen})
          qd_gtest_groups_entry("${suite_${i}}.part${part}of${parts}" "${filter}" ${part_size})
          math(EXPR start "${start} + ${part_size}")
        endforeach()
      endif()
    else()
      if(pack_size EQUAL 0)
        set(pack_first "${suite_${i}}")
        set(pack_filter "${suite_${i}}.*")
      else()
        string(APPEND pack_filter ":${suite_${i}}.*")
      endif()
      set(pack_last "${suite_${i}}")
      math(EXPR pack_size "${pack_size} + ${size}")
      if(pack_size GREATER_EQUAL GROUP OR i EQUAL count)
        if(pack_first STREQUAL pack_last)
          set(label "${pack_first}")
        else()
          set(label "${pack_first}..${pack_last}")
        endif()
        qd_gtest_groups_entry("${label}" "${pack_filter}" ${pack_size})
        set(pack_size 0)
      endif()
    endif()
  endforeach()
  file(WRITE "${OUT}" "${entries}")
endfunction()

# Appends one entry running `filter` to `entries` in the caller's scope.
macro(qd_gtest_groups_entry label filter size)
  set(entry_name "${NAME}.${label}")
  string(REGEX REPLACE "[^A-Za-z0-9_.-]" "_" xml_name "${label}")
  math(EXPR tenths "${size} * ${TEST_MS} / 100")
  math(EXPR whole "${tenths} / 10")
  math(EXPR tenth "${tenths} % 10")
  string(APPEND entries
    "add_test(\"${entry_name}\" \"${PROGRAM}\" \"--gtest_filter=${filter}\" "
    "\"--gtest_output=xml:${XML}/${NAME}.${xml_name}.xml\")\n"
    "set_tests_properties(\"${entry_name}\" PROPERTIES ENVIRONMENT \"${ENVIRONMENT}\" "
    "WORKING_DIRECTORY \"${WORKING_DIRECTORY}\" COST ${whole}.${tenth})\n")
endmacro()
