#pragma once
// `vesklog export ROOT`: every log file of a fleet of folders into one file per kind, for engines
// that load CSV or JSON lines.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "output_form.h"

namespace CLI {
class App;
}

namespace vesk::cli {

struct ExportOptions {
  std::filesystem::path root;
  std::filesystem::path out = "out";
  OutputForm form{RowFormat::Csv};  // an encoding and byte order mark for CSV only; JSON lines are UTF-8
  std::size_t jobs = 0;  // 0: one per core
  std::optional<std::string> from, to;  // the date range, as vesklog KIND takes it
  bool progress = true;  // on stderr, when stderr is a terminal
  // Export into a dated batch under `out` (batch=NAME/): the name given, or, when empty, one made
  // from the clock in UTC ("2026-12-18T093000Z"). Unset: an export of its own into `out`.
  std::optional<std::string> batch;
  // A previous export's manifest (the file, or a folder holding manifest.csv): only the stations
  // changed since are decoded, into a new batch. Implies a batch.
  std::optional<std::filesystem::path> sinceManifest;
};

// Adds the `export` subcommand to app and returns it.
CLI::App* AddExportCommand(CLI::App& app, ExportOptions& options);

// Runs the export. Exit code: 0 when every file was exported without a problem, 1 when any folder
// had one (everything else is still written) or the output could not be written.
int RunExport(const ExportOptions& options, std::FILE* err);

}  // namespace vesk::cli
