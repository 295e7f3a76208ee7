#pragma once
// `vesklog compare`: dumps of one dispenser read at several visits, each compared with the next
// (compare/), one line per difference, written like the rows of `vesklog KIND`.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "output_form.h"

namespace CLI {
class App;
}

namespace vesk::cli {

struct CompareCommandOptions {
  std::vector<std::filesystem::path> dumps;  // the folders, at least two
  std::optional<std::string> side;           // both sides when not given
  bool asGiven = false;
  OutputForm form;
  std::optional<std::filesystem::path> output;
};

CLI::App* AddCompareCommand(CLI::App& app, CompareCommandOptions& options);

// Exit code: 0 no finding, 1 a finding, a file that cannot be read or an output that cannot be
// written, 2 a usage error.
int RunCompare(const CompareCommandOptions& options, std::FILE* out, std::FILE* err);

}  // namespace vesk::cli
