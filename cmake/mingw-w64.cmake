# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the POSIX thread model, which
# std::thread and std::mutex need). scripts/build-windows.sh chain-loads it from the toolchain file
# of the Qt for Windows it builds; without that Qt, -DVESK_BUILD_VIEWER=OFF builds all but the viewer:
#
#   cmake -S . -B build/mingw -G Ninja --toolchain cmake/mingw-w64.cmake -DVESK_BUILD_VIEWER=OFF
#
# Everything is linked statically, so an .exe runs on a bare Windows (or under Wine) without
# looking for the compiler's DLLs. Where Wine is installed it is the emulator CMake and CTest run
# the target's programs with (test discovery, ctest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VESK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VESK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VESK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VESK_MINGW_TRIPLE}-windres)

# Libraries and packages come from the MinGW sysroot only, never from the host's /usr; programs
# (code generators, makensis) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VESK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# wine64 runs a 64-bit program directly; Debian's `wine` wrapper also works but complains on
# every start when the 32-bit half is not installed. Wine keeps its state in a prefix of its own
# under the build directory (never the user's ~/.wine), and quiet.
find_program(VESK_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
find_program(VESK_ENV env NO_CMAKE_FIND_ROOT_PATH)
if(VESK_WINE AND VESK_ENV)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${VESK_ENV} WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all ${VESK_WINE})
endif()
