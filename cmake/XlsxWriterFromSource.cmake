# libxlsxwriter, built into this build from Debian's own source package on every platform.
#
# Why not Debian's libxlsxwriter-dev: its zip writer deflates at zlib's default level 6, fixed in
# the library, and that alone is half the time of writing the largest transaction file to a
# workbook. Built here, the one call that opens a zip member asks for zlib's fastest level instead
# (the workbook is about 30% larger and written in half the time); everything else compiles as
# Debian ships it. scripts/setup.sh fetches the source once into ${VESK_CACHE}/src (default
# /opt/vesk/src), outside the tree; a build that finds it missing fetches it the same way.
#
# zlib comes from the platform (Debian's zlib1g-dev) or, for the MinGW cross build, from
# vesk_target_zlib (cmake/MinGwDependencies.cmake).
enable_language(C)
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
vesk_debian_source(libxlsxwriter VESK_XLSXWRITER_SOURCE)
set(lxw ${VESK_XLSXWRITER_SOURCE})

# The packager, compiled from a copy that asks for the fastest deflate level. The copy is checked,
# so a different upstream source fails here rather than quietly writing at the old speed.
set(lxw_packager ${CMAKE_BINARY_DIR}/libxlsxwriter/packager.c)
file(READ ${lxw}/src/packager.c packager_text)
string(REPLACE "Z_DEFLATED, Z_DEFAULT_COMPRESSION" "Z_DEFLATED, Z_BEST_SPEED" fast_packager_text "${packager_text}")
if(fast_packager_text STREQUAL packager_text)
  message(FATAL_ERROR "${lxw}/src/packager.c: the zip member's deflate level was not found to set")
endif()
file(WRITE ${lxw_packager}.new "${fast_packager_text}")
file(COPY_FILE ${lxw_packager}.new ${lxw_packager} ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lxw}/src/packager.c)

file(GLOB lxw_files ${lxw}/src/*.c)
list(REMOVE_ITEM lxw_files ${lxw}/src/packager.c)
# The bundled minizip (zip only), temporary files and MD5 as libxlsxwriter's own build takes them,
# and its locale-independent number formatting: a decimal comma can never reach the XML.
list(APPEND lxw_files ${lxw_packager}
                      ${lxw}/third_party/minizip/ioapi.c ${lxw}/third_party/minizip/zip.c
                      ${lxw}/third_party/tmpfileplus/tmpfileplus.c ${lxw}/third_party/md5/md5.c
                      ${lxw}/third_party/dtoa/emyg_dtoa.c)
add_library(vesk_xlsxwriter STATIC EXCLUDE_FROM_ALL ${lxw_files})
# ${lxw}/src: the copied packager includes a header by a path relative to its own folder.
target_include_directories(vesk_xlsxwriter PUBLIC ${lxw}/include PRIVATE ${lxw}/include/xlsxwriter ${lxw}/src)
# As libxlsxwriter's own CMake build defines them for a static library.
target_compile_definitions(vesk_xlsxwriter PRIVATE NOCRYPT NOUNCRYPT USE_DTOA_LIBRARY)
if(WIN32)
  target_compile_definitions(vesk_xlsxwriter PRIVATE USE_FILE32API)
endif()
target_compile_options(vesk_xlsxwriter PRIVATE -w)  # not our code: its warnings are not ours to fix
# Compiled file by file even in a unity build: C files of a library not written for one.
set_target_properties(vesk_xlsxwriter PROPERTIES POSITION_INDEPENDENT_CODE ON UNITY_BUILD OFF)
if(TARGET vesk_target_zlib)
  target_link_libraries(vesk_xlsxwriter PUBLIC vesk_target_zlib)
else()
  find_package(ZLIB REQUIRED)
  target_link_libraries(vesk_xlsxwriter PUBLIC ZLIB::ZLIB)
endif()
add_library(xlsxwriter::xlsxwriter ALIAS vesk_xlsxwriter)
