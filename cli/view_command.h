#pragma once
// `vesklog KIND ...`: decode one log file through the view it belongs to and print its rows.
// The options live here rather than in main so that further subcommands can share them.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "row_format.h"

namespace CLI {
class App;
}

namespace vesk::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;  // cannot open, too large, or the output cannot be written
inline constexpr int kExitUsage = 2;

enum class TextEncoding { Utf8, Gbk };

struct ViewCommandOptions {
  std::string kind;
  std::string side = "A";
  std::optional<std::filesystem::path> dir;
  std::optional<std::filesystem::path> file;
  std::optional<std::string> from;
  std::optional<std::string> to;
  RowFormat format = RowFormat::Table;
  TextEncoding encoding = TextEncoding::Utf8;
};

// The values --format takes: every format, or only those written into files.
std::map<std::string, RowFormat> FormatChoices(bool filesOnly);

// Adds the output options (--format, --encoding) to an app or subcommand.
void AddOutputOptions(CLI::App& app, RowFormat& format, TextEncoding& encoding);
// Adds KIND and every option of the view command to app, storing into options.
void AddViewCommandOptions(CLI::App& app, ViewCommandOptions& options);

// Prints a usage error the way every vesklog command does: one line on err. Returns kExitUsage.
int ReportUsageError(std::FILE* err, std::string_view message);

// Runs the command: rows to out, failures and notices to err. Returns the exit code.
int RunViewCommand(const ViewCommandOptions& options, std::FILE* out, std::FILE* err);

}  // namespace vesk::cli
