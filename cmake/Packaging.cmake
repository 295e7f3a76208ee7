# What gets installed, and the packages made from it (README, section "windows"):
#   cmake --workflow --preset deb    Debian package of vesklog and VeskLogViewer (build/deb), made
#                                    from the tested build (preset linux); its copies are stripped
#   bash scripts/build-windows.sh --installer   Windows installer of both, cross-built (build/windows)
# Included last, once every program's target exists; a program left out of the build is simply
# not installed.
include(GNUInstallDirs)

if(TARGET vesklog)
  install(TARGETS vesklog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET VeskLogViewer)
  install(TARGETS VeskLogViewer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# vesklog report runs it from vesklog's own folder: the two are installed side by side.
if(TARGET vesklog-report)
  install(TARGETS vesklog-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(WIN32)
  install(FILES README.md DESTINATION .)
else()
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vesklogviewer)  # the package's name
endif()

set(VESK_PACKAGE_CONTACT "VeskLogViewer maintainers" CACHE STRING "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME VeskLogViewer)
set(CPACK_PACKAGE_VENDOR VeskLogViewer)
set(CPACK_PACKAGE_CONTACT "${VESK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Viewer and command-line decoder for the log dumps of a fuel dispenser's calculator board")
set(CPACK_PACKAGE_INSTALL_DIRECTORY VeskLogViewer)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR NSIS)
else()
  set(CPACK_GENERATOR DEB)
endif()

# Debian: the package's dependencies (Qt, the C++ runtime) are read off the programs themselves.
set(CPACK_DEBIAN_PACKAGE_NAME vesklogviewer)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 VeskLogViewer shows every kind of log file the board writes as a table, with a date filter on
 the histories; vesklog prints the same rows as a table, CSV or JSON Lines.")

# Windows: the programs are statically linked, so the installer needs nothing beside them. No
# license page: the project states none. The installer is a 64-bit program itself, installing into
# the 64-bit Program Files, so a 64-bit Windows (or Wine) runs it without its 32-bit layer.
if(TARGET VeskLogViewer)
  set(CPACK_NSIS_DISPLAY_NAME "VeskLogViewer ${PROJECT_VERSION}")
  set(CPACK_PACKAGE_EXECUTABLES VeskLogViewer VeskLogViewer)  # the Start-menu entry
else()
  set(CPACK_NSIS_DISPLAY_NAME "VeskLogViewer ${PROJECT_VERSION} command line (vesklog)")
endif()
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "VeskLogViewer ${PROJECT_VERSION}")
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_NSIS_MODIFY_PATH ON)  # offers to put vesklog on the PATH
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

include(CPack)
