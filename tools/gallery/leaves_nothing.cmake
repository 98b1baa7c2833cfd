# Runs the layout check over the scenes named in QD_GALLERY_ONLY with a
# temporary folder of its own, and fails when the run leaves anything in it
# (preferences, pictures the scenes load, the platform's runtime folder) or
# prints anything on stderr: a scene that asks a server (a REST call prints
# some 35 lines and its failure's toast), a warning per painted text.
#   cmake -DGALLERY=<qd_gallery> -DALLOWED=<allow-list> -DFOLDER=<scratch folder> -P leaves_nothing.cmake
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
set(ENV{TMPDIR} ${FOLDER})
unset(ENV{XDG_RUNTIME_DIR})
execute_process(COMMAND ${GALLERY} --check ${ALLOWED} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the gallery run failed (${status}): ${errors}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true ${FOLDER}/*)
if(left)
  message(FATAL_ERROR "left in the temporary folder: ${left}")
endif()
# A warning for each text a view paints drowns what the run has to say.
string(REGEX MATCHALL "QPaintDevice[^\n]*" device "${errors}")
list(LENGTH device count)
if(count GREATER 0)
  message(FATAL_ERROR "${count} paint device warnings, the first: ${device}")
endif()
foreach(platform "This plugin does not support")
  string(FIND "${errors}" "${platform}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the platform's notices are printed: ${platform}")
  endif()
endforeach()
# Counted by their ends: the text may hold list separators.
string(REGEX MATCHALL "\n" ends "${errors}")
list(LENGTH ends lines)
if(lines GREATER 0)
  string(SUBSTRING "${errors}" 0 2000 first)
  message(FATAL_ERROR "${lines} lines on stderr, the first:\n${first}")
endif()
