#include "export_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <thread>

#include "date_argument.h"
#include "export_files.h"
#include "export_progress.h"
#include "export_run.h"
#include "export_walk.h"
#include "path_text.h"
#include "typed_loading.h"
#include "stop_signal.h"
#include "usage_error.h"
#include "view_command.h"

namespace vesk::cli {
namespace {

constexpr const char* kExportFooter = R"(
Walks ROOT, following links to folders (each real folder once, so a loop ends and a station
reached twice is exported once), and writes into DIR one file per kind: offline, trans, error,
config, total, info, debug (each .csv or .jsonl, all seven always). Every row starts with source
(the folder relative to ROOT; a name that is not UTF-8 has its bytes above 0x7F written \xNN and
is listed in problems), side, record (the row's index in its file), offset (its byte offset) and
flags (what in the row is no valid value: erased, cut, bad-digits:FIELD, bad-date:FIELD; empty
when all is well), then the view's own columns. Rows are in source, side, record order, the same for any
--jobs.

Beside them:
  problems.csv|jsonl   files that cannot be loaded or decoded in full, and per file and kind of
                       flag the rows flagged; level "notice" for the cut last record of a
                       board's full history file (2,097,151 bytes), "problem" for the rest
  findings.csv|jsonl   each folder's consistency findings (see vesklog check --help)
  timeline.csv|jsonl   each folder's sides' deliveries, faults and debug records in time order:
                       flags, time, kind, summary after the leading columns (see vesklog
                       timeline --help)
  duckdb.sql           typed views of the files for DuckDB (run it in DIR)
  spark_schema.txt     the files' schemas for Spark, and those of parquet.sql's tables
  parquet.sql          for DuckDB, after duckdb.sql: each typed view into parquet/NAME/ as
                       Parquet, hive style by source (parquet/ is made empty for it)

--from/--to take dates as vesklog KIND does and select the history kinds' rows and the timeline's
events by the same rule, each row keeping its record number; the one-record kinds are whole, and
the findings still check the whole delivery files.

CSV files are UTF-8, or GBK with --encoding gbk, and may start with a byte order mark (--bom);
JSON lines are always UTF-8.

Ctrl+C or SIGTERM stops the export between two files: its partial files are removed and the
files of an earlier export in DIR stay as they were (a second Ctrl+C ends it at once, leaving
its *.partial files).

Exit status: 0 no problem (notices do not count); 1 some file had a problem (all else is
written) or the output could not be written; 2 a usage error; 128 + the signal's number when
stopped by one (130 Ctrl+C, 143 SIGTERM).)";

}  // namespace

CLI::App* AddExportCommand(CLI::App& app, ExportOptions& options) {
  auto* command = app.add_subcommand("export", "Decode every log file under ROOT into one file per kind.");
  // A subcommand starts with its parent's footer, which is about vesklog KIND: this one is its own.
  command->footer(kExportFooter);
  command->add_option("ROOT", options.root, "the folder to search; links to folders are followed, each real folder once")
      ->required()
      ->check(CLI::ExistingDirectory);
  command->add_option("--out", options.out, "the folder to write into, created if needed (default: out)")
      ->option_text("DIR");
  AddFormatOption(*command, options.form.format, IsFileFormat, "csv (default, RFC 4180 with a header line) or jsonl");
  AddEncodingOptions(*command, options.form, " (the CSV files; JSON lines are always UTF-8)");
  command->add_option("--from", options.from, "history kinds and timelines only: records ending at or after T")
      ->option_text("T");
  command->add_option("--to", options.to, "history kinds and timelines only: records ending at or before T")
      ->option_text("T");
  command->add_option("--jobs", options.jobs, "threads to decode with (default: one per core)")
      ->check(CLI::Validator(
          [](const std::string& value) -> std::string {
            std::size_t jobs = 0;
            if (!CLI::detail::lexical_cast(value, jobs) || jobs < 1 || jobs > 1024) {
              throw UsageError("--jobs must be a number from 1 to 1024");
            }
            return {};
          },
          std::string(), "JOBS"))
      ->option_text("N");
  return command;
}

int RunExport(const ExportOptions& options, std::FILE* err) {
  const OutputForm& form = options.form;
  if (form.format != RowFormat::Csv && (form.encoding != TextEncoding::Utf8 || form.byteOrderMark)) {
    return ReportUsageError(err, "--encoding and --bom go with --format csv only: JSON lines are always UTF-8");
  }
  if (const std::string bomError = CheckByteOrderMark(form); !bomError.empty()) {
    return ReportUsageError(err, bomError);
  }
  const DateRange range = ParseDateRange(options.from, options.to);
  if (!range.ok()) return ReportUsageError(err, range.error);
  std::size_t jobs = options.jobs;
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());

  using namespace fleet;
  CatchStopSignals();
  const auto stopped = [&] {
    const int signal = CaughtStopSignal();
    fmt::print(err, "vesklog export: stopped by signal {}; nothing was written, an earlier export in {} is as it was\n",
               signal, PathText(options.out));
    return StoppedExitStatus(signal);
  };
  const std::vector<LogFolder> folders = FindLogFolders(options.root);
  if (CaughtStopSignal() != 0) return stopped();
  if (folders.empty()) {
    fmt::print(err, "vesklog export: no log files under {}; the files written hold no rows\n", PathText(options.root));
  }
  ExportFiles files(options.out, ExportFileNames(form.format));
  if (!files.ok()) {
    fmt::print(err, "vesklog export: cannot write the output: {}\n", files.error());
    return kExitFileError;
  }
  KeepFreedMemoryForReuse();
  ProgressLine progress(err, options.progress && IsTerminal(err), folders.size());
  const ExportTotals totals =
      ExportFolders(folders, form, jobs, files, progress, [] { return CaughtStopSignal() != 0; },
                    range.filter ? &*range.filter : nullptr);
  progress.Finish();
  if (totals.stopped) {
    files.Abandon();
    return stopped();
  }
  if (!files.Commit()) {
    fmt::print(err, "vesklog export: cannot write the output, nothing was kept: {}\n", files.error());
    return kExitFileError;
  }
  // parquet.sql writes a folder per table into this one; DuckDB makes no parent folder.
  std::error_code madeParquet;
  std::filesystem::create_directories(options.out / kParquetFolder, madeParquet);
  if (madeParquet) {
    fmt::print(err, "vesklog export: cannot make the folder {} for parquet.sql: {}\n",
               PathText(options.out / kParquetFolder), madeParquet.message());
    return kExitFileError;
  }
  if (totals.problems > 0) {
    fmt::print(err, "vesklog export: {} problem(s) in {} of {} folders, listed in {}\n", totals.problems,
               totals.foldersWithProblems, totals.folders,
               PathText(options.out / ("problems." + std::string(FormatName(form.format)))));
    return kExitFileError;
  }
  return kExitOk;
}

}  // namespace vesk::cli
