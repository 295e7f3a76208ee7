// An export stopped by a signal: it removes its partial files, leaves an earlier export in the same
// folder as it was, and exits with the shell's status for the signal.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "../cli/run_vesklog.h"
#include "scratch_folder.h"
#include "station.h"
#include "whole_file.h"

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vesk::export_testing {
namespace {

namespace fs = std::filesystem;
using cli::testing::Quoted;
using cli::testing::ReadWhole;
using cli::testing::RunVesklog;

#ifndef _WIN32
std::map<std::string, std::string> FilesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = entry.is_directory() ? "(a folder)" : ReadWhole(entry.path());
  }
  return files;
}

bool HasPartialFile(const fs::path& dir) {
  std::error_code error;
  for (fs::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().filename().string().ends_with(kPartialSuffix)) return true;
  }
  return false;
}

// Starts vesklog with its stderr in `errPath`; returns its process id.
pid_t StartVesklog(const std::vector<std::string>& args, const fs::path& errPath) {
  std::vector<char*> argv{const_cast<char*>(VESKLOG_PATH)};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, STDERR_FILENO);
    execv(VESKLOG_PATH, argv.data());
    _exit(127);
  }
  return child;
}

// SIGTERM once the export has opened its partial files in `partialDir` (three max-size stations
// take it a few seconds with one job): none is left afterwards, and what an earlier export wrote
// into out is byte for byte as it was. `options` follow ROOT and --out, for both exports.
void StopsAndKeepsTheEarlierExport(const ScratchFolder& scratch, const std::string& earlierOptions,
                                   const std::vector<std::string>& laterOptions, const fs::path& partialDir) {
  const fs::path out = scratch.path() / "out";
  samplegen::WriteFiles(scratch.path() / "fleet" / "station", samplegen::GenerateStation({.records = 20}));
  const auto earlier =
      RunVesklog("export " + Quoted(scratch.path() / "fleet") + " --out " + Quoted(out) + earlierOptions, scratch.path());
  ASSERT_EQ(earlier.exitCode, 0) << earlier.err;
  const auto earlierFiles = FilesIn(out);

  const auto station = samplegen::GenerateStation({.maxSize = true});
  for (const char* name : {"station-1", "station-2", "station-3"}) samplegen::WriteFiles(scratch.path() / "fleet" / name, station);
  const fs::path errPath = scratch.path() / "stderr.txt";
  std::vector<std::string> args{"export", (scratch.path() / "fleet").string(), "--out", out.string(), "--jobs", "1"};
  args.insert(args.end(), laterOptions.begin(), laterOptions.end());
  const pid_t child = StartVesklog(args, errPath);
  ASSERT_GT(child, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!HasPartialFile(partialDir) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const bool sawPartial = HasPartialFile(partialDir);
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(sawPartial);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 143) << ReadWhole(errPath);
  EXPECT_NE(ReadWhole(errPath).find("stopped by signal 15"), std::string::npos) << ReadWhole(errPath);
  EXPECT_FALSE(HasPartialFile(partialDir));
  EXPECT_TRUE(FilesIn(out) == earlierFiles);  // not EXPECT_EQ: it would print every file
}

TEST(InterruptedExport, RemovesItsPartialFilesKeepsTheEarlierExportAndExits143) {
  const ScratchFolder scratch("interrupted");
  StopsAndKeepsTheEarlierExport(scratch, "", {}, scratch.path() / "out");
}

// A stopped batch leaves no folder of its name, and the fleet's manifest still names the batches
// as they were.
TEST(InterruptedExport, AStoppedBatchLeavesNoFolderAndTheFleetsManifestAsItWas) {
  const ScratchFolder scratch("interrupted-batch");
  const fs::path out = scratch.path() / "out";
  StopsAndKeepsTheEarlierExport(scratch, " --batch day1", {"--since-manifest", out.string(), "--batch", "day2"},
                                out / "batch=day2");
}
#endif

}  // namespace
}  // namespace vesk::export_testing
