# cmake -DHARNESS= -DCOMPARE= -DSAMPLES= -DWINDOWS_PICTURES= -DWORK_DIR= -P header_matches.cmake
# Takes the viewer's pictures here (the screenshot harness, in the samples' folder) and compares
# the transactions' header and rows with those of the Windows build.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${HARNESS}" "${WORK_DIR}" WORKING_DIRECTORY "${SAMPLES}"
                RESULT_VARIABLE status OUTPUT_QUIET TIMEOUT 100)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the screenshot harness failed: ${status}")
endif()
execute_process(COMMAND "${COMPARE}" "${WORK_DIR}" "${WINDOWS_PICTURES}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the header or rows differ from the Windows build's (${WINDOWS_PICTURES})")
endif()
