# cmake "-DEMULATOR=env;...;wine64" -DPROGRAM= -DTEST_CLASS= -DRESULTS= -P run_qt_test.cmake
# Runs one Qt Test class of the Windows build's viewer_tests under Wine, on Windows' own platform
# plugin with its fonts and style, so it needs an X display (scripts/build-windows.sh --test runs
# the tests under Xvfb). The platform is given on the command line, since the program does not see
# QT_QPA_PLATFORM there, and the results are written to a file, since Qt Test's console output
# does not reach a redirect under Wine; the file is printed, and the program's exit status is the
# test's.
if(NOT DEFINED ENV{DISPLAY})
  message(FATAL_ERROR "${PROGRAM}: no X display for Wine; run the tests under xvfb-run")
endif()
file(REMOVE "${RESULTS}")
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${TEST_CLASS} -platform windows -o "${RESULTS},txt"
                RESULT_VARIABLE status TIMEOUT 300)
if(EXISTS "${RESULTS}")
  file(READ "${RESULTS}" results)
  message("${results}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM}: exit ${status}")
endif()
