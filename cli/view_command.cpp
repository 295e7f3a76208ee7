/*
 * Turns one parsed view command into decoded rows in a file or on a stream, and holds the option
 * and reporting helpers it is built from. RunViewCommand checks the arguments first, then loads
 * the log, and touches the output only after that, so a usage error or a failed load ends the run
 * before anything is written. Rows pass from the decoder to the row writer, then through the
 * encoding sink into the output's own sink. Notices and failures go to err, and only failures
 * change the exit code.
 */
#include "view_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "argument_text.h"
#include "column_selection.h"
#include "date_argument.h"
#include "full_file.h"
#include "load_log_file.h"
#include "output_file.h"
#include "output_sink.h"
#include "path_text.h"
#include "row_writer.h"
#include "terminal_text.h"
#include "view_kinds.h"
#include "view_workbook.h"

namespace vesk::cli {
namespace {

// Small enough that a batch's rows stay in cache and in memory already touched, large enough that
// the per-batch work is nothing.
constexpr std::size_t kRowsPerBatch = 512;

// One line whatever the texts hold: a path or a library's text may carry a line break.
std::string OneLine(std::string_view text) {
  std::string shown;
  AppendTerminalSafe(shown, text);
  return shown;
}

// The decode's notice about the file's shape. A board's full history file ends in a cut record
// (full_file.h): its line says so, that a reader does not take it for damage.
void PrintDecodeNotice(std::FILE* err, std::string_view path, const ViewDescriptor& view, std::size_t fileSize,
                       std::string_view notice) {
  if (IsFullHistoryFile(view, fileSize)) {
    fmt::print(err, "{}: notice, a board's full file (the largest it dumps), not damage: {}\n", path, notice);
  } else {
    fmt::print(err, "{}: {}\n", path, notice);
  }
}

// The view KIND names, by the choices' one rule (NamesWord); nullptr for none.
const ViewDescriptor* KindNamed(std::string_view kind) {
  // The returned pointer refers to an element of AllViews(), so the descriptors have to outlive
  // this call. The first match in that order wins.
  for (const auto& view : AllViews()) {
    if (NamesWord(kind, view.cliName)) return &view;
  }
  return nullptr;
}

// With historiesOnly, the kinds without a date filter are left out, which suits the message that
// refuses --from and --to. The separator depends on what is already in names, so a kind skipped at
// the start leaves no stray comma.
std::string KindNames(bool historiesOnly) {
  std::string names;
  for (const auto& view : AllViews()) {
    if (historiesOnly && !view.hasDateFilter()) continue;
    if (!names.empty()) names.append(", ");
    names.append(view.cliName);
  }
  return names;
}

}  // namespace

// The choices keep the order of kRowFormatNames, which is therefore the order the help and the
// error message show.
std::vector<Word<RowFormat>> FormatChoices(bool (*accepts)(RowFormat)) {
  std::vector<Word<RowFormat>> choices;
  for (const auto& [name, format] : kRowFormatNames) {
    if (accepts(format)) choices.push_back({std::string(name), format});
  }
  return choices;
}

void AddFormatOption(CLI::App& app, RowFormat& format, bool (*accepts)(RowFormat), const std::string& description) {
  auto choices = FormatChoices(accepts);
  // Joined before choices is moved into the validator below; afterwards the list can no longer be
  // relied on.
  const std::string words = JoinWords(choices, "|");
  app.add_option("--format", format, description)
      ->transform(WordChoice("--format", std::move(choices)))
      ->option_text(words);
}

// Both options are only stored here. They may come in any order on the command line, so whether
// --bom fits the format and encoding can be told only after parsing, by CheckByteOrderMark.
void AddEncodingOptions(CLI::App& app, OutputForm& form, std::string_view appliesTo) {
  app.add_option("--encoding", form.encoding,
                 fmt::format("utf-8 (default), or gbk (code page 936) for a program that reads nothing else{}",
                             appliesTo))
      ->transform(WordChoice<TextEncoding>("--encoding", {{"utf-8", TextEncoding::Utf8}, {"gbk", TextEncoding::Gbk}}))
      ->option_text("utf-8|gbk");
  app.add_flag("--bom", form.byteOrderMark,
               fmt::format("csv in UTF-8 only: start with a byte order mark, the sign of UTF-8 to programs on "
                           "Windows{}",
                           appliesTo));
}

// The format is tested first, so --bom with jsonl and gbk together reports the format alone.
std::string CheckByteOrderMark(const OutputForm& form) {
  if (!form.byteOrderMark) return {};
  if (form.format != RowFormat::Csv) return "--bom goes with --format csv only";
  if (form.encoding != TextEncoding::Utf8) return "--bom goes with UTF-8 only: GBK has no byte order mark";
  return {};
}

// CLI11 keeps references to the fields of options, so the struct must stay alive and in place
// until app has parsed.
void AddViewCommandOptions(CLI::App& app, ViewCommandOptions& options) {
  app.add_option("KIND", options.kind, "the kind of log: " + KindNames(false));
  std::vector<Word<std::string>> sides;
  // Each side is paired with itself, so the transform replaces a typed "b" with "B" and the file
  // name is later built from the listed spelling.
  for (const auto side : kSides) sides.push_back({std::string(side), std::string(side)});
  app.add_option("--side", options.side, "the side of the dispenser (default A)")
      ->transform(WordChoice("--side", std::move(sides)))
      ->option_text("A|B");
  auto* dir = app.add_option("--dir", options.dir, "the folder holding the log files (default: the working directory)")
                  ->option_text("DIR");
  // The exclusion makes --dir together with --file a parse error, so RunViewCommand never has to
  // choose between them.
  app.add_option("--file", options.file, "read this file instead of DIR/<prefix><side>.bin (--side is then unused)")
      ->option_text("PATH")
      ->excludes(dir);
  app.add_option("--from", options.from, "history kinds only: show records ending at or after T")->option_text("T");
  app.add_option("--to", options.to, "history kinds only: show records ending at or before T")->option_text("T");
  app.add_option("--columns", options.columns,
                 "print only these columns, in this order, named by their titles as shown (the one-record "
                 "kinds: 类型, 字段, 数值)")
      ->option_text("NAME,...");
  // Every format is accepted here, xlsx included; that xlsx also needs --output is checked in
  // RunViewCommand, when both values are known.
  AddFormatOption(app, options.form.format, [](RowFormat) { return true; },
                  "table (default): aligned columns; csv: RFC 4180 with a header line; jsonl: one JSON object "
                  "per row; xlsx: an Excel workbook (needs --output); records: one \"title: value\" line per "
                  "field, a blank line between rows");
  app.add_option("--output", options.output, "write into FILE rather than to the standard output")
      ->option_text("FILE");
  AddEncodingOptions(app, options.form, "");
  app.add_flag("--flags", options.flags,
               "add a last column \"flags\": what in the row is no valid value of its field (erased, cut, "
               "bad-digits:FIELD, bad-date:FIELD, joined with ';'), empty when all is well");
}

int ReportUsageError(std::FILE* err, std::string_view message) {
  // The message quotes what the user typed; a line break or an escape sequence in it must neither
  // split the one-line message nor reach the terminal as a command.
  const std::string line = "vesklog: " + OneLine(message) + " (see vesklog --help)\n";
  // fputs takes the line literally, so braces or percent signs in what the user typed are not read
  // as formatting.
  std::fputs(line.c_str(), err);
  return kExitUsage;
}

int ReportFailure(std::FILE* err, std::string_view what, std::string_view why) {
  // Never empty: a failure without its reason still says that it has none.
  const std::string line = "vesklog: " + OneLine(what) + ": " + OneLine(why.empty() ? "no reason given" : why) + "\n";
  // fputs, not fmt::print: reporting must not throw, even when stderr itself cannot be written.
  std::fputs(line.c_str(), err);
  std::fflush(err);
  return kExitFileError;
}

// An empty text gives "vesklog: unexpected failure: an exception of unknown type", in place of
// ReportFailure's own "no reason given".
int ReportUnexpectedFailure(std::FILE* err, std::string_view what) {
  return ReportFailure(err, "unexpected failure", what.empty() ? "an exception of unknown type" : what);
}

int RunViewCommand(const ViewCommandOptions& options, std::FILE* out, std::FILE* err) {
  // KIND is not marked as required when the options are added, so a missing one arrives here as an
  // empty string.
  if (options.kind.empty()) return ReportUsageError(err, "missing KIND, one of: " + KindNames(false));
  const ViewDescriptor* view = KindNamed(options.kind);
  if (view == nullptr) {
    return ReportUsageError(err, fmt::format("unknown kind \"{}\", expected one of: {}", options.kind, KindNames(false)));
  }

  // Refused rather than ignored: otherwise the full output could be taken for a filtered one.
  if ((options.from || options.to) && !view->hasDateFilter()) {
    return ReportUsageError(err, fmt::format("{} has no date filter; --from and --to apply to {}", view->cliName,
                                             KindNames(true)));
  }
  DateRange range = ParseDateRange(options.from, options.to);
  if (!range.ok()) return ReportUsageError(err, range.error);
  const std::optional<DateFilter>& filter = range.filter;

  const FlagsPlace flags = options.flags ? FlagsPlace::Last : FlagsPlace::None;
  std::optional<ColumnPlan> plan;
  if (options.columns) {
    // The names are turned into UTF-8 before they are matched, since some titles are not ASCII.
    ColumnSelection selection = SelectColumns(ArgumentToUtf8(*options.columns), view->columnTitles);
    if (!selection.ok()) return ReportUsageError(err, selection.error);
    plan.emplace(view->columnTitles, std::move(selection.columns), flags);
  } else {
    plan.emplace(view->columnTitles, flags);
  }
  if (const std::string bomError = CheckByteOrderMark(options.form); !bomError.empty()) {
    return ReportUsageError(err, bomError);
  }
  const OutputForm& form = options.form;
  if (IsWorkbook(form.format) && !options.output) {
    return ReportUsageError(err, "--format xlsx needs --output FILE: a workbook is not for a terminal");
  }
  // Only the value is visible here, so a spelled-out --encoding utf-8 passes with xlsx just as the
  // default does.
  if (IsWorkbook(form.format) && form.encoding != TextEncoding::Utf8) {
    return ReportUsageError(err, "--encoding goes with the text formats only: a workbook holds Unicode");
  }

  const std::filesystem::path input =
      options.file ? *options.file : LogFilePath(options.dir.value_or("."), view->prefix, options.side);
  // This has to come before the output is opened, because writing over the log would destroy the
  // data about to be read.
  if (options.output) {
    if (const std::string error = OutputIsAnInput(*options.output, {&input, 1}); !error.empty()) {
      return ReportUsageError(err, error);
    }
  }
  const LoadResult loaded = LoadLogFileAt(input);
  const std::string path = PathText(loaded.path);
  if (!loaded.ok()) {
    fmt::print(err, "{} {}: {}\n", LoadFailureMessage(*loaded.failure), path, loaded.reason);
    return kExitFileError;
  }
  if (!loaded.notice.empty()) fmt::print(err, "{}: {}\n", path, loaded.notice);
  // Points into range, which lives until the function returns; null stands for no date range
  // given.
  const DateFilter* activeFilter = filter ? &*filter : nullptr;

  // A workbook is written by its own function, so this branch returns before CommandOutput would
  // open the same file. options.output is set here, as xlsx without it was refused above. The
  // failure text is passed on even when empty, so ReportOutputFailure also supplies the exit code
  // of a success.
  if (IsWorkbook(form.format)) {
    const WorkbookResult result = WriteWorkbook(*view, loaded.data(), activeFilter, *plan, *options.output);
    if (!result.notice.empty()) PrintDecodeNotice(err, path, *view, loaded.bytes.size(), result.notice);
    return ReportOutputFailure(err, *options.output, result.failure);
  }
  CommandOutput output(options.output, out);
  if (const std::string failure = output.openFailure(); !failure.empty()) {
    return ReportOutputFailure(err, *options.output, failure);
  }
  // Goes straight to the output's sink, ahead of the encoder, so these bytes are not converted.
  output.sink().Write(form.lead());
  EncodedSink encoded(output.sink(), form.encoding);
  ByteSink& sink = encoded.sink();

  // The plan can be moved out because the workbook branch, its other user, has already returned.
  const RowWriter writer(form.format, std::move(*plan));
  auto write = [&](const RowTable& rows, std::size_t firstRow) { writer.WriteRows(rows, sink, firstRow); };
  std::string notice;
  // Written before any decoding, so a log that yields no rows still gets its header step.
  writer.WriteHeader(sink);
  if (IsWrittenInBatches(form.format)) {
    // Rows go out as they are decoded, so a max-size file never sits in memory as a whole table.
    std::size_t rowsWritten = 0;
    notice = DecodeViewInBatches(*view, loaded.data(), activeFilter, kRowsPerBatch, [&](const RowTable& batch) {
      // rowsWritten is the index of the batch's first row, so it grows only after the write. With
      // 1300 rows in full batches, the calls get 0, 512 and 1024, and the last batch holds 276.
      write(batch, rowsWritten);
      rowsWritten += batch.rowCount();
    });
  } else {
    const DecodeResult decoded = DecodeView(*view, loaded.data(), activeFilter);
    write(decoded.rows, 0);
    notice = decoded.notice;
  }
  // Finish runs first, as the argument, and its result goes into Complete; only then is it known
  // whether the output succeeded. The notice below is printed either way.
  const std::string failure = output.Complete(sink.Finish());
  if (!notice.empty()) PrintDecodeNotice(err, path, *view, loaded.bytes.size(), notice);
  if (failure.empty()) return kExitOk;
  if (options.output) return ReportOutputFailure(err, *options.output, failure);
  return ReportFailure(err, "cannot write the standard output", failure);
}

}  // namespace vesk::cli
