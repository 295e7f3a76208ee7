# Included by Qt's own configure (CMAKE_PROJECT_INCLUDE) when scripts/build-qt-mingw.sh builds Qt
# for Windows: leaves out what Qt builds unconditionally although nothing of ours links it, where
# no configure option does.
include_guard(GLOBAL)

# The minimal platform plugin is a debugging aid no program of ours loads (the windows plugin and,
# for vesklog-report, the offscreen one are); the framebuffer and device discovery support
# libraries serve only the Linux framebuffer and EGL platforms, which a Windows build has not.
function(add_subdirectory dir)
  get_filename_component(full "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${full}")
  if(relative MATCHES "^src/(plugins/platforms/minimal|platformsupport/(fbconvenience|devicediscovery))$")
    return()
  endif()
  _add_subdirectory(${ARGV})
endfunction()

# The windowsvista style compiles a precompiled header of all of Core, Gui and Widgets for its two
# files, which costs more than it saves them (about 6 s of its 21); the platform plugins and Qt
# Test, with more files, came out slower without theirs. Set once every target exists, at the end
# of the top folder.
function(vesk_qt_drop_precompiled_headers)
  set_property(TARGET QWindowsVistaStylePlugin PROPERTY DISABLE_PRECOMPILE_HEADERS ON)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL vesk_qt_drop_precompiled_headers)
