# Links with LLVM's lld where the compiler can use it (Linux, GCC or clang, the lld package
# installed): the same programs, linked several times faster than by GNU ld. The test programs are
# many and each links the whole core and Qt, so on a 2-core machine this is a minute of every
# build. Elsewhere, or with -DVESK_USE_LLD=OFF, the toolchain's own linker links as before.
option(VESK_USE_LLD "Link with lld where the compiler can use it" ON)
if(VESK_USE_LLD AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld VESK_LLD_WORKS)
  if(VESK_LLD_WORKS)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
