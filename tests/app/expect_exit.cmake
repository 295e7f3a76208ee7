# cmake -DPROGRAM= -DARGS="a;b" -DEXIT_CODE= -DSTDERR_MATCHES= -P expect_exit.cmake
# Runs a program that is to refuse its command line: it must end with EXIT_CODE and say why.
execute_process(COMMAND "${PROGRAM}" ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT status STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "exit ${status}, expected ${EXIT_CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err MATCHES "${STDERR_MATCHES}")
  message(FATAL_ERROR "stderr does not say \"${STDERR_MATCHES}\":\n${err}")
endif()
