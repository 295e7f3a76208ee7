/*
 * Defines the export subcommand's options and runs it. RunExport first turns down bad option
 * combinations, then looks at the disk to settle the target folder, and only then catches stop
 * signals, walks ROOT and plans which stations to decode. Decoding goes through an ExportFiles set
 * that is either committed or abandoned as a whole. In batches, the fleet's script and manifest
 * are replaced after that commit, so the order of the steps decides what a reader of the folder
 * can see at each moment.
 */
#include "export_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <thread>

#include "date_argument.h"
#include "export_files.h"
#include "export_progress.h"
#include "export_run.h"
#include "export_walk.h"
#include "fleet_manifest.h"
#include "path_text.h"
#include "station_plan.h"
#include "whole_file.h"
#include "typed_loading.h"
#include "stop_signal.h"
#include "usage_error.h"
#include "view_command.h"

namespace vesk::cli {
namespace {

// Rules stated here are enforced in RunExport and the validators below: no dates with batches, a
// batch never written twice, the exit statuses. A change to one of them has to be made in both
// places.
constexpr const char* kExportFooter = R"(
Walks ROOT, following links to folders (each real folder once, so a loop ends and a station
reached twice is exported once), and writes into DIR one file per kind: offline, trans, error,
config, total, info, debug (each .csv or .jsonl, all seven always). Every row starts with source
(the folder relative to ROOT; a name that is not UTF-8 has its bytes above 0x7F written \xNN and
is listed in problems), side, record (the row's index in its file), offset (its byte offset) and
flags (what in the row is no valid value: erased, cut, bad-digits:FIELD, bad-date:FIELD; empty
when all is well), then the view's own columns. Rows are in source, side, record order, the same
for any --jobs.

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
  manifest.csv         every log file read, always UTF-8 CSV, one row per file:
                         source    the station, as in the source column
                         file      the log file's name (empty: the folder could not be listed,
                                   or the station was removed)
                         size      its size in bytes
                         modified  its modification time in UTC, 2026-12-18T09:30:00.123456789Z
                         sha256    its SHA-256 as sha256sum prints it (empty: not read)
                         batch     the batch holding the station's current rows (empty
                                   outside batches)
                         state     new, changed, unchanged or removed (see below)

Batches, for a fleet exported again and again: with --batch NAME (or --batch alone, or
--since-manifest without --batch: NAME from the clock in UTC, 2026-12-18T093000Z) the export
goes into DIR/batch=NAME/, an ordinary export of the stations it holds, and DIR/manifest.csv and
DIR/fleet.sql are written beside the batches. --since-manifest PREVIOUS (DIR, a batch's folder
or a manifest.csv) decodes only the stations that changed since PREVIOUS: new ones, and those
with a file added, removed, or of another size or modification time whose SHA-256 differs too (a
file whose size and time are the manifest's is not read). The new batch's manifest lists the
whole fleet: its stations with the batch holding their current rows (state new, changed or
unchanged) and the stations gone since (removed). fleet.sql gives DuckDB the views of duckdb.sql
over all batches: each station's rows from its current batch, removed stations left out. A batch
is never written twice and holds its stations' whole files: --from/--to go with a plain export
only.

--from/--to take dates as vesklog KIND does and select the history kinds' rows and the timeline's
events by the same rule, each row keeping its record number; the one-record kinds are whole, and
the findings still check the whole delivery files.

CSV files are UTF-8, or GBK with --encoding gbk, and may start with a byte order mark (--bom);
JSON lines are always UTF-8.

Ctrl+C or SIGTERM stops the export between two files: its partial files are removed and the
files of an earlier export in DIR stay as they were (a second Ctrl+C ends it at once, leaving
its *.partial files).

Exit status: 0 no problem (notices do not count; in batches, only the stations decoded count);
1 some file had a problem (all else is written) or the output could not be written; 2 a usage
error; 128 + the signal's number when stopped by one (130 Ctrl+C, 143 SIGTERM).)";

}  // namespace

// The options are bound by reference, so parsing writes straight into `options`. It must outlive
// the parse of `app`, as it does in main, where both live in the same scope.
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
            // Scratch value for the range check only; CLI11 converts the text again for
            // options.jobs. Since 0 is refused here, a 0 in options.jobs can only mean that the
            // option was not given. "8" passes, while "0", "2000" and "four" are refused.
            std::size_t jobs = 0;
            if (!CLI::detail::lexical_cast(value, jobs) || jobs < 1 || jobs > 1024) {
              throw UsageError("--jobs must be a number from 1 to 1024");
            }
            // To CLI11 an empty string from a validator means the value is accepted; text would be
            // taken as the error message.
            return {};
          },
          std::string(), "JOBS"))
      ->option_text("N");
  command->add_option("--batch", options.batch,
                      "export into DIR/batch=NAME/ (NAME: letters, digits, - _ .); alone: NAME from the clock in UTC")
      ->expected(0, 1)
      ->option_text("[NAME]");
  command->add_option("--since-manifest", options.sinceManifest,
                      "decode only the stations changed since this manifest (DIR, a batch folder or a manifest.csv), "
                      "into a new batch")
      ->option_text("PREVIOUS");
  return command;
}

