#include "qt_test_registry.h"

namespace vesk::test {
namespace {

// Built on first use: the classes register from other files' static initialisers, in no set order.
std::vector<QtTestClass>& Classes() {
  static std::vector<QtTestClass> classes;
  return classes;
}

}  // namespace

bool RegisterQtTest(std::string_view name, QtTestFactory make) {
  Classes().push_back({name, make});
  return true;
}

const std::vector<QtTestClass>& RegisteredQtTests() { return Classes(); }

}  // namespace vesk::test
