# What the viewer's Qt Tests (tests/controls, tests/views, tests/app) share: the test support
# library and vesk_add_qt_test. Included once, by tests/CMakeLists.txt, when the viewer is built.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Test)

add_library(viewer_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/viewer_test_support.h ${CMAKE_CURRENT_LIST_DIR}/viewer_test_support.cpp)
target_include_directories(viewer_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(viewer_test_support PUBLIC vesk_views Qt6::Test)
vesk_set_warnings(viewer_test_support)

# The viewer's Qt Test classes are one program, viewer_tests: each program links all of Qt, which
# took seconds a link under the sanitizers and with Qt for Windows, for each of 16 classes.
# Built file by file (no unity build): the classes' own helpers share names from file to file.
add_executable(viewer_tests ${CMAKE_CURRENT_LIST_DIR}/qt_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_test_registry.h ${CMAKE_CURRENT_LIST_DIR}/qt_test_registry.cpp)
set_target_properties(viewer_tests PROPERTIES AUTOMOC ON UNITY_BUILD OFF)
target_link_libraries(viewer_tests PRIVATE vesk_app viewer_test_support vesk_samplegen_core Qt6::Test)
set(samples ${PROJECT_SOURCE_DIR}/samples)
set(expected ${PROJECT_SOURCE_DIR}/tests/expected)
if(WIN32 AND CMAKE_CROSSCOMPILING)
  # Under Wine a path from / is on drive Z:; written with its drive it stays right when a test
  # works in a temporary folder on C:.
  set(samples Z:${samples})
  set(expected Z:${expected})
endif()
target_compile_definitions(viewer_tests PRIVATE VESK_SAMPLES_DIR="${samples}" VESK_EXPECTED_DIR="${expected}")
vesk_set_warnings(viewer_tests)
# What nearly every class's file includes, parsed once for all of them.
target_precompile_headers(viewer_tests PRIVATE <QTest> <QApplication> <QPushButton> <QComboBox> <QLabel>
  <QDateTimeEdit> <QTableView> <QHeaderView> <QLineEdit> <QTemporaryDir> <memory> <vector> <string>)

# vesk_add_qt_test(name CLASS SOURCES...): the sources join viewer_tests, and CTest runs the class
# (VESK_QTEST(CLASS) in them) as the test `name`, in a process of its own, on the offscreen
# platform; in the Windows cross build, under Wine on Windows' own platform (see
# run_qt_test.cmake). Every one is labelled `viewer`, whichever folder it is in.
function(vesk_add_qt_test name class)
  target_sources(viewer_tests PRIVATE ${ARGN})
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DPROGRAM=$<TARGET_FILE:viewer_tests>
              -DTEST_CLASS=${class} -DRESULTS=${CMAKE_CURRENT_BINARY_DIR}/${name}.txt
              -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_qt_test.cmake)
    # One at a time: two of them sharing Wine's desktop and clipboard on one display could leave
    # one waiting at its exit.
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  else()
    add_test(NAME ${name} COMMAND viewer_tests ${class})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS viewer TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