// Usage errors are returned before the stop signals are caught and before any output file is
// opened, so a refused command line leaves the disk as it was. From CatchStopSignals on, each
// return has to leave the output either committed or abandoned.
int RunExport(const ExportOptions& options, std::FILE* err) {
  const OutputForm& form = options.form;
  // UTF-8 without a mark is what JSON lines are written in anyway, so naming that encoding
  // together with jsonl passes; only a differing encoding or a byte order mark is refused.
  if (form.format != RowFormat::Csv && (form.encoding != TextEncoding::Utf8 || form.byteOrderMark)) {
    return ReportUsageError(err, "--encoding and --bom go with --format csv only: JSON lines are always UTF-8");
  }
  if (const std::string bomError = CheckByteOrderMark(form); !bomError.empty()) {
    return ReportUsageError(err, bomError);
  }
  const DateRange range = ParseDateRange(options.from, options.to);
  if (!range.ok()) return ReportUsageError(err, range.error);
  std::size_t jobs = options.jobs;
  // hardware_concurrency() may return 0 when the number of cores is not known; the maximum with 1
  // keeps at least one thread.
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());

  using namespace fleet;
  // Either option puts the export in batches, so --since-manifest alone is enough. The steps below
  // ask this flag, not the two options.
  const bool inBatches = options.batch.has_value() || options.sinceManifest.has_value();
  // Later runs leave an unchanged station's rows in the batch that holds them. A batch cut down to
  // a date range would go on standing for the whole files.
  if (inBatches && range.filter) {
    return ReportUsageError(err, "--from and --to go with a plain export only: a batch holds its stations' whole files");
  }
  std::string batch;
  if (inBatches) {
    // An empty name counts as none given and is made from the clock, such as 2026-12-18T093000Z. A
    // name from either source then passes through the same IsBatchName check, because it becomes
    // part of a folder name.
    batch = options.batch && !options.batch->empty() ? *options.batch : BatchNameAt(std::chrono::system_clock::now());
    if (!IsBatchName(batch)) {
      return ReportUsageError(err, "--batch \"" + batch + "\": a batch's name is 1 to 64 letters, digits, '-', '_' or '.', "
                                   "not starting with '.'");
    }
  }
  const std::string extension = std::string(FormatName(form.format));
  // A plain export into a fleet folder would replace the fleet's manifest with one naming no
  // batch, and leave its batches unread.
  if (std::error_code error;
      !inBatches && std::filesystem::exists(options.out / std::filesystem::u8path(kFleetScriptName), error)) {
    return ReportUsageError(err, "--out " + PathText(options.out) +
                                     " holds a fleet's batches: export into it with --batch or --since-manifest, "
                                     "or choose another --out");
  }
  // Stays empty without --since-manifest. The plan below is therefore given a null pointer in that
  // case, which keeps "no manifest" apart from "a manifest without rows".
  ManifestReading previous;
  if (options.sinceManifest) {
    previous = ReadManifest(*options.sinceManifest);
    if (!previous.ok()) return ReportUsageError(err, "--since-manifest: " + previous.error);
    // Its stations' current rows stay where they are: every batch it names must be in DIR, in
    // this export's format.
    std::vector<std::string_view> checked;
    // The loop ends at the first row that cannot be relied on. Removed stations are passed over,
    // since they have no current rows that a batch would need to hold.
    for (const ManifestRow& row : previous.rows) {
      if (row.state == StationState::Removed) continue;
      // A row without a batch comes from a plain export, whose files lie directly in its folder.
      // The fleet's views read batch folders, so such rows could not be carried over.
      if (row.batch.empty()) {
        return ReportUsageError(err, "--since-manifest: " + PathText(*options.sinceManifest) +
                                         " is the manifest of an export not in batches; start the fleet folder with "
                                         "--batch");
      }
      // Many stations usually share a batch, so each name is looked up on disk once. The views in
      // `checked` point into previous.rows, which must not change while the loop runs.
      if (std::find(checked.begin(), checked.end(), row.batch) != checked.end()) continue;
      checked.push_back(row.batch);
      const std::filesystem::path held = options.out / std::filesystem::u8path(std::string(kBatchFolderPrefix) + row.batch);
      std::error_code error;
      // The problems file stands for the whole batch and its extension for the format. For a batch
      // b1 and a jsonl export this looks for batch=b1/problems.jsonl in DIR, so a b1 written as
      // CSV is refused. A file system error counts as not found.
      if (!std::filesystem::is_regular_file(held / std::filesystem::u8path("problems." + extension), error)) {
        return ReportUsageError(err, "--since-manifest: batch " + row.batch + " it names is not in " +
                                         PathText(options.out) + " as a " + extension + " export");
      }
    }
  }
  // In a plain export this is --out itself. The code below can then write through one path in both
  // cases, but must ask inBatches before it removes that folder.
  const std::filesystem::path batchFolder =
      inBatches ? options.out / std::filesystem::u8path(std::string(kBatchFolderPrefix) + batch) : options.out;
  // Has to come before ExportFiles is made for this folder. With --batch alone, two runs within
  // the same second get the same name, and the later one is turned down here if the folder is
  // already there.
  if (std::error_code error; inBatches && std::filesystem::exists(batchFolder, error)) {
    return ReportUsageError(err, "--batch: " + PathText(batchFolder) + " exists already; a batch is never written twice");
  }

  // From here on a first Ctrl+C is only noted, and the code has to ask CaughtStopSignal for it.
  // Before this point nothing has been written, so the ordinary end of the process is enough.
  CatchStopSignals();
  // Prints the message and gives the exit status, 130 for Ctrl+C. It cleans up nothing itself:
  // once output files exist, they must be abandoned before it is called, or its message would not
  // be true.
  const auto stopped = [&] {
    const int signal = CaughtStopSignal();
    fmt::print(err, "vesklog export: stopped by signal {}; nothing was written, an earlier export in {} is as it was\n",
               signal, PathText(options.out));
    return StoppedExitStatus(signal);
  };
  const std::vector<LogFolder> found = FindLogFolders(options.root);
  // Asked right after the walk, which can be long, and before the first output file is made, so
  // there is nothing to take back yet.
  if (CaughtStopSignal() != 0) return stopped();
  // Finding nothing is not an error: the run goes on and writes its files without rows, after this
  // message.
  if (found.empty()) {
    fmt::print(err, "vesklog export: no log files under {}; the files written hold no rows\n", PathText(options.root));
  }
  // Compares the folders found with the previous manifest, when there is one. `found` stays the
  // whole fleet, while `folders` below holds just the stations to decode.
  const StationPlan plan = PlanStations(found, options.sinceManifest ? &previous.rows : nullptr, batch);
  const std::vector<LogFolder> folders = plan.ToExport(found);
  // The order of the names matters: the manifest is written by position further down, so it must
  // stay the last one in this list.
  const std::vector<std::string> names = ExportFileNames(form.format);
  ExportFiles files(batchFolder, names);
  if (!files.ok()) {
    fmt::print(err, "vesklog export: cannot write the output: {}\n", files.error());
    return kExitFileError;
  }
  KeepFreedMemoryForReuse();
  // Counts the stations to decode, not those found: with 3 changed out of 200, the line runs to 3.
  // It stays off when stderr is not a terminal, so logs do not fill with progress text.
  ProgressLine progress(err, options.progress && IsTerminal(err), folders.size());
  // The lambda lets the decoding ask between files whether to stop. The filter is passed as a
  // pointer into `range`, which lives until the end of this function; null means no date filter.
  const ExportTotals totals =
      ExportFolders(folders, form, jobs, files, progress, [] { return CaughtStopSignal() != 0; },
                    range.filter ? &*range.filter : nullptr);
  // The progress line shares `err` with the messages below, so it is ended before any of them is
  // printed.
  progress.Finish();
  // A batch that is not kept leaves no folder behind: its name stays free for the next run.
  const auto dropBatchFolder = [&] {
    std::error_code ignored;
    // A plain export's folder is the user's own --out and is left alone even when empty. The
    // removal is not recursive, so a folder that still holds something stays.
    if (inBatches) std::filesystem::remove(batchFolder, ignored);  // only when empty
  };
  if (totals.stopped) {
    // The partial files have to go first: the batch folder can only be removed once it is empty.
    files.Abandon();
    dropBatchFolder();
    return stopped();
  }
  // The manifest needs the digests gathered while the files were read, so it can be made only
  // after the decoding. The same text later serves as the fleet's manifest, which keeps the two
  // copies equal.
  const std::string manifest = ManifestText(FinishedManifest(plan, totals.digests));
  files.Write(names.size() - 1, manifest);
  // Up to here the output is not in place under its final names. When the commit fails, the
  // batch's folder is dropped too, so the same --batch name can be used again.
  if (!files.Commit()) {
    fmt::print(err, "vesklog export: cannot write the output, nothing was kept: {}\n", files.error());
    dropBatchFolder();
    return kExitFileError;
  }
  // parquet.sql writes a folder per table into this one; DuckDB makes no parent folder.
  std::error_code madeParquet;
  // A folder that is there already is no error for create_directories, so a repeated plain export
  // into the same DIR passes.
  std::filesystem::create_directories(batchFolder / kParquetFolder, madeParquet);
  if (madeParquet) {
    fmt::print(err, "vesklog export: cannot make the folder {} for parquet.sql: {}\n",
               PathText(batchFolder / kParquetFolder), madeParquet.message());
    return kExitFileError;
  }
  if (inBatches) {
    // The fleet's manifest is replaced last: until then, readers of the fleet folder see the
    // batches as they were, the new one unnamed by any manifest.
    WholeFile script(options.out / std::filesystem::u8path(kFleetScriptName));
    script.Write(DuckDbScript(form.format, form.encoding, ScriptScope::Batches));
    WholeFile fleetManifest(options.out / std::filesystem::u8path(kManifestName));
    fleetManifest.Write(manifest);
    // The order in this list is the order of replacement. The loop returns at the first failure,
    // so when the script cannot be written the fleet's manifest is not touched.
    for (WholeFile* file : {&script, &fleetManifest}) {
      if (!file->Commit()) {
        fmt::print(err, "vesklog export: batch {} is written, but {} could not be: {}\n", batch,
                   PathText(file->failedPath()), file->reason());
        return kExitFileError;
      }
    }
    // Indexed by the value of StationState, so the printed order relies on new, changed and
    // unchanged being 0, 1 and 2. Removed stations are counted from plan.removed instead. A new
    // state would need a larger array.
    std::size_t counts[4] = {};
    for (const StationState state : plan.states) ++counts[static_cast<std::size_t>(state)];
    fmt::print(err, "vesklog export: batch {}: {} new, {} changed, {} unchanged, {} removed station(s)\n", batch,
               counts[0], counts[1], counts[2], plan.removed.size());
  }
  // By now the output has been committed; the error status only tells scripts to look into the
  // problems file.
  if (totals.problems > 0) {
    fmt::print(err, "vesklog export: {} problem(s) in {} of {} folders, listed in {}\n", totals.problems,
               totals.foldersWithProblems, totals.folders,
               PathText(batchFolder / ("problems." + extension)));
    return kExitFileError;
  }
  return kExitOk;
}

}  // namespace vesk::cli
