// What a user of vesklog sees on bad input, from the real executable: the failure messages and exit
// codes for files that cannot be read, the notices for cut-off files, one-line usage errors, and
// hostile texts that come out intact in CSV and JSON and harmless in the terminal table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "hostile_support.h"
#include "load_log_file.h"

namespace vesk {
namespace {

using hostile::ProgramRun;
using hostile::RunProgram;
using hostile::ScratchDir;
namespace fs = std::filesystem;

ProgramRun Vesklog(const ScratchDir& dir, const std::vector<std::string>& arguments, const std::string& stdoutPath = "") {
  return RunProgram(VESKLOG_PATH, arguments, dir.path(), stdoutPath);
}

std::size_t CountLines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* message;
  const char* reason;  // part of what follows the path
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class VesklogUnreadable : public testing::TestWithParam<UnreadableCase> {};

TEST_P(VesklogUnreadable, ExitsOneWithTheMessagePathAndReason) {
  ScratchDir dir;
  const fs::path file = dir / "trans_record_A.bin";
  GetParam().make(file);
  for (const auto& arguments : {std::vector<std::string>{"trans", "--dir", dir.path().string()},
                                std::vector<std::string>{"trans", "--file", file.string(), "--format", "csv"}}) {
    const ProgramRun run = Vesklog(dir, arguments);
    ASSERT_TRUE(run.exitCode.has_value()) << "vesklog hung or crashed";
    EXPECT_EQ(*run.exitCode, 1);
    EXPECT_EQ(run.err, std::string(GetParam().message) + " " + file.string() + ": " + GetParam().reason + "\n");
    EXPECT_EQ(run.out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, VesklogUnreadable,
    testing::Values(
        UnreadableCase{"missing", [](const fs::path&) {}, "打开文件失败！", "No such file or directory"},
        UnreadableCase{"directory", [](const fs::path& f) { fs::create_directory(f); }, "打开文件失败！",
                       "not a regular file"},
        UnreadableCase{"fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "打开文件失败！",
                       "not a regular file"},
        UnreadableCase{"dev_zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "打开文件失败！",
                       "not a regular file"},
        UnreadableCase{"too_large", [](const fs::path& f) { hostile::WriteSparseFile(f, kLoadBufferSize); },
                       "文件太大！", "2097152 bytes; the largest file accepted has 2097151"}),
    [](const auto& test) { return std::string(test.param.name); });

// Every usage error is one line on stderr pointing to --help, exit 2, nothing on stdout, even when
// what the user typed holds a line break or a terminal escape.
TEST(VesklogUsage, EveryMistakeIsOneLine) {
  const std::vector<std::vector<std::string>> mistakes{
      {},
      {"transactions"},
      {"trans", "--sid", "A"},
      {"trans", "--side", "C"},
      {"trans", "--format", "xml"},
      {"trans", "--encoding", "latin1"},
      {"trans", "--from", "2024-02-30"},
      {"trans", "--to", "2024-01-01 24:00:00"},
      {"config", "--from", "2024-01-01"},
      {"trans", "--dir", ".", "--file", "x.bin"},
      {"trans\nans"},
      {"trans", "--from", "2024-01-01\r\x1b[2J"},
      {"trans", "extra", "words"},
  };
  ScratchDir dir;
  for (const auto& arguments : mistakes) {
    std::string shown;
    for (const auto& argument : arguments) shown += "[" + argument + "] ";
    SCOPED_TRACE(shown);
    const ProgramRun run = Vesklog(dir, arguments);
    ASSERT_TRUE(run.exitCode.has_value());
    EXPECT_EQ(*run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("vesklog: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with(" (see vesklog --help)\n")) << run.err;
    EXPECT_EQ(CountLines(run.err), 1u) << run.err;
    EXPECT_EQ(run.err.find_first_of("\r\x1b"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(VesklogShortFiles, RowsInFullAndANoticeOnStderr) {
  ScratchDir dir;
  hostile::WriteFile(dir / "err_record_A.bin", std::vector<std::uint8_t>(64 + 20, 0x11));
  hostile::WriteFile(dir / "config_A.bin", std::vector<std::uint8_t>(100, 0x22));
  const ProgramRun faults = Vesklog(dir, {"error", "--dir", dir.path().string(), "--format", "csv"});
  ASSERT_EQ(faults.exitCode, 0);
  EXPECT_EQ(CountLines(faults.out), 1u + 2u);  // titles, the whole record, the cut one
  EXPECT_NE(faults.err.find("84"), std::string::npos) << faults.err;
  EXPECT_NE(faults.err.find("64"), std::string::npos) << faults.err;
  const ProgramRun config = Vesklog(dir, {"config", "--dir", dir.path().string(), "--format", "csv"});
  ASSERT_EQ(config.exitCode, 0);
  EXPECT_EQ(CountLines(config.out), 1u + 56u);
  EXPECT_NE(config.err.find("100"), std::string::npos) << config.err;
  EXPECT_NE(config.err.find("139"), std::string::npos) << config.err;
}

// A debug record whose TEXT holds CSV specials, a line break, a screen-clearing escape and a byte
// that is no GBK character.
std::vector<std::uint8_t> HostileDebugFile() {
  std::vector<std::uint8_t> record(130, 0);
  const std::string text = "a,\"b\"\r\nc\x1b[2J\xFF";
  std::copy(text.begin(), text.end(), record.begin() + 45);
  return record;
}

TEST(VesklogHostileText, CsvAndJsonKeepItTheTableDefusesIt) {
  ScratchDir dir;
  hostile::WriteFile(dir / "debug_A.bin", HostileDebugFile());
  const std::string expected = "a,\"b\"\r\nc\x1b[2J\xEF\xBF\xBD";

  const ProgramRun csv = Vesklog(dir, {"debug", "--dir", dir.path().string(), "--format", "csv"});
  ASSERT_EQ(csv.exitCode, 0);
  EXPECT_NE(csv.out.find(",\"a,\"\"b\"\"\r\nc\x1b[2J\xEF\xBF\xBD\","), std::string::npos) << csv.out;

  const ProgramRun jsonl = Vesklog(dir, {"debug", "--dir", dir.path().string(), "--format", "jsonl"});
  ASSERT_EQ(jsonl.exitCode, 0);
  ASSERT_EQ(CountLines(jsonl.out), 1u);
  const auto row = nlohmann::json::parse(jsonl.out);
  EXPECT_EQ(row.at("TEXT").get<std::string>(), expected);

  const ProgramRun table = Vesklog(dir, {"debug", "--dir", dir.path().string()});
  ASSERT_EQ(table.exitCode, 0);
  EXPECT_EQ(CountLines(table.out), 2u);
  EXPECT_EQ(table.out.find_first_of("\r\x1b"), std::string::npos);
}

TEST(VesklogLargest, AllFfFileDecodesEveryRecord) {
  ScratchDir dir;
  hostile::WriteFile(dir / "trans_record_B.bin", std::vector<std::uint8_t>(kMaxLogFileSize, 0xFF));
  const ProgramRun run = Vesklog(dir, {"trans", "--side", "B", "--dir", dir.path().string(), "--format", "csv"});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(CountLines(run.out), 1u + 16132u);  // 16,131 whole records and one of 121 bytes
  EXPECT_NE(run.err.find("121"), std::string::npos) << run.err;
  // Its dates are not dates: no range of real dates shows any of them.
  const ProgramRun filtered = Vesklog(dir, {"trans", "--side", "B", "--dir", dir.path().string(), "--format", "csv",
                                            "--from", "0001-01-01", "--to", "9999-12-31"});
  ASSERT_EQ(filtered.exitCode, 0);
  EXPECT_EQ(CountLines(filtered.out), 1u);
}

TEST(VesklogOutput, AFullDiskIsAFailureNotASuccess) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
  ScratchDir dir;
  hostile::WriteFile(dir / "trans_record_A.bin", std::vector<std::uint8_t>(130 * 100, 0x12));
  const ProgramRun run = Vesklog(dir, {"trans", "--dir", dir.path().string()}, "/dev/full");
  ASSERT_TRUE(run.exitCode.has_value());
  EXPECT_EQ(*run.exitCode, 1);
  // What failed and the system's reason, in one line.
  EXPECT_EQ(run.err, "vesklog: cannot write the standard output: No space left on device\n");
}

}  // namespace
}  // namespace vesk
