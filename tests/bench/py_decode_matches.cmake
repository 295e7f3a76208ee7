# Runs bench/py_decode.py on LOG into OUT and fails unless OUT is EXPECTED byte for byte.
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" "${LOG}" OUTPUT_FILE "${OUT}" ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "py_decode.py failed (${status}): ${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}" "${EXPECTED}" RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "py_decode.py's CSV of ${LOG} (${OUT}) is not ${EXPECTED}")
endif()
