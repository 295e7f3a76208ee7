// The viewer's Qt Test program: `viewer_tests CLASS [Qt Test and Qt options]` runs the one class
// named, on a QApplication of its own, as QTEST_MAIN would; `viewer_tests --list` names them all.
// An unknown name fails, so a test that names a class no longer there cannot pass unseen.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QTest>

#include "qt_test_registry.h"

int main(int argc, char* argv[]) {
  const auto& classes = vesk::test::RegisteredQtTests();
  const auto listClasses = [&](std::FILE* out) {
    for (const auto& test : classes) std::fprintf(out, "%.*s\n", static_cast<int>(test.name.size()), test.name.data());
  };
  if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
    listClasses(stdout);
    return 0;
  }
  const auto found = argc < 2 ? classes.end()
                              : std::find_if(classes.begin(), classes.end(),
                                             [&](const auto& test) { return test.name == argv[1]; });
  if (found == classes.end()) {
    std::fprintf(stderr, "usage: %s CLASS [Qt Test options]; CLASS is one of:\n", argv[0]);
    listClasses(stderr);
    return 2;
  }

  // The rest of the command line reaches Qt and Qt Test as if the class had a program of its own.
  std::vector<char*> args{argv[0]};
  args.insert(args.end(), argv + 2, argv + argc);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  QApplication app(count, args.data());
  app.setAttribute(Qt::AA_Use96Dpi, true);
  const auto test = found->make();
  return QTest::qExec(test.get(), count, args.data());
}
