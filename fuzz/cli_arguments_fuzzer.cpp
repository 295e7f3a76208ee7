// vesklog's command line on any arguments (the input split at zero bytes), parsed and run exactly as
// the program does, with the files always taken from the bundled samples so that every run decodes
// a real file. Whatever the arguments, the outcome is success or a usage error, and a usage error is
// one line on stderr that points to --help; no argument can make it fail to open a sample, crash it
// or leave it without an answer.
#include <CLI/CLI.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "captured_stream.h"
#include "fuzz_check.h"
#include "view_command.h"

namespace {

using namespace vesk::cli;
using vesk::fuzz::CapturedStream;
using vesk::fuzz::IsOneUsageLine;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments{"vesklog"};
  std::string current;
  for (std::size_t i = 0; i < size && arguments.size() < 12; ++i) {
    if (data[i] == 0) {
      arguments.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  arguments.push_back(std::move(current));
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());

  CLI::App app("fuzz", "vesklog");
  ViewCommandOptions options;
  AddViewCommandOptions(app, options);
  CapturedStream out;
  CapturedStream err;
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    return 0;
  } catch (const CLI::ParseError& error) {
    VESK_FUZZ_CHECK(ReportUsageError(err.file(), error.what()) == kExitUsage);
    VESK_FUZZ_CHECK(IsOneUsageLine(err.text()));
    return 0;
  }
  options.file.reset();
  options.output.reset();  // rows go to the captured stream, never into a file the input names
  options.dir = VESK_SAMPLES_DIR;
  const int code = RunViewCommand(options, out.file(), err.file());
  VESK_FUZZ_CHECK(code == kExitOk || code == kExitUsage);
  if (code == kExitUsage) {
    VESK_FUZZ_CHECK(IsOneUsageLine(err.text()));
    VESK_FUZZ_CHECK(out.text().empty());
  } else {
    // Table and CSV always write the titles; JSON lines and records have none, so no row is no
    // output.
    VESK_FUZZ_CHECK(!out.text().empty() || options.form.format == vesk::RowFormat::Jsonl ||
                    options.form.format == vesk::RowFormat::Records);
  }
  return 0;
}
