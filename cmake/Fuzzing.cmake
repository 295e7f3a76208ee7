# VESK_BUILD_FUZZ=ON builds the fuzz targets with libFuzzer. Every target of the build is then
# compiled with coverage instrumentation (fuzzer-no-link), so libFuzzer is guided by the decoding
# core's branches, not only by the harness's; only the fuzz executables link libFuzzer itself.
if(VESK_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VESK_BUILD_FUZZ needs clang (libFuzzer): configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # C too: libxlsxwriter is compiled into the build (cmake/XlsxWriterFromSource.cmake).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
