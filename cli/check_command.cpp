#include "check_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <vector>

#include "output_sink.h"
#include "path_text.h"
#include "row_writer.h"
#include "sides.h"
#include "check_meanings.h"
#include "finding_columns.h"
#include "station_checks.h"
#include "view_command.h"

namespace vesk::cli {
namespace {

constexpr const char* kCheckFooter = R"(
Reads, for side X (both sides unless --side), the deliveries of standalone_trans_X.bin and
trans_record_X.bin taken together in END_DATETIME order, and total_X.bin. One line per finding,
with the columns side, record (the index in its file; for total, the field's row), offset, kind,
check, field, expected, found and what (the finding in words; for sequence, whether the number is
skipped, repeated or steps back): the columns of vesklog export's findings file after its source.
A file counts as there when the folder has an entry of its name, as for vesklog export: a
directory or a dangling link named like a log file is a `file` finding. The checks:
)";
constexpr const char* kExitStatus = "\nExit status: 0 no finding; 1 any finding (their count on stderr); 2 a usage error.";

// The footer: what the command reads, each check in words (check_meanings.h) and the exit status.
std::string CheckFooter() {
  std::string footer = kCheckFooter;
  for (const checks::CheckMeaning& meaning : checks::kCheckMeanings) {
    footer += fmt::format("  {:<13}{}: {}\n", meaning.name, meaning.title.english, meaning.about.english);
  }
  return footer + kExitStatus;
}

}  // namespace

CLI::App* AddCheckCommand(CLI::App& app, CheckOptions& options) {
  auto* command = app.add_subcommand("check", "Check that a folder's deliveries and totalizers add up.");
  // A subcommand starts with its parent's footer, which is about vesklog KIND: this one is its own.
  command->footer(CheckFooter());
  // A mistyped folder must not pass for one without findings.
  command->add_option("--dir", options.dir, "the folder holding the log files (default: the working directory)")
      ->check(CLI::ExistingDirectory)
      ->option_text("DIR");
  std::vector<Word<std::string>> sides;
  for (const auto side : kSides) sides.push_back({std::string(side), std::string(side)});
  command->add_option("--side", options.side, "check one side only (default: both)")
      ->transform(WordChoice("--side", std::move(sides)))
      ->option_text("A|B");
  // Findings are a few lines of text: no workbook.
  AddFormatOption(*command, options.format, [](RowFormat format) { return !IsWorkbook(format); },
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
  if (!sink.Finish()) return ReportFailure(err, "cannot write the standard output", sink.failure());
  if (findings.empty()) return kExitOk;
  // The exit status alone would not say why: a script that keeps only stderr still learns it.
  const std::string summary = "vesklog check: " + std::to_string(findings.size()) + " finding(s) in " +
                              PathText(options.dir) + ", listed on the standard output\n";
  std::fputs(summary.c_str(), err);
  return kExitFindings;
}

}  // namespace vesk::cli
