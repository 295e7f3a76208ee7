#pragma once
// `vesklog check`: the consistency checks of one folder's delivery and totalizer files, one line
// per finding, written like the rows of `vesklog KIND`.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "row_format.h"

namespace CLI {
class App;
}

namespace vesk::cli {

inline constexpr int kExitFindings = 1;

struct CheckOptions {
  std::filesystem::path dir = ".";
  std::optional<std::string> side;  // both sides when not given
  RowFormat format = RowFormat::Table;
};

// Adds the `check` subcommand to app and returns it.
CLI::App* AddCheckCommand(CLI::App& app, CheckOptions& options);

// Runs the checks. Exit code: 0 no finding, 1 any finding (or the output could not be written).
int RunCheck(const CheckOptions& options, std::FILE* out, std::FILE* err);

}  // namespace vesk::cli
