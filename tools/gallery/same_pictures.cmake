# Renders the scenes named in QD_GALLERY_ONLY twice and compares the pictures
# byte for byte: a picture diff must show only real changes, so the gallery
# draws the same picture every time (a still clock, seeded chance, worker
# replies waited for).
#   cmake -DGALLERY=<qd_gallery> -DFOLDER=<scratch folder> -P same_pictures.cmake
foreach(run first second)
  file(REMOVE_RECURSE ${FOLDER}/${run})
  execute_process(COMMAND ${GALLERY} ${FOLDER}/${run} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${run} gallery run failed (${status}): ${errors}")
  endif()
endforeach()
file(GLOB pictures RELATIVE ${FOLDER}/first ${FOLDER}/first/*.png)
if(NOT pictures)
  message(FATAL_ERROR "no pictures rendered")
endif()
set(changed "")
foreach(picture IN LISTS pictures)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FOLDER}/first/${picture} ${FOLDER}/second/${picture}
    RESULT_VARIABLE different)
  if(different)
    list(APPEND changed ${picture})
  endif()
endforeach()
if(changed)
  message(FATAL_ERROR "pictures that differ between two runs: ${changed}")
endif()
list(LENGTH pictures count)
message(STATUS "${count} pictures the same in both runs")
