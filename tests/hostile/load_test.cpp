// Files that are not what a log file should be, handed to the loader under a log file's name. Each
// load runs in a child under a watchdog: a loader that blocked on a FIFO or read a device without
// end would fail here instead of hanging the test run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "hostile_support.h"
#include "load_log_file.h"

namespace vesk {
namespace {

using hostile::RunInChild;
using hostile::ScratchDir;
namespace fs = std::filesystem;

// What a load in the child came to, as its exit status.
enum Outcome : int { kCannotOpen = 10, kTooLarge = 11, kLoaded = 12, kFailedWithBytes = 13, kWrongText = 14 };

int LoadInChild(const fs::path& path) {
  const LoadResult result = LoadLogFileAt(path);
  if (result.ok()) return kLoaded;
  if (!result.bytes.empty()) return kFailedWithBytes;  // a failure must not hand out bytes
  if (result.reason.empty()) return kWrongText;        // vesklog prints why
  switch (*result.failure) {
    case LoadFailure::CannotOpen: return LoadFailureMessage(*result.failure) == "打开文件失败！" ? kCannotOpen : kWrongText;
    case LoadFailure::TooLarge: return LoadFailureMessage(*result.failure) == "文件太大！" ? kTooLarge : kWrongText;
  }
  return kWrongText;
}

struct RefusedCase {
  const char* name;
  std::function<void(const fs::path& logFile, const ScratchDir& dir)> make;
  Outcome expected;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const std::vector<RefusedCase>& RefusedCases() {
  static const std::vector<RefusedCase> cases{
      {"missing", [](const fs::path&, const ScratchDir&) {}, kCannotOpen},
      {"dangling_symlink", [](const fs::path& f, const ScratchDir& d) { fs::create_symlink(d / "gone.bin", f); },
       kCannotOpen},
      {"symlink_loop", [](const fs::path& f, const ScratchDir&) { fs::create_symlink(f.filename(), f); }, kCannotOpen},
      {"directory", [](const fs::path& f, const ScratchDir&) { fs::create_directory(f); }, kCannotOpen},
      // Opening a FIFO for reading waits for a writer unless the loader refuses to wait.
      {"fifo", [](const fs::path& f, const ScratchDir&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, kCannotOpen},
      // A device never reaches end of file: read to the end, it would never stop.
      {"symlink_to_dev_zero", [](const fs::path& f, const ScratchDir&) { fs::create_symlink("/dev/zero", f); },
       kCannotOpen},
      {"symlink_to_dev_null", [](const fs::path& f, const ScratchDir&) { fs::create_symlink("/dev/null", f); },
       kCannotOpen},
      {"one_byte_over_the_limit",
       [](const fs::path& f, const ScratchDir&) { hostile::WriteSparseFile(f, kMaxLogFileSize + 1); }, kTooLarge},
      // 4 GiB and 100 bytes: a size kept in 32 bits would wrap to 100 and load.
      {"size_wraps_32_bits",
       [](const fs::path& f, const ScratchDir&) { hostile::WriteSparseFile(f, (std::uint64_t{1} << 32) + 100); },
       kTooLarge},
      {"symlink_to_too_large",
       [](const fs::path& f, const ScratchDir& d) {
         hostile::WriteSparseFile(d / "big", kLoadBufferSize * 3);
         fs::create_symlink(d / "big", f);
       },
       kTooLarge},
  };
  return cases;
}

class RefusedFile : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFile, FailsWithItsMessageAndNeverBlocks) {
  ScratchDir dir;
  const fs::path logFile = LogFilePath(dir.path(), "./trans_record_", "A");
  GetParam().make(logFile, dir);
  const auto outcome = RunInChild([&] { return LoadInChild(logFile); });
  ASSERT_TRUE(outcome.has_value()) << "the load hung or crashed";
  EXPECT_EQ(*outcome, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hostile, RefusedFile, testing::ValuesIn(RefusedCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// Files that load, each byte as it is in the file and nothing more.
struct AcceptedCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }

class AcceptedFile : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedFile, LoadsExactlyItsBytes) {
  ScratchDir dir;
  const fs::path logFile = LogFilePath(dir.path(), "./err_record_", "B");
  hostile::WriteFile(logFile, GetParam().bytes);
  const LoadResult result = LoadLogFileFrom(dir.path(), "./err_record_", "B");
  ASSERT_TRUE(result.ok()) << result.reason;
  EXPECT_TRUE(std::ranges::equal(result.bytes, GetParam().bytes));
  EXPECT_EQ(result.notice, "");
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, AcceptedFile,
    testing::Values(AcceptedCase{"empty", {}}, AcceptedCase{"one_byte", {0x42}},
                    // Bytes a text-mode read would translate or stop at.
                    AcceptedCase{"line_ends_eof_and_zero", {0x0D, 0x0A, 0x1A, 0x00, 0x0A, 0x0D, 0xFF}},
                    AcceptedCase{"largest_accepted", hostile::SeededBytes(kMaxLogFileSize, 7)},
                    AcceptedCase{"all_ff_largest", std::vector<std::uint8_t>(kMaxLogFileSize, 0xFF)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(HostileLoad, SymlinkToARegularFileLoadsItsTarget) {
  ScratchDir dir;
  hostile::WriteFile(dir / "real.bin", std::string_view("\x01\x02\x03", 3));
  fs::create_symlink(dir / "real.bin", dir / "debug_A.bin");
  const LoadResult result = LoadLogFileFrom(dir.path(), "./debug_", "A");
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.bytes.size(), 3u);
}

TEST(HostileLoad, UnreadableFileCannotBeOpened) {
  ScratchDir dir;
  const fs::path logFile = dir / "total_A.bin";
  hostile::WriteFile(logFile, std::string(66, '\x11'));
  fs::permissions(logFile, fs::perms::none);
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // Root reads any file whatever its mode, so as root the load runs as the unprivileged user
  // "nobody", for whom the folder is open and the file is not.
  const auto outcome = RunInChild([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 99;
    return LoadInChild(logFile);
  });
  ASSERT_TRUE(outcome.has_value());
  if (*outcome == 99) GTEST_SKIP() << "running as root and cannot switch to an unprivileged user";
  EXPECT_EQ(*outcome, kCannotOpen);
}

// The viewer's own lookup: prefix, side letter and ".bin" relative to the working directory.
TEST(HostileLoad, WorkingDirectoryLookupReadsOnlyThatName) {
  ScratchDir dir;
  hostile::WriteFile(dir / "calcu_info_B.bin", std::string(47, 'x'));
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  const LoadResult sideB = LoadLogFile("./calcu_info_", "B");
  const LoadResult sideA = LoadLogFile("./calcu_info_", "A");
  fs::current_path(before);
  ASSERT_TRUE(sideB.ok());
  EXPECT_EQ(sideB.bytes.size(), 47u);
  ASSERT_FALSE(sideA.ok());
  EXPECT_EQ(*sideA.failure, LoadFailure::CannotOpen);
}

}  // namespace
}  // namespace vesk
