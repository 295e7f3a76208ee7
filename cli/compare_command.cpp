/*
 * Sets up the compare subcommand and runs it. Parsed options land in a CompareCommandOptions,
 * which the run first tests for usage errors, before it loads or writes anything. Each folder is
 * then loaded, its unreadable files are reported on the error stream, and the dumps are handed
 * over together for comparison. The differences become one row table, written either as a workbook
 * or as text, and the exit status is settled last from output failures, findings and unreadable
 * files, in that order.
 */
#include "compare_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <system_error>
#include <vector>

#include "check_command.h"
#include "compare_dumps.h"
#include "difference_columns.h"
#include "output_file.h"
#include "output_sink.h"
#include "path_text.h"
#include "row_writer.h"
#include "sides.h"
#include "view_command.h"
#include "xlsx_writer.h"

namespace vesk::cli {
namespace {

// The fixed first part of the help text. It ends with the line "The checks:" because CompareFooter
// appends the list of checks directly after it.
constexpr const char* kCompareFooter = R"(
Compares dumps of one dispenser read at different visits, each folder as the viewer opens it.
They are taken in the time order of each one's latest delivery (END_DATETIME, either side, online
or offline), or with --as-given in the order given, and each is compared with the next, side by
side (both sides unless --side). One line per difference, with the columns side, dumps (EARLIER ->
LATER as given), kind (config, info, total, trans, offline, error), record (the index in the later
dump's file, as vesklog export counts; empty for a one-record file), field, class (price,
identity, metrological, operational, for a configuration or identification field), earlier,
later and check. What is compared, per side:
  config, info  every field whose value differs, with its class (see the README for the table);
                the manufacturer or serial number is board-changed, a software version or
                checksum software-changed, a metrological field metrological-change, any other
                a change
  total         a counter that only goes forward (volumes and amounts) going backwards:
                totalizer-decrease; TOT_LEAK_VOLUME and TOT_IDLE_VOLUME growth: change
  reconciling   the deliveries after the earlier dump's last, followed by TR_GEN_SEQUENCE_NUMBER
                (1 ... 9999, then 1) in the later dump, online and offline: TOT_VOLUME's and
                TOT_AMOUNT's growth (earlier) against their TR_VOLUME and TR_AMOUNT sums (later,
                with the variance, for the volume also as a share of the growth), and
                TOT_NB_OF_TRANSACTIONS' growth against their count: a variance beyond 0.01 (or
                another count) is a variance, else a change; a number missing in between makes it
                not-reconcilable ("not reconcilable: N deliveries not in either dump")
  records       a delivery or fault record both dumps hold (the same number and date-time) that
                is not the same bytes: altered-record, one line per field that differs
A flagged value (vesklog KIND --flags) takes part in no comparison that needs it. A file that is
there but cannot be read is reported on stderr as vesklog KIND reports it, the rest is compared.
The checks:
)";
// The leading line break leaves a blank line after the list of checks.
constexpr const char* kCompareExit =
    "\nExit status: 0 no finding (changes only); 1 a finding (their count on stderr), a file that cannot be read "
    "or an output that cannot be written; 2 a usage error (a dump that is no folder, fewer than two dumps, the same "
    "folder twice).";

std::string CompareFooter() {
  std::string footer = kCompareFooter;
  for (const compare::CheckMeaning& meaning : compare::kCheckMeanings) {
    // The name is padded to 21 columns so that the meanings line up; a name of 21 characters or
    // more would run straight into its meaning.
    footer += fmt::format("  {:<21}{}\n", meaning.name, meaning.english);
  }
  return footer + kCompareExit;
}

// The usage error of the dumps given, or an empty text.
std::string CheckDumps(const std::vector<std::filesystem::path>& dumps) {
  if (dumps.size() < 2) return "compare needs at least two dumps: EARLIER LATER [MORE...]";
  for (const auto& dump : dumps) {
    std::error_code error;
    // The error_code overload does not throw: a path that is missing or cannot be examined yields
    // false and is reported here as no folder.
    if (!std::filesystem::is_directory(dump, error)) return "the dump " + PathText(dump) + " is no folder";
  }
  for (std::size_t i = 0; i < dumps.size(); ++i) {
    // Tries each pair once: for three dumps 0-1, 0-2 and 1-2.
    for (std::size_t j = i + 1; j < dumps.size(); ++j) {
      std::error_code error;
      // Compares what the paths resolve to, not their spelling, so "a" and "./a" count as one
      // folder. An error yields false, and the pair then passes as different.
      if (std::filesystem::equivalent(dumps[i], dumps[j], error)) {
        return "the same folder is given twice: " + PathText(dumps[i]) + " and " + PathText(dumps[j]);
      }
    }
  }
  return {};
}

}  // namespace

