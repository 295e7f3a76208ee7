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

# zlib, which libxlsxwriter (cmake/XlsxWriterFromSource.cmake) needs: MinGW has none, so it is
# built for the target, static, from Debian's own source package, fetched once into the same cache
# as libxlsxwriter's. Its sources are compiled here as they stand: zlib's own CMake build would
# rename zconf.h in the shared source folder.
enable_language(C)
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
vesk_debian_source(zlib VESK_ZLIB_SOURCE)
set(zlib_files adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees
               uncompr zutil)
list(TRANSFORM zlib_files PREPEND ${VESK_ZLIB_SOURCE}/)
list(TRANSFORM zlib_files APPEND .c)
add_library(vesk_target_zlib STATIC EXCLUDE_FROM_ALL ${zlib_files})
target_include_directories(vesk_target_zlib PUBLIC ${VESK_ZLIB_SOURCE})
target_compile_options(vesk_target_zlib PRIVATE -w)  # not our code: its warnings are not ours to fix
# Its files share names of their own (enumerators, types): compiled one by one, even in a unity build.
set_target_properties(vesk_target_zlib PROPERTIES UNITY_BUILD OFF)
