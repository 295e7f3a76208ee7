# The translations' upkeep, run with cmake -P so the build and the tests call lupdate and lrelease
# the same way. -DMODE= one of:
#   update    lupdate over the viewer's code into TS (after texts changed in the code)
#   current   fails when lupdate would change TS: a text of the code is missing from it, or it keeps
#             one the code no longer has (lupdate runs into a copy in WORK_DIR)
#   finished  fails when lrelease finds a text of TS without its translation
# with -DTS=the .ts file, -DSOURCE_DIR=the project, -DLUPDATE=, -DLRELEASE=, -DWORK_DIR=.
#
# Locations are left out of the .ts so that code moving within a file does not change it.
set(lupdate_options -locations none -no-obsolete -no-ui-lines)
set(viewer_code app views controls)

function(run_lupdate ts)
  execute_process(COMMAND "${LUPDATE}" ${lupdate_options} ${viewer_code} -ts "${ts}"
                  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${out}")
  endif()
  set(lupdate_output "${out}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "update")
  run_lupdate("${TS}")
  message("${lupdate_output}")
elseif(MODE STREQUAL "current")
  get_filename_component(name "${TS}" NAME)
  file(MAKE_DIRECTORY "${WORK_DIR}")
  set(copy "${WORK_DIR}/${name}")
  configure_file("${TS}" "${copy}" COPYONLY)
  run_lupdate("${copy}")
  file(READ "${TS}" committed)
  file(READ "${copy}" updated)
  if(NOT committed STREQUAL updated)
    execute_process(COMMAND diff -u "${TS}" "${copy}" OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${name} is not current with the code; update it with\n"
                        "  cmake --build <build> --target vesk_update_translations\n"
                        "and translate what is new.\n${lupdate_output}\n${difference}")
  endif()
  message("${name} holds every text of the code and no other.")
elseif(MODE STREQUAL "finished")
  get_filename_component(name "${TS}" NAME_WE)
  file(MAKE_DIRECTORY "${WORK_DIR}")
  execute_process(COMMAND "${LRELEASE}" "${TS}" -qm "${WORK_DIR}/${name}.qm"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lrelease failed (${status})")
  endif()
  if(NOT out MATCHES "Generated [0-9]+ translation\\(s\\) \\([0-9]+ finished and 0 unfinished\\)")
    message(FATAL_ERROR "${name}: texts without a finished translation")
  endif()
  if(out MATCHES "untranslated")
    message(FATAL_ERROR "${name}: texts without any translation")
  endif()
else()
  message(FATAL_ERROR "MODE must be update, current or finished")
endif()
