# Where the MinGW cross build takes its libraries from. The MinGW sysroot holds none of them, and
# the host's /usr/include must never be on the cross compiler's path (its glibc headers would be
# taken for the target's), so:
# - the header-only libraries (fmt, compiled in with FMT_HEADER_ONLY; CLI11; nlohmann-json) are
#   copied from the host into an include directory that holds just them, and described by small
#   package files, so find_package() finds them the same way as on any other build;
# - GoogleTest is built from Debian's source package as part of this build.
set(vesk_deps ${CMAKE_BINARY_DIR}/mingw-deps)
set(VESK_HOST_INCLUDE /usr/include CACHE PATH "Where the host's header-only libraries are taken from")
set(VESK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")

# find_package() takes <name>_DIR as it stands, not re-rooted under the sysroot.
function(vesk_header_only_package name include_dir config_body)
  if(NOT EXISTS ${VESK_HOST_INCLUDE}/${include_dir})
    return()  # not installed on the host: find_package() reports it where it is needed
  endif()
  file(COPY ${VESK_HOST_INCLUDE}/${include_dir} DESTINATION ${vesk_deps}/include)
  set(dir ${vesk_deps}/cmake/${name})
  file(WRITE ${dir}/${name}Config.cmake
    "# Made by cmake/MinGwDependencies.cmake: the host's headers, copied for the cross build.\n"
    "${config_body}")
  # The host's version file, so a version asked for is checked against the headers copied.
  file(GLOB host_version /usr/lib/*/cmake/${name}/*onfig-version.cmake /usr/share/cmake/${name}/*ConfigVersion.cmake)
  if(host_version)
    list(GET host_version 0 host_version)
    configure_file(${host_version} ${dir}/${name}ConfigVersion.cmake COPYONLY)
  endif()
  set(${name}_DIR ${dir} CACHE PATH "" FORCE)
endfunction()

set(vesk_include ${vesk_deps}/include)
vesk_header_only_package(fmt fmt "
if(NOT TARGET fmt::fmt-header-only)
  add_library(fmt::fmt-header-only INTERFACE IMPORTED)
  set_target_properties(fmt::fmt-header-only PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${vesk_include} INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
  # No compiled fmt for the target: the header-only form stands in for it.
  add_library(fmt::fmt INTERFACE IMPORTED)
  set_target_properties(fmt::fmt PROPERTIES INTERFACE_LINK_LIBRARIES fmt::fmt-header-only)
endif()
")
vesk_header_only_package(CLI11 CLI "
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${vesk_include})
endif()
")
vesk_header_only_package(nlohmann_json nlohmann "
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${vesk_include})
endif()
")

if(VESK_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${VESK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The targets (GTest::gtest, GTest::gtest_main, GTest::gmock) exist now; the package file only
  # lets find_package(GTest) say so.
  file(WRITE ${vesk_deps}/cmake/GTest/GTestConfig.cmake
    "# Made by cmake/MinGwDependencies.cmake: GoogleTest is built from source in this build.\n")
  set(GTest_DIR ${vesk_deps}/cmake/GTest CACHE PATH "" FORCE)
endif()

# libxlsxwriter (vesklog's workbooks) and the zlib it needs: MinGW has neither, so both are built
# for the target, static, from Debian's own source packages. scripts/fetch-debian-source.sh
# downloads and unpacks them once into ${VESK_CACHE}/src (default /opt/vesk/src), outside the tree,
# so a rebuild finds them there. Their sources are compiled here as they stand: zlib's own CMake
# build would rename zconf.h in the shared source folder, and libxlsxwriter's sets flags for the
# whole build it runs in.
enable_language(C)
if(DEFINED ENV{VESK_CACHE})
  set(vesk_source_cache $ENV{VESK_CACHE}/src)
else()
  set(vesk_source_cache /opt/vesk/src)
endif()
function(vesk_debian_source package variable)
  if(${variable} AND EXISTS ${${variable}})
    return()
  endif()
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/fetch-debian-source.sh ${package} ${vesk_source_cache}
                  OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT EXISTS "${folder}")
    message(FATAL_ERROR "Debian's source of ${package} could not be fetched into ${vesk_source_cache}")
  endif()
  set(${variable} ${folder} CACHE PATH "Debian's source of ${package}, built for the target" FORCE)
endfunction()
vesk_debian_source(zlib VESK_ZLIB_SOURCE)
vesk_debian_source(libxlsxwriter VESK_XLSXWRITER_SOURCE)

set(zlib_files adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees
               uncompr zutil)
list(TRANSFORM zlib_files PREPEND ${VESK_ZLIB_SOURCE}/)
list(TRANSFORM zlib_files APPEND .c)
add_library(vesk_target_zlib STATIC EXCLUDE_FROM_ALL ${zlib_files})
target_include_directories(vesk_target_zlib PUBLIC ${VESK_ZLIB_SOURCE})
target_compile_options(vesk_target_zlib PRIVATE -w)  # not our code: its warnings are not ours to fix

set(lxw ${VESK_XLSXWRITER_SOURCE})
file(GLOB lxw_files ${lxw}/src/*.c)
# The bundled minizip (zip only), temporary files and MD5 as libxlsxwriter's own build takes them,
# and its locale-independent number formatting: a decimal comma can never reach the XML.
list(APPEND lxw_files ${lxw}/third_party/minizip/ioapi.c ${lxw}/third_party/minizip/zip.c
                      ${lxw}/third_party/tmpfileplus/tmpfileplus.c ${lxw}/third_party/md5/md5.c
                      ${lxw}/third_party/dtoa/emyg_dtoa.c)
add_library(vesk_target_xlsxwriter STATIC EXCLUDE_FROM_ALL ${lxw_files})
target_include_directories(vesk_target_xlsxwriter PUBLIC ${lxw}/include PRIVATE ${lxw}/include/xlsxwriter)
# As libxlsxwriter's own CMake build defines them for a static MinGW library.
target_compile_definitions(vesk_target_xlsxwriter PRIVATE NOCRYPT NOUNCRYPT USE_FILE32API USE_DTOA_LIBRARY)
target_compile_options(vesk_target_xlsxwriter PRIVATE -w)
target_link_libraries(vesk_target_xlsxwriter PUBLIC vesk_target_zlib)
add_library(xlsxwriter::xlsxwriter ALIAS vesk_target_xlsxwriter)
