// Every way vesklog can fail, as a user meets it: a non-zero exit status and one line on stderr
// that says what failed and why, the system's reason included. An exit status with nothing on
// stderr leaves a script (or CI) with no clue; these run on Linux and, without the shell, under
// Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_vesklog.h"
#include "whole_file.h"

namespace vesk::cli {
namespace {

using testing::FreshFolder;
using testing::Quoted;
using testing::RunVesklogDirect;
using testing::WriteWhole;

constexpr std::size_t kTooLarge = 2097152;

#ifdef _WIN32
// The C library's texts for what Windows answers: a folder opened as a file is "access denied".
constexpr std::string_view kNoSuchFile = "No such file or directory";
constexpr std::string_view kFolderAsFile = "Permission denied";
#else
constexpr std::string_view kNoSuchFile = "No such file or directory";
constexpr std::string_view kFolderAsFile = "Is a directory";
#endif

class VesklogFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshFolder(std::string("failure_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    logs_ = dir_ / "logs";
    std::filesystem::create_directories(logs_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_, logs_;
};

struct FailureCase {
  std::string what;  // the trace's name for the case
  std::string args;
  int exitCode;
  std::string start;                // what the line starts with
  std::vector<std::string> naming;  // what it must name besides: the path, the system's reason
  std::vector<std::pair<std::string, std::string>> environment{};
};

// Exactly one line on stderr, starting as expected and naming the cause.
void ExpectOneLineNaming(const testing::RunResult& result, const FailureCase& c) {
  SCOPED_TRACE(c.what + ": vesklog " + c.args);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
  ASSERT_FALSE(result.err.empty()) << "a failure must never be silent";
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_EQ(result.err.back(), '\n') << result.err;
  EXPECT_EQ(result.err.rfind(c.start, 0), 0u) << result.err;
  for (const auto& part : c.naming) EXPECT_NE(result.err.find(part), std::string::npos) << part << " in " << result.err;
}

TEST_F(VesklogFailure, InputThatCannotBeReadSaysWhichFileAndWhy) {
  std::filesystem::create_directory(logs_ / "config_A.bin");
  WriteWhole(logs_ / "big.bin", std::string(kTooLarge, '\0'));
  const std::string logs = Quoted(logs_);
  const FailureCase cases[] = {
      {"missing", "trans --side B --dir " + logs, 1, "打开文件失败！", {"trans_record_B.bin", std::string(kNoSuchFile)}},
      {"missing as workbook", "trans --format xlsx --output " + Quoted(dir_ / "t.xlsx") + " --dir " + logs, 1,
       "打开文件失败！", {"trans_record_A.bin", std::string(kNoSuchFile)}},
      // Every system says the same of a folder in a log file's place (Windows will not open one).
      {"a folder", "config --dir " + logs, 1, "打开文件失败！", {"config_A.bin", "not a regular file"}},
      {"too large", "debug --format csv --file " + Quoted(logs_ / "big.bin"), 1, "文件太大！",
       {"big.bin", std::to_string(kTooLarge)}},
  };
  for (const auto& c : cases) ExpectOneLineNaming(RunVesklogDirect(c.args, dir_), c);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "t.xlsx"));
}

TEST_F(VesklogFailure, OutputThatCannotBeMadeSaysWhereAndWhy) {
  std::filesystem::create_directory(dir_ / "folder.xlsx");
  std::filesystem::create_directory(dir_ / "folder.csv");
  const std::string samples = " --dir " + Quoted(VESK_SAMPLES_DIR);
  const FailureCase cases[] = {
      {"csv into a missing folder", "trans --format csv --output " + Quoted(dir_ / "none" / "t.csv") + samples, 1,
       "vesklog: cannot write ", {"t.csv", std::string(kNoSuchFile)}},
      {"workbook into a missing folder",
       "trans --format xlsx --output " + Quoted(dir_ / "none" / "t.xlsx") + samples, 1, "vesklog: cannot write ",
       {"t.xlsx", std::string(kNoSuchFile)}},
      // Refused before anything is written, in the same words on every system.
      {"csv onto a folder", "trans --format csv --output " + Quoted(dir_ / "folder.csv") + samples, 1,
       "vesklog: cannot write ", {"folder.csv", "Is a directory"}},
      {"workbook onto a folder", "trans --format xlsx --output " + Quoted(dir_ / "folder.xlsx") + samples, 1,
       "vesklog: cannot write ", {"folder.xlsx", std::string(kFolderAsFile)}},
  };
  for (const auto& c : cases) ExpectOneLineNaming(RunVesklogDirect(c.args, dir_), c);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "none"));
}

