#include "view_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <map>
#include <vector>

#include "date_argument.h"
#include "load_log_file.h"
#include "terminal_text.h"
#include "view_kinds.h"

namespace vesk::cli {
namespace {

// Small enough that a batch's rows stay in cache and in memory already touched, large enough that
// the per-batch work is nothing.
constexpr std::size_t kRowsPerBatch = 512;

std::string KindNames(bool historiesOnly) {
  std::string names;
  for (const auto& view : AllViews()) {
    if (historiesOnly && !view.hasDateFilter()) continue;
    if (!names.empty()) names.append(", ");
    names.append(view.cliName);
  }
  return names;
}

std::string PathText(const std::filesystem::path& path) {
  const auto utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace

void AddOutputOptions(CLI::App& app, OutputFormat& format, TextEncoding& encoding) {
  const std::map<std::string, OutputFormat> formats{
      {"table", OutputFormat::Table}, {"csv", OutputFormat::Csv}, {"jsonl", OutputFormat::Jsonl}};
  app.add_option("--format", format, "table (default): aligned columns; csv: RFC 4180 with a header line; "
                                     "jsonl: one JSON object per row")
      ->transform(CLI::CheckedTransformer(formats))
      ->option_text("table|csv|jsonl");
  const std::map<std::string, TextEncoding> encodings{{"utf-8", TextEncoding::Utf8}, {"gbk", TextEncoding::Gbk}};
  app.add_option("--encoding", encoding, "utf-8 (default), or gbk (code page 936) for spreadsheets on Chinese Windows")
      ->transform(CLI::CheckedTransformer(encodings, CLI::ignore_case))
      ->option_text("utf-8|gbk");
}

void AddViewCommandOptions(CLI::App& app, ViewCommandOptions& options) {
  app.add_option("KIND", options.kind, "the kind of log: " + KindNames(false));
  app.add_option("--side", options.side, "the side of the dispenser (default A)")
      ->transform(CLI::IsMember({"A", "B"}, CLI::ignore_case))
      ->option_text("A|B");
  auto* dir = app.add_option("--dir", options.dir, "the folder holding the log files (default: the working directory)")
                  ->option_text("DIR");
  app.add_option("--file", options.file, "read this file instead of DIR/<prefix><side>.bin (--side is then unused)")
      ->option_text("PATH")
      ->excludes(dir);
  app.add_option("--from", options.from, "history kinds only: show records ending at or after T")->option_text("T");
  app.add_option("--to", options.to, "history kinds only: show records ending at or before T")->option_text("T");
  AddOutputOptions(app, options.format, options.encoding);
}

int ReportUsageError(std::FILE* err, std::string_view message) {
  // The message quotes what the user typed; a line break or an escape sequence in it must neither
  // split the one-line message nor reach the terminal as a command.
  std::string shown;
  AppendTerminalSafe(shown, message);
  fmt::print(err, "vesklog: {} (see vesklog --help)\n", shown);
  return kExitUsage;
}

int RunViewCommand(const ViewCommandOptions& options, std::FILE* out, std::FILE* err) {
  if (options.kind.empty()) return ReportUsageError(err, "missing KIND, one of: " + KindNames(false));
  const ViewDescriptor* view = FindView(options.kind);
  if (view == nullptr) {
    return ReportUsageError(err, fmt::format("unknown kind \"{}\", expected one of: {}", options.kind, KindNames(false)));
  }

  std::optional<DateFilter> filter;
  if (options.from || options.to) {
    if (!view->hasDateFilter()) {
      return ReportUsageError(err, fmt::format("{} has no date filter; --from and --to apply to {}", view->cliName,
                                               KindNames(true)));
    }
    filter.emplace(DateFilter{std::string(kEarliestBound), std::string(kLatestBound)});
    if (options.from) {
      auto from = ParseDateArgument(*options.from, DateBound::From);
      if (!from.ok()) return ReportUsageError(err, "--from: " + from.error);
      filter->start = std::move(from.digits);
    }
    if (options.to) {
      auto to = ParseDateArgument(*options.to, DateBound::To);
      if (!to.ok()) return ReportUsageError(err, "--to: " + to.error);
      filter->end = std::move(to.digits);
    }
  }

  const LoadResult loaded = options.file ? LoadLogFileAt(*options.file)
                                         : LoadLogFileFrom(options.dir.value_or("."), view->prefix, options.side);
  const std::string path = PathText(loaded.path);
  if (!loaded.ok()) {
    fmt::print(err, "{} {}: {}\n", LoadFailureMessage(*loaded.failure), path, loaded.reason);
    return kExitFileError;
  }
  if (!loaded.notice.empty()) fmt::print(err, "{}: {}\n", path, loaded.notice);

  const std::span<const std::string_view> titles = view->columnTitles;

  FileSink file(out);
  std::optional<Cp936Sink> gbk;
  if (options.encoding == TextEncoding::Gbk) gbk.emplace(file);
  ByteSink& sink = gbk ? static_cast<ByteSink&>(*gbk) : file;

  const DateFilter* activeFilter = filter ? &*filter : nullptr;
  std::string notice;
  if (CanStream(options.format)) {
    // Rows go out as they are decoded, so a max-size file never sits in memory as a whole table.
    WriteHeader(options.format, titles, sink);
    notice = DecodeViewInBatches(*view, loaded.data(), activeFilter, kRowsPerBatch,
                                 [&](const RowTable& batch) { WriteBatch(options.format, titles, batch, sink); });
  } else {
    const DecodeResult decoded = DecodeView(*view, loaded.data(), activeFilter);
    WriteRows(options.format, titles, decoded.rows, sink);
    notice = decoded.notice;
  }
  const bool written = sink.Finish();
  if (!notice.empty()) fmt::print(err, "{}: {}\n", path, notice);
  if (!written) {
    fmt::print(err, "vesklog: the output could not be written\n");
    return kExitFileError;
  }
  return kExitOk;
}

}  // namespace vesk::cli