// The options are bound by reference, so the object passed in must outlive the parsing of the
// command line.
CLI::App* AddCompareCommand(CLI::App& app, CompareCommandOptions& options) {
  auto* command = app.add_subcommand("compare", "Compare dumps of one dispenser read at different visits.");
  command->footer(CompareFooter());
  // The folders are checked by the command itself, so that each mistake is said in its own words.
  command->add_option("dumps", options.dumps, "the dumps' folders, two or more")->option_text("EARLIER LATER [MORE...]");
  std::vector<Word<std::string>> sides;
  for (const auto side : kSides) sides.push_back({std::string(side), std::string(side)});
  command->add_option("--side", options.side, "compare one side only (default: both)")
      ->transform(WordChoice("--side", std::move(sides)))
      ->option_text("A|B");
  command->add_flag("--as-given", options.asGiven, "compare in the order given, not by each dump's latest delivery");
  // Accepts every format, workbooks included; whether a workbook has its --output is known only
  // after parsing, so RunCompare tests that.
  AddFormatOption(*command, options.form.format, [](RowFormat) { return true; },
                  "table (default), csv, jsonl, records, or xlsx (needs --output), as for vesklog KIND");
  command->add_option("--output", options.output, "write into FILE rather than to the standard output")
      ->option_text("FILE");
  AddEncodingOptions(*command, options.form, "");
  return command;
}

int RunCompare(const CompareCommandOptions& options, std::FILE* out, std::FILE* err) {
  if (const std::string error = CheckDumps(options.dumps); !error.empty()) return ReportUsageError(err, error);
  const OutputForm& form = options.form;
  if (const std::string bomError = CheckByteOrderMark(form); !bomError.empty()) return ReportUsageError(err, bomError);
  if (IsWorkbook(form.format) && !options.output) {
    return ReportUsageError(err, "--format xlsx needs --output FILE: a workbook is not for a terminal");
  }
  if (IsWorkbook(form.format) && form.encoding != TextEncoding::Utf8) {
    return ReportUsageError(err, "--encoding goes with the text formats only: a workbook holds Unicode");
  }
  if (options.output) {
    // Collects the log file paths of both sides, even when --side limits the comparison, so that
    // the output is also tested against the files of the side left out. Two dumps with two sides
    // give four paths per compared kind.
    std::vector<std::filesystem::path> inputs;
    for (const auto& dump : options.dumps) {
      for (const auto side : kSides) {
        for (const ViewKind kind : compare::kComparedKinds) inputs.push_back(LogFilePath(dump, Describe(kind).prefix, side));
      }
    }
    if (const std::string error = OutputIsAnInput(*options.output, inputs); !error.empty()) {
      return ReportUsageError(err, error);
    }
  }

  std::vector<compare::Dump> dumps;
  bool anyFailure = false;
  for (const auto& folder : options.dumps) {
    // Failures are printed here because the loaded dumps are moved into CompareDumps below. An
    // unreadable file does not stop the run; it only affects the exit status at the end.
    dumps.push_back(compare::LoadDump(folder));
    for (const auto& failure : dumps.back().failures) {
      fmt::print(err, "{} {}: {}\n", LoadFailureMessage(failure.failure), PathText(failure.path), failure.reason);
      anyFailure = true;
    }
  }
  const compare::Comparison comparison =
      compare::CompareDumps(std::move(dumps), {.side = options.side, .asGiven = options.asGiven});
  const RowTable rows = compare::DifferenceRows(comparison);
  ColumnPlan plan(compare::kDifferenceColumns, FlagsPlace::None);

  int status = kExitOk;
  if (IsWorkbook(form.format)) {
    // The writer keeps the sheet by reference: it must outlive the writer.
    const XlsxSheet sheet("对比", plan, compare::kDifferenceColumnTypes, compare::kDifferenceColumnWidths);
    XlsxWriter writer(*options.output, sheet);
    writer.WriteRows(rows);
    status = ReportOutputFailure(err, *options.output, writer.Finish());
  } else {
    CommandOutput output(options.output, out);
    if (const std::string failure = output.openFailure(); !failure.empty()) {
      return ReportOutputFailure(err, *options.output, failure);
    }
    // The plan is moved away here, so it must not be used after this branch.
    const std::string failure = WriteAllRows(RowWriter(form.format, std::move(plan)), rows, form, output);
    if (!failure.empty()) {
      // Without --output there is no path to name, so options.output is dereferenced only when it
      // is set.
      return options.output ? ReportOutputFailure(err, *options.output, failure)
                            : ReportFailure(err, "cannot write the standard output", failure);
    }
  }
  // A failed workbook write ends the run here, without a findings summary; the text branch has
  // already returned in that case.
  if (status != kExitOk) return status;
  std::size_t findings = 0;
  // Differences that are no finding are listed but not counted: with five differences of which two
  // are findings, the summary says 2 among 5.
  for (const auto& difference : comparison.differences) findings += compare::IsFinding(difference.check) ? 1 : 0;
  if (findings > 0) {
    // The exit status alone would not say why: a script that keeps only stderr still learns it.
    fmt::print(err, "vesklog compare: {} finding(s) among {} difference(s), listed on the standard output\n", findings,
               comparison.differences.size());
    return kExitFindings;
  }
  // Reached only without findings, so a finding takes precedence over an unreadable file in the
  // exit status.
  return anyFailure ? kExitFileError : kExitOk;
}

}  // namespace vesk::cli
