# vesk_debian_source(PACKAGE VARIABLE): Debian's own source package of PACKAGE, unpacked once into
# ${VESK_CACHE}/src (default /opt/vesk/src), outside the tree, by scripts/fetch-debian-source.sh;
# VARIABLE names its folder. For the libraries this build compiles itself.
include_guard(GLOBAL)
if(DEFINED ENV{VESK_CACHE})
  set(vesk_source_cache $ENV{VESK_CACHE}/src)
else()
  set(vesk_source_cache /opt/vesk/src)
endif()

function(vesk_debian_source package variable)
  if(${variable} AND EXISTS ${${variable}})
    return()
  endif()
  execute_process(COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../scripts/fetch-debian-source.sh ${package}
                          ${vesk_source_cache}
                  OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT EXISTS "${folder}")
    message(FATAL_ERROR "Debian's source of ${package} could not be fetched into ${vesk_source_cache} "
                        "(run scripts/setup.sh, or set VESK_CACHE to a folder you can write)")
  endif()
  set(${variable} ${folder} CACHE PATH "Debian's source of ${package}, built as part of this build" FORCE)
endfunction()