// An --output that is a log file the command reads would replace the dump with its own rows: it is
// a usage error, by the file's identity whatever its name, and the log stays as it was.
TEST_F(VesklogFailure, AnOutputThatIsAnInputIsRefusedAndTheLogKept) {
  const auto trans = logs_ / "trans_record_A.bin";
  const auto faults = logs_ / "err_record_B.bin";
  std::filesystem::copy_file(std::filesystem::path(VESK_SAMPLES_DIR) / "trans_record_A.bin", trans);
  std::filesystem::copy_file(std::filesystem::path(VESK_SAMPLES_DIR) / "err_record_B.bin", faults);
  const std::string before = testing::ReadWhole(trans), faultsBefore = testing::ReadWhole(faults);
  const std::string logs = " --dir " + Quoted(logs_);
  std::vector<FailureCase> cases = {
      {"csv onto its input", "trans --format csv --output " + Quoted(trans) + logs, 2, "vesklog: --output ",
       {"is the log file"}},
      {"another spelling of it", "trans --output " + Quoted(logs_ / "." / "trans_record_A.bin") + logs, 2,
       "vesklog: --output ", {"is the log file"}},
      {"workbook onto --file", "trans --format xlsx --file " + Quoted(trans) + " --output " + Quoted(trans), 2,
       "vesklog: --output ", {"is the log file"}},
      {"timeline onto one of its histories", "timeline --format csv --output " + Quoted(faults) + logs, 2,
       "vesklog: --output ", {"is the log file"}},
  };
#ifndef _WIN32
  std::filesystem::create_hard_link(trans, dir_ / "other-name.csv");
  cases.push_back({"a hard link to it", "trans --format csv --output " + Quoted(dir_ / "other-name.csv") + logs, 2,
                   "vesklog: --output ", {"is the log file"}});
#endif
  for (const auto& c : cases) ExpectOneLineNaming(RunVesklogDirect(c.args, dir_), c);
  EXPECT_EQ(testing::ReadWhole(trans), before);
  EXPECT_EQ(testing::ReadWhole(faults), faultsBefore);
  // A log file the command does not read is an output like any other.
  EXPECT_EQ(RunVesklogDirect("trans --format csv --output " + Quoted(faults) + logs, dir_).exitCode, 0);
}

// The workbook's rows wait in temporary files of its own folder, made under the system's
// temporary folder: when that cannot be made, the line says so and where.
TEST_F(VesklogFailure, AWorkbookWithoutRoomForItsTemporaryFilesSaysWhere) {
  const std::filesystem::path missing = dir_ / "no-temp";
#ifdef _WIN32
  const std::vector<std::pair<std::string, std::string>> environment{{"TMP", missing.string()},
                                                                     {"TEMP", missing.string()}};
#else
  const std::vector<std::pair<std::string, std::string>> environment{{"TMPDIR", missing.string()}};
#endif
  const FailureCase c{"no temporary folder",
                      "trans --format xlsx --output " + Quoted(dir_ / "t.xlsx") + " --dir " + Quoted(VESK_SAMPLES_DIR),
                      1,
                      "vesklog: cannot write ",
                      {"t.xlsx", "temporary", "no-temp"},
                      environment};
  ExpectOneLineNaming(RunVesklogDirect(c.args, dir_, c.environment), c);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "t.xlsx")) << "no half-written workbook is left";
}

