#include "check_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <vector>

#include "output_sink.h"
#include "row_writer.h"
#include "sides.h"
#include "station_checks.h"
#include "view_command.h"

namespace vesk::cli {

CLI::App* AddCheckCommand(CLI::App& app, CheckOptions& options) {
  auto* command = app.add_subcommand(
      "check",
      "Check that a folder's deliveries and totalizers add up: standalone_trans_X.bin and trans_record_X.bin "
      "taken together in END_DATETIME order, and total_X.bin. One line per finding, with the columns side, "
      "kind, record (the index in its file; for total, the field's row), offset, check (file, flag, amount, "
      "sequence, totalizer, totals-file), field, expected and found. A file that is there but cannot be "
      "loaded is a finding; a missing one is not. Exit status: 0 no finding; 1 any finding; 2 a usage "
      "error.");
  // A mistyped folder must not pass for one without findings.
  command->add_option("--dir", options.dir, "the folder holding the log files (default: the working directory)")
      ->check(CLI::ExistingDirectory)
      ->option_text("DIR");
  std::vector<Word<std::string>> sides;
  for (const auto side : kSides) sides.push_back({std::string(side), std::string(side)});
  command->add_option("--side", options.side, "check one side only (default: both)")
      ->transform(WordChoice("--side", std::move(sides), true))
      ->option_text("A|B");
  AddFormatOption(*command, options.format, false,
                  "table (default), csv, jsonl or records, as for vesklog KIND");
  return command;
}

int RunCheck(const CheckOptions& options, std::FILE* out, std::FILE* err) {
  const std::vector<checks::Finding> findings =
      options.side ? checks::CheckSide(options.dir, *options.side) : checks::CheckFolder(options.dir);
  FileSink sink(out);
  const RowWriter writer(options.format, checks::kFindingColumns);
  writer.WriteHeader(sink);
  writer.WriteRows(checks::FindingRows(findings), sink);
  if (!sink.Finish()) {
    fmt::print(err, "vesklog: the output could not be written\n");
    return kExitFileError;
  }
  return findings.empty() ? kExitOk : kExitFindings;
}

}  // namespace vesk::cli
