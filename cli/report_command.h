#pragma once
// `vesklog report`: the inspection report of a folder as one PDF. vesklog itself stays free of Qt
// (its fuzzers, its package's dependencies); the drawing is done by vesklog-report, the Qt program
// installed beside it, which takes the same arguments and shares their reading (this file).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vesk::cli {

struct ReportCommandOptions {
  std::filesystem::path dir;
  std::optional<std::filesystem::path> earlier;
  std::optional<std::string> side;  // "A" or "B"; both when not given
  std::string lang = "zh";          // "zh" or "en"
  std::optional<std::string> date;  // as --from takes it
  std::filesystem::path output;
};

CLI::App* AddReportCommand(CLI::App& app, ReportCommandOptions& options);

// The usage error in the options, or an empty text; when they are fine, `made` is the moment --date
// gives as "YYYY-MM-DD hh:mm:ss" (empty without --date).
std::string CheckReportOptions(const ReportCommandOptions& options, std::string& made);

// The name of the program that draws the report, next to vesklog.
inline constexpr const char* kReportProgram = "vesklog-report";

// Checks the options, then runs vesklog-report from vesklog's own folder with vesklog's arguments
// (argv without the program's name) and returns its exit status: 0 the report was written, 1 it
// could not be (the reason on stderr), 2 a usage error.
int RunReport(const ReportCommandOptions& options, int argc, char** argv, std::FILE* err);

}  // namespace vesk::cli
