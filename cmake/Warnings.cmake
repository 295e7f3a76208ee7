# One place for the warning set, applied per target with vesk_set_warnings(target).
function(vesk_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8 /permissive-)
    if(VESK_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
      # Sign conversions are everywhere a byte meets a size_t; -Wconversion already catches narrowing.
      -Wno-sign-conversion)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 reports impossible overlaps inside std::string's inlined copies at -O3 (a known
      # false positive of its -Wrestrict); it would fail every Release build (the packages, the
      # Windows cross build) under -Werror. This is the one place it is switched off.
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(VESK_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
