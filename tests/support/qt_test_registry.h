#pragma once
// The viewer's Qt Test classes share one program: each program links all of Qt (statically on
// Windows), and one link serves every class where one per class cost minutes of each build.
// CTest still runs each class in a process of its own, named on the command line (see
// qt_test_main.cpp), so every class starts with a fresh QApplication as it would alone.
#include <memory>
#include <string_view>
#include <vector>

#include <QObject>

namespace vesk::test {

using QtTestFactory = std::unique_ptr<QObject> (*)();

struct QtTestClass {
  std::string_view name;
  QtTestFactory make;
};

// Adds a class under its name; returns true, to initialise the constant VESK_QTEST defines.
bool RegisterQtTest(std::string_view name, QtTestFactory make);
const std::vector<QtTestClass>& RegisteredQtTests();

}  // namespace vesk::test

// In place of QTEST_MAIN: makes the class one the test program can run by its name.
#define VESK_QTEST(TestClass)                                                                       \
  namespace {                                                                                       \
  [[maybe_unused]] const bool kRegistered##TestClass = ::vesk::test::RegisterQtTest(                 \
      #TestClass, []() -> std::unique_ptr<QObject> { return std::make_unique<TestClass>(); });      \
  }
