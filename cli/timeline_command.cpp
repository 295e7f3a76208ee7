/*
 * Declares the timeline subcommand and runs it: it loads the chosen sides, turns them into rows of
 * events or of days, and writes these as a workbook or as text. RunTimeline refuses bad options
 * before it loads or writes a file. A file that cannot be read does not stop the run; a flag
 * remembers it and decides the exit status once the output is written. The loaded sides own the
 * timelines that the row builders receive as pointers, so they are kept until the end.
 */
#include "timeline_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <vector>

#include "date_argument.h"
#include "load_side.h"
#include "output_file.h"
#include "output_sink.h"
#include "path_text.h"
#include "row_writer.h"
#include "sides.h"
#include "timeline_rows.h"
#include "view_command.h"
#include "xlsx_writer.h"

namespace vesk::cli {
namespace {

using timeline::EventKind;
using timeline::KindSet;

constexpr const char* kTimelineFooter = R"(
Reads, for side X (both sides unless --side), standalone_trans_X.bin, trans_record_X.bin,
err_record_X.bin and debug_X.bin and lists their records as one stream in time order: a delivery
at its END_DATETIME, a fault or debug record at its DATE_TIME; records of the same second in the
order offline, trans, error, debug, then by record. The columns: side, time (YYYY-MM-DD hh:mm:ss),
kind (offline, trans, error, debug), record (the index in its file, as the export counts),
offset, summary (a delivery's nozzle, product, volume, amount and unit price; a fault's class,
module, event and detail; a debug record's file:line and text) and flags (row flags as with
vesklog KIND --flags). A record whose date-time is no moment (erased, cut, or a bad date) has no
place in time: a side's such records come after its others, their time as decoded, with their
flags. A file that is not there is left out; one that is there but cannot be read is reported
as vesklog KIND reports it, the timeline of the others is written, and the exit status is 1.

--daily lists one line per side and day instead: side, date, deliveries, volume, amount (online and
offline deliveries together), offline (how many of them were offline), faults, debug, then
volume_P and amount_P for each product P. A flagged value counts in no sum.

--from/--to take dates as vesklog KIND does and select each file's records by the same rule.

Exit status: 0 success; 1 a file cannot be read ("打开文件失败！", "文件太大！"), no file of the
chosen kinds is there at all, or the output cannot be written; 2 a usage error.)";

// The kinds --kinds names, each by its command-line name.
std::string KindNames() {
  // Both the help of --kinds and its error message use this text, so they list the same names in
  // the same order. A comma goes before each name but the first.
  std::string names;
  for (const EventKind kind : timeline::kEventKinds) {
    if (!names.empty()) names.append(",");
    names.append(timeline::CliName(kind));
  }
  return names;
}

// "trans,error" as a set; an unknown or empty name is a usage error.
std::optional<KindSet> ParseKinds(std::string_view text, std::string& error) {
  // Each turn takes the name before the next comma. With "trans,error" the comma is at 5, so
  // "trans" is read and 6 characters are dropped; "error" has no comma, so substr takes the rest
  // and the loop ends. The end is tested only after a name was read, so "trans," leaves an empty
  // name, which is refused.
  KindSet kinds = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view name = text.substr(0, comma);
    bool known = false;
    for (const EventKind kind : timeline::kEventKinds) {
      if (NamesWord(name, timeline::CliName(kind))) {
        // One bit per kind, so naming a kind twice changes nothing. IndexOf has to stay below the
        // number of bits in KindSet, or the cast would drop the bit.
        kinds |= static_cast<KindSet>(1u << timeline::IndexOf(kind));
        known = true;
      }
    }
    if (!known) {
      error = fmt::format("--kinds: unknown kind \"{}\", expected some of: {}", name, KindNames());
      return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return kinds;
}

}  // namespace

// The parser keeps references into `options`, which therefore has to live until parsing is over.
// Dates and kinds are stored as plain text here and are read in RunTimeline, which reports their
// errors.
CLI::App* AddTimelineCommand(CLI::App& app, TimelineOptions& options) {
  auto* command = app.add_subcommand("timeline", "List a side's deliveries, faults and debug records in time order.");
  command->footer(kTimelineFooter);
  // A mistyped folder must not pass for one without events.
  command->add_option("--dir", options.dir, "the folder holding the log files (default: the working directory)")
      ->check(CLI::ExistingDirectory)
      ->option_text("DIR");
  std::vector<Word<std::string>> sides;
  for (const auto side : kSides) sides.push_back({std::string(side), std::string(side)});
  command->add_option("--side", options.side, "one side only (default: both)")
      ->transform(WordChoice("--side", std::move(sides)))
      ->option_text("A|B");
  command->add_option("--from", options.from, "only records at or after T")->option_text("T");
  command->add_option("--to", options.to, "only records at or before T")->option_text("T");
  command->add_option("--kinds", options.kinds, "only these kinds (default: all of " + KindNames() + ")")
      ->option_text("KIND,...");
  // The predicate accepts each format, xlsx included; that a workbook needs --output is tested in
  // RunTimeline, when both options are known.
  AddFormatOption(*command, options.form.format, [](RowFormat) { return true; },
                  "table (default), csv, jsonl, records, or xlsx (needs --output), as for vesklog KIND");
  command->add_option("--output", options.output, "write into FILE rather than to the standard output")
      ->option_text("FILE");
  AddEncodingOptions(*command, options.form, "");
  command->add_flag("--daily", options.daily, "one line per side and day, with the day's figures");
  return command;
}

int RunTimeline(const TimelineOptions& options, std::FILE* out, std::FILE* err) {
  KindSet kinds = timeline::kAllKinds;
  if (options.kinds) {
    std::string error;
    const auto parsed = ParseKinds(*options.kinds, error);
    if (!parsed) return ReportUsageError(err, error);
    kinds = *parsed;
  }
  const DateRange range = ParseDateRange(options.from, options.to);
  if (!range.ok()) return ReportUsageError(err, range.error);
  const OutputForm& form = options.form;
  if (const std::string bomError = CheckByteOrderMark(form); !bomError.empty()) return ReportUsageError(err, bomError);
  // The workbook writer below takes a path, not a stream, and dereferences options.output, so this
  // test has to come before it.
  if (IsWorkbook(form.format) && !options.output) {
    return ReportUsageError(err, "--format xlsx needs --output FILE: a workbook is not for a terminal");
  }
  if (IsWorkbook(form.format) && form.encoding != TextEncoding::Utf8) {
    return ReportUsageError(err, "--encoding goes with the text formats only: a workbook holds Unicode");
  }

  // Points into `range`, which has to stay alive while the sides are loaded; null means no limit
  // by date.
  const DateFilter* filter = range.filter ? &*range.filter : nullptr;
  if (options.output) {
    // Checked before anything is written. Both sides are listed even with --side, so the logs of
    // the side left out are not overwritten either.
    std::vector<std::filesystem::path> inputs;
    for (const auto side : kSides) {
      for (const EventKind kind : timeline::kEventKinds) {
        if (timeline::Contains(kinds, kind)) inputs.push_back(LogFilePath(options.dir, timeline::DescriptorOf(kind).prefix, side));
      }
    }
    if (const std::string error = OutputIsAnInput(*options.output, inputs); !error.empty()) {
      return ReportUsageError(err, error);
    }
  }
  std::vector<timeline::LoadedSide> loaded;
  for (const auto side : kSides) {
    if (options.side && *options.side != side) continue;
    loaded.push_back(timeline::LoadSide(options.dir, side, kinds, filter));
  }
  // A file that is there but cannot be read is reported as vesklog KIND reports it, and the
  // timeline of the others is written all the same: the exit status says it is not whole.
  bool anyFailure = false;
  bool anyPresent = false;
  std::vector<const timeline::SideTimeline*> timelines;
  for (const auto& side : loaded) {
    anyPresent = anyPresent || side.anyPresent();
    // A side without any of the files is no side of this dispenser: nothing to say about it.
    if (!side.anyPresent()) continue;
    // Points into `loaded`, which is complete by now; adding a side after this could move its
    // elements and leave the pointers dangling.
    timelines.push_back(&side.timeline);
    for (const auto& file : side.files) {
      if (file.failure) {
        fmt::print(err, "{} {}: {}\n", LoadFailureMessage(*file.failure), PathText(file.path), file.reason);
        anyFailure = true;
      } else if (!file.notice.empty()) {
        // A notice is only printed; it does not change the exit status.
        fmt::print(err, "{}: {}\n", PathText(file.path), file.notice);
      }
    }
  }
  if (!anyPresent) {
    // The first path stands for all that were looked for. Both front() calls need an element:
    // --side is offered only names from kSides, and ParseKinds does not return an empty set.
    const timeline::HistoryFile& first = loaded.front().files.front();
    fmt::print(err, "{} {}: {}\n", LoadFailureMessage(LoadFailure::CannotOpen), PathText(first.path),
               "no file of the chosen kinds is there, for any side");
    return kExitFileError;
  }

  // The rows, their plan and, for a workbook, how they lie on its sheet.
  RowTable rows;
  // `plan` is filled in both branches below, `sheet` only for a workbook, so whether `sheet` holds
  // a value later picks the writer.
  std::optional<ColumnPlan> plan;
  std::optional<XlsxSheet> sheet;
  // Declared outside the branch because `written` refers to its rows until the output is done.
  timeline::DayTable days;
  if (options.daily) {
    days = timeline::DayRows(timelines);
    // A day table's titles depend on the data, with two columns for each product, while the event
    // columns are fixed. Days carry no flags column.
    plan.emplace(days.titles, FlagsPlace::None);
    if (IsWorkbook(form.format)) sheet.emplace("时间线（每日）", *plan, days.types, days.widths);
  } else {
    rows = timeline::EventRows(timelines, timeline::Language::English);
    plan.emplace(timeline::kEventColumns, FlagsPlace::Last);
    if (IsWorkbook(form.format)) {
      sheet.emplace("时间线", *plan, timeline::kEventColumnTypes, timeline::kEventColumnWidths);
    }
  }
  const RowTable& written = options.daily ? days.rows : rows;

  if (sheet) {
    XlsxWriter writer(*options.output, *sheet);
    writer.WriteRows(written);
    const int status = ReportOutputFailure(err, *options.output, writer.Finish());
    // A failure to write keeps its own status. If the workbook was written but a log could not be
    // read, kExitOk turns into kExitFileError.
    return status != kExitOk || !anyFailure ? status : kExitFileError;
  }
  CommandOutput output(options.output, out);
  // Without --output no open failure is set, so options.output holds a path whenever this branch
  // is taken.
  if (const std::string failure = output.openFailure(); !failure.empty()) {
    return ReportOutputFailure(err, *options.output, failure);
  }
  // The plan is moved away and must not be used after this. The workbook path, whose sheet was
  // built from it, has already returned.
  const std::string failure = WriteAllRows(RowWriter(form.format, std::move(*plan)), written, form, output);
  // The rows are whole as far as they could be read, so only an unreadable log still makes the
  // status a failure.
  if (failure.empty()) return anyFailure ? kExitFileError : kExitOk;
  if (options.output) return ReportOutputFailure(err, *options.output, failure);
  return ReportFailure(err, "cannot write the standard output", failure);
}

}  // namespace vesk::cli
