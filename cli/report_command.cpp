/*
 * Declares the report subcommand's options, checks them, and leaves the drawing to a second
 * program in the same folder. AddReportCommand binds the parser to a ReportCommandOptions that the
 * caller owns; after parsing, RunReport hands it to CheckReportOptions, and only an empty error
 * text lets it look for the program and start it. The child gets this process's own arguments, not
 * the checked options, so both programs have to read the command line alike. The child's exit
 * status becomes the result.
 */
#include "report_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <system_error>

#include "date_argument.h"
#include "load_log_file.h"
#include "output_file.h"
#include "path_text.h"
#include "sibling_program.h"
#include "sides.h"
#include "view_command.h"
#include "view_kinds.h"
#include "word_choice.h"

namespace vesk::cli {
namespace {

constexpr const char* kReportFooter = R"(
Writes the inspection report of the folder DIR as one A4 PDF, in Chinese (--lang zh, the default)
or English: the board's identity and software per side (the configuration and the identification
file, a mismatch marked), the unit prices and the configuration by group, the totalizers and every
file with its size, records, first and last date, flags and findings, the checks (a count per check
and side, then every finding), the days (the timeline's chart per side and the price changes), what
changed since the earlier dump when --earlier is given (the comparison's changes and findings and
the reconciliation of the totalizers; the two dumps are taken in the time order of their latest
deliveries, as vesklog compare takes them), and the evidence: every input file's size, modification
time (UTC) and SHA-256, the program, the options and the moment the report was made.

--date T sets that moment, as --from takes a date ("YYYY-MM-DD hh:mm:ss", "YYYY-MM-DD" or 14
digits): the same dumps and options with the same --date make the same report. Without it the
report is dated with the clock.

A missing file is a line of the inventory; a file that is too large or cannot be read is named
there with its reason, and the report is still made. The PDF is written as FILE.partial and
renamed once whole.

The drawing is done by vesklog-report, installed beside vesklog.

Exit status: 0 the report was written; 1 it could not be (the reason on stderr); 2 a usage error.)";

// "YYYYMMDDhhmmss" as "YYYY-MM-DD hh:mm:ss".
std::string MomentOfDigits(const std::string& digits) {
  // Needs all 14 digits: substr throws when its start lies past the end of the text.
  // "20240305140709" becomes "2024-03-05 14:07:09".
  return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2) + " " + digits.substr(8, 2) + ":" +
         digits.substr(10, 2) + ":" + digits.substr(12, 2);
}

}  // namespace

// Parsing writes through the references bound here after this function has returned, so `options`
// has to outlive the parse. The returned subcommand belongs to `app`.
CLI::App* AddReportCommand(CLI::App& app, ReportCommandOptions& options) {
  auto* command = app.add_subcommand("report", "Write the inspection report of a folder as a PDF.");
  command->footer(kReportFooter);
  command->add_option("--dir", options.dir, "the folder of the dumps")->option_text("DIR")->required();
  command->add_option("--earlier", options.earlier, "an earlier dump of the same dispenser, to compare with")
      ->option_text("DIR");
  std::vector<Word<std::string>> sides;
  for (const auto side : kSides) sides.push_back({std::string(side), std::string(side)});
  command->add_option("--side", options.side, "one side only (default: each side the folder holds)")
      ->transform(WordChoice("--side", std::move(sides)))
      ->option_text("A|B");
  command->add_option("--lang", options.lang, "the report's language: zh (default) or en")
      ->transform(WordChoice<std::string>("--lang", {{"zh", "zh"}, {"en", "en"}}))
      ->option_text("zh|en");
  command->add_option("--date", options.date, "the moment the report says it was made")->option_text("T");
  command->add_option("--output", options.output, "the PDF to write")->option_text("FILE.pdf")->required();
  return command;
}

// The first test that fails gives the returned text. `made` is cleared only after the folder and
// output tests, so it means something only when the result is empty.
std::string CheckReportOptions(const ReportCommandOptions& options, std::string& made) {
  // With an error code these calls do not throw: a path that cannot be examined gives false and
  // counts here as no folder.
  std::error_code error;
  if (!std::filesystem::is_directory(options.dir, error)) return "the folder " + PathText(options.dir) + " is no folder";
  if (options.earlier) {
    if (!std::filesystem::is_directory(*options.earlier, error)) {
      return "the earlier dump " + PathText(*options.earlier) + " is no folder";
    }
    // Compares the folders themselves, not their spelling, so a link to the same dump is caught
    // too.
    if (std::filesystem::equivalent(options.dir, *options.earlier, error)) {
      return "the earlier dump is the folder itself: " + PathText(*options.earlier);
    }
  }
  if (std::filesystem::is_directory(options.output, error)) return "--output " + PathText(options.output) + " is a folder";
  // Both sides of each view are listed whatever --side says, so the report cannot replace a log of
  // the side left out either. The names are listed whether or not the files exist.
  std::vector<std::filesystem::path> inputs;
  for (const auto* folder : {&options.dir, options.earlier ? &*options.earlier : nullptr}) {
    if (folder == nullptr) continue;
    for (const ViewDescriptor& view : AllViews()) {
      for (const auto side : kSides) inputs.push_back(LogFilePath(*folder, view.prefix, side));
    }
  }
  if (std::string input = OutputIsAnInput(options.output, inputs); !input.empty()) return input;
  made.clear();
  if (options.date) {
    const DateArgument date = ParseDateArgument(*options.date, DateBound::From);
    if (!date.ok()) return "--date: " + date.error;
    made = MomentOfDigits(date.digits);
  }
  return {};
}

int RunReport(const ReportCommandOptions& options, int argc, char** argv, std::FILE* err) {
  std::string made;
  if (const std::string error = CheckReportOptions(options, made); !error.empty()) return ReportUsageError(err, error);
  // An empty folder would make the program's path relative, to be looked up in the working
  // directory; the test of folder.empty() below stops that.
  const std::filesystem::path folder = OwnFolder();
#ifdef _WIN32
  const std::filesystem::path program = folder / (std::string(kReportProgram) + ".exe");
#else
  const std::filesystem::path program = folder / kReportProgram;
#endif
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_regular_file(program, error)) {
    fmt::print(err, "vesklog: cannot write the report: {} is not installed beside vesklog\n", PathText(program));
    return kExitFileError;
  }
  // Sends out what is still buffered before the child writes to the same stream, or the messages
  // could come out of order.
  std::fflush(err);
  const ProgramRun run = RunWithOwnArguments(program, argc, argv);
  // When `failure` is set, `status` is still its initial -1, so it is tested first and that number
  // does not become the exit status.
  if (!run.failure.empty()) {
    fmt::print(err, "vesklog: cannot write the report: {}: {}\n", PathText(program), run.failure);
    return kExitFileError;
  }
  return run.status;
}

}  // namespace vesk::cli
