#pragma once
// `vesklog KIND ...`: decode one log file through the view it belongs to and print its rows.
// The options live here rather than in main so that further subcommands can share them.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "output_form.h"
#include "word_choice.h"

namespace CLI {
class App;
}

namespace vesk::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;  // cannot open, too large, or the output cannot be written
inline constexpr int kExitUsage = 2;

using vesk::TextEncoding;

struct ViewCommandOptions {
  std::string kind;
  std::string side = "A";
  std::optional<std::filesystem::path> dir;
  std::optional<std::filesystem::path> file;
  std::optional<std::string> from;
  std::optional<std::string> to;
  std::optional<std::string> columns;
  OutputForm form;                              // --format, --encoding, --bom
  std::optional<std::filesystem::path> output;  // the rows go into this file rather than to out
  bool flags = false;  // a last column with each row's flags
};

// The words --format takes: those of the formats a command `accepts`.
std::vector<Word<RowFormat>> FormatChoices(bool (*accepts)(RowFormat));

// Adds --format with the given choices and help text.
void AddFormatOption(CLI::App& app, RowFormat& format, bool (*accepts)(RowFormat), const std::string& description);
// Adds --encoding and --bom into form; `appliesTo` ends their help (" (the CSV files)").
void AddEncodingOptions(CLI::App& app, OutputForm& form, std::string_view appliesTo);
// The usage error of --bom given with what it cannot go with, or empty.
std::string CheckByteOrderMark(const OutputForm& form);
// Adds KIND and every option of the view command to app, storing into options.
void AddViewCommandOptions(CLI::App& app, ViewCommandOptions& options);

// Prints a usage error the way every vesklog command does: one line on err. Returns kExitUsage.
int ReportUsageError(std::FILE* err, std::string_view message);
// Prints any other failure the same way, one line on err, "vesklog: WHAT: WHY", WHY being the
// system's reason where there is one. Returns kExitFileError.
int ReportFailure(std::FILE* err, std::string_view what, std::string_view why);
// A failure no command reported itself (an exception that reached main).
int ReportUnexpectedFailure(std::FILE* err, std::string_view what);

// Runs the command: rows to out, failures and notices to err. Returns the exit code.
int RunViewCommand(const ViewCommandOptions& options, std::FILE* out, std::FILE* err);

}  // namespace vesk::cli