TEST_F(VesklogFailure, ExportAndCheckSayWhatWentWrong) {
  WriteWhole(dir_ / "a-file", "x");
  WriteWhole(logs_ / "trans_record_A.bin", std::string(kTooLarge, '\0'));
  std::filesystem::create_directory(logs_ / "standalone_trans_A.bin");
  const std::string logs = Quoted(logs_);
  const FailureCase cases[] = {
      // The output folder cannot be made below a file: the system's reason follows the path.
      {"export into a file", "export " + logs + " --out " + Quoted(dir_ / "a-file" / "out"), 1,
       "vesklog export: cannot write the output: ", {"out"}},
      {"export with a problem file", "export " + logs + " --out " + Quoted(dir_ / "out"), 1, "vesklog export: ",
       {"problem", "problems.csv"}},
      // Findings go to stdout; the line on stderr says that there are some and how many.
      {"check with findings", "check --side A --format csv --dir " + logs, 1, "vesklog check: ",
       {"finding", "logs"}},
  };
  for (const auto& c : cases) ExpectOneLineNaming(RunVesklogDirect(c.args, dir_), c);
}

#ifndef _WIN32
// An output file is saved whole: when a write fails (here the process may write no more than a few
// kilobytes into any file), the file that was there before stays as it was, no partial file is
// left, and the line gives the system's reason.
TEST_F(VesklogFailure, AFailedWriteLeavesTheEarlierOutputAsItWas) {
  const auto output = dir_ / "rows.csv";
  const std::string samples = " --dir " + Quoted(VESK_SAMPLES_DIR);
  for (const std::string command : {"trans --format csv", "timeline --format csv", "trans --format table"}) {
    SCOPED_TRACE(command);
    testing::WriteWhole(output, "the earlier export\n");
    // Ignored, a write past the limit fails with EFBIG instead of ending the process.
    const std::string shell = "trap '' XFSZ; ulimit -f 8; exec \"" + std::string(VESKLOG_PATH) + "\" " + command +
                              " --output " + Quoted(output) + samples + " 2>" + Quoted(dir_ / "err");
    const int status = std::system(shell.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(testing::ReadWhole(dir_ / "err"), "vesklog: cannot write " + output.string() + ": File too large\n");
    EXPECT_EQ(testing::ReadWhole(output), "the earlier export\n");
    EXPECT_FALSE(std::filesystem::exists(PartialPathOf(output)));
  }
  // Written whole, it replaces the earlier file; through a link, the file the link leads to.
  std::filesystem::create_symlink(output, dir_ / "link.csv");
  EXPECT_EQ(RunVesklogDirect("trans --format csv --output " + Quoted(dir_ / "link.csv") + samples, dir_).exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.csv"));
  EXPECT_EQ(testing::ReadWhole(output), testing::ReadWhole(std::filesystem::path(VESK_SOURCE_DIR) / "tests" / "expected" / "trans_record_A.csv"));
}
#endif

#ifdef __linux__
// A full disk: the rows did not reach the output, and the line says so with the system's reason.
TEST_F(VesklogFailure, AFullDiskIsReportedWithTheSystemsReason) {
  const std::string samples = " --dir " + Quoted(VESK_SAMPLES_DIR);
  struct {
    std::string command;
    std::string start;
  } const cases[] = {
      {"trans --format csv" + samples + " >/dev/full", "vesklog: cannot write the standard output: "},
      {"trans --format csv --output /dev/full" + samples, "vesklog: cannot write /dev/full: "},
      {"check --dir " + Quoted(VESK_SAMPLES_DIR) + " >/dev/full", "vesklog: cannot write the standard output: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string command = std::string("\"") + VESKLOG_PATH + "\" " + c.command + " 2>" + Quoted(dir_ / "err");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = testing::ReadWhole(dir_ / "err");
    EXPECT_EQ(err, c.start + "No space left on device\n");
  }
}
#endif

}  // namespace
}  // namespace vesk::cli
