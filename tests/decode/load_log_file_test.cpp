// Loading a log file: the two failures with their texts, the size limit, bytes arriving unchanged,
// and names that are not regular files (which must neither block nor read without end).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "load_log_file.h"
#include "temp_folder.h"

namespace vesk {
namespace {

// The bytes a load holds, for comparing with the bytes written.
std::vector<std::uint8_t> Held(const LoadBuffer& bytes) { return std::vector<std::uint8_t>(bytes.begin(), bytes.end()); }

TEST(LoadLogFile, FailureTexts) {
  EXPECT_EQ(LoadFailureMessage(LoadFailure::CannotOpen), "打开文件失败！");
  EXPECT_EQ(LoadFailureMessage(LoadFailure::TooLarge), "文件太大！");
}

// The path is filled in even when the load fails, and without the prefix's "./": paths compare
// element by element, so a leftover "." would make them unequal.
TEST(LoadLogFile, MissingFileCannotBeOpened) {
  TempFolder folder;
  const LoadResult result = LoadLogFileFrom(folder.path(), "./trans_record_", "A");
  // Fatal here and in the tests below, because failure is dereferenced next and holds a value only
  // after a failed load.
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.failure, LoadFailure::CannotOpen);
  EXPECT_TRUE(result.bytes.empty());
  EXPECT_NE(result.reason, "");
  EXPECT_EQ(result.path, folder.path() / "trans_record_A.bin");
}

TEST(LoadLogFile, FileOfTheLargestAcceptedSizeLoadsWhole) {
  TempFolder folder;
  std::vector<std::uint8_t> bytes(kMaxLogFileSize);
  // i * 7 alone repeats every 256 bytes; adding i / 251 shifts the pattern, so a block read twice
  // or out of place shows. Byte 0 is 0, byte 256 is 1 (1792 + 1, cut to eight bits) and byte 4096
  // is 16.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  const auto path = folder.Write("debug_B.bin", bytes);
  // Pins the limit at 2 MiB less one byte, which makes the 2097152 of the next test exactly one
  // byte too many.
  ASSERT_EQ(kMaxLogFileSize, 2097151u);

  const LoadResult result = LoadLogFileAt(path);
  ASSERT_TRUE(result.ok()) << result.reason;
  EXPECT_EQ(Held(result.bytes), bytes);
  EXPECT_EQ(result.notice, "");
}

TEST(LoadLogFile, OneByteMoreIsTooLargeAndNothingIsRead) {
  TempFolder folder;
  const auto path = folder.path() / "debug_B.bin";
  { std::ofstream create(path, std::ios::binary); }
  // The inner scope has closed the stream by now, so the file exists and is not held open while it
  // grows. The added bytes read as zeros.
  std::filesystem::resize_file(path, 2097152);

  const LoadResult result = LoadLogFileAt(path);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.failure, LoadFailure::TooLarge);
  EXPECT_EQ(LoadFailureMessage(*result.failure), "文件太大！");
  EXPECT_TRUE(result.bytes.empty());
}

// No bytes is a successful load, not a failure, so callers cannot use an empty buffer as a sign of
// an error.
TEST(LoadLogFile, EmptyFileLoadsWithNoBytes) {
  TempFolder folder;
  const LoadResult result = LoadLogFileAt(folder.Write("err_record_A.bin", {}));
  ASSERT_TRUE(result.ok()) << result.reason;
  EXPECT_TRUE(result.bytes.empty());
}

TEST(LoadLogFile, EveryByteValueArrivesUnchanged) {
  TempFolder folder;
  // Line ends, the old end-of-file character and zero bytes are where text-mode reading goes wrong.
  std::vector<std::uint8_t> bytes{0x0D, 0x0A, 0x1A, 0x00, 0x0A, 0x0D, 0xFF, 0x1A, 0x00};
  // Makes 265 bytes with the nine above. Windows text mode would turn the leading 0D 0A into one
  // 0A and stop at the 1A, so a single byte would arrive.
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  const LoadResult result = LoadLogFileAt(folder.Write("trans_record_A.bin", bytes));
  ASSERT_TRUE(result.ok()) << result.reason;
  EXPECT_EQ(Held(result.bytes), bytes);
}

// On Linux a directory can be opened for reading and it is the read that fails, so a successful
// open does not prove there is a file to load.
TEST(LoadLogFile, DirectoryNamedLikeALogFileCannotBeOpened) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "config_A.bin");
  const LoadResult result = LoadLogFileFrom(folder.path(), "./config_", "A");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.failure, LoadFailure::CannotOpen);
  EXPECT_TRUE(result.bytes.empty());
}

#ifndef _WIN32
// Opening a FIFO for reading waits for a writer, and reading a device like /dev/zero never ends:
// both must be refused at once. A regression here hangs the test until CTest's timeout.
TEST(LoadLogFile, FifoNamedLikeALogFileIsRefusedWithoutBlocking) {
  TempFolder folder;
  const auto fifo = folder.path() / "debug_A.bin";
  // Fatal, because a FIFO that was never created would also give CannotOpen and the test would
  // pass without trying one. Nothing opens the writing end, so a blocking open would wait forever.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const LoadResult result = LoadLogFileAt(fifo);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.failure, LoadFailure::CannotOpen);
}

TEST(LoadLogFile, SymlinkToADeviceIsRefused) {
  TempFolder folder;
  const auto link = folder.path() / "trans_record_B.bin";
  // The device reports a size of 0, so the size limit alone would let it through; the kind of the
  // link's target has to be checked.
  std::filesystem::create_symlink("/dev/zero", link);
  const LoadResult result = LoadLogFileAt(link);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(*result.failure, LoadFailure::CannotOpen);
  EXPECT_TRUE(result.bytes.empty());
}

// Counterpart of the device test: being a link is no reason to refuse, what it points to decides.
TEST(LoadLogFile, SymlinkToARegularFileIsFollowed) {
  TempFolder folder;
  const auto target = folder.Write("elsewhere.bin", {1, 2, 3});
  std::filesystem::create_symlink(target, folder.path() / "total_A.bin");
  const LoadResult result = LoadLogFileFrom(folder.path(), "./total_", "A");
  ASSERT_TRUE(result.ok()) << result.reason;
  EXPECT_EQ(Held(result.bytes), (std::vector<std::uint8_t>{1, 2, 3}));
}
#endif

// Changes the working directory for one test and restores it.
class InWorkingDirectory {
 public:
  // The old directory is saved in the initializer, before the body changes it. The working
  // directory belongs to the whole process, so relative paths in other threads would move too.
  explicit InWorkingDirectory(const std::filesystem::path& dir) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InWorkingDirectory() { std::filesystem::current_path(saved_); }
  // A copy would restore the directory a second time, possibly after a later change.
  InWorkingDirectory(const InWorkingDirectory&) = delete;
  InWorkingDirectory& operator=(const InWorkingDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

TEST(LoadLogFile, PrefixAndSideNameAFileInTheWorkingDirectory) {
  TempFolder folder;
  folder.Write("trans_record_A.bin", {0xA});
  folder.Write("trans_record_B.bin", {0xB, 0xB});
  // Declared after folder and so destroyed before it: the process has left the directory by the
  // time TempFolder's destructor runs. Windows refuses to remove a current directory.
  InWorkingDirectory here(folder.path());

  const LoadResult a = LoadLogFile("./trans_record_", "A");
  // FuelingPoint(1) gives "B". The two files differ in length and content, so loading the wrong
  // side shows.
  const LoadResult b = LoadLogFile("./trans_record_", FuelingPoint(1));
  ASSERT_TRUE(a.ok()) << a.reason;
  ASSERT_TRUE(b.ok()) << b.reason;
  EXPECT_EQ(Held(a.bytes), (std::vector<std::uint8_t>{0xA}));
  EXPECT_EQ(Held(b.bytes), (std::vector<std::uint8_t>{0xB, 0xB}));
  // Neither side has a file with this prefix, so the prefix must take part in the name.
  EXPECT_FALSE(LoadLogFile("./standalone_trans_", "A").ok());
}

TEST(LoadLogFile, FromAFolderUsesTheSameFileName) {
  TempFolder folder;
  folder.Write("calcu_info_B.bin", {'V', 'S', 'K'});
  EXPECT_EQ(LogFilePath(folder.path(), "./calcu_info_", "B"), folder.path() / "calcu_info_B.bin");
  const LoadResult result = LoadLogFileFrom(folder.path(), "./calcu_info_", "B");
  ASSERT_TRUE(result.ok()) << result.reason;
  EXPECT_EQ(result.bytes.size(), 3u);
  // Side A was not written, so a load that ignored the side and took B's file would succeed here
  // and fail the test.
  EXPECT_FALSE(LoadLogFileFrom(folder.path(), "./calcu_info_", "A").ok());
}

// With no selection the result is still a usable side, so a caller that passes it on loads B's
// file; one that needs a real choice must check the index itself.
TEST(FuelingPoint, FirstEntryIsAAnythingElseB) {
  EXPECT_EQ(FuelingPoint(0), "A");
  EXPECT_EQ(FuelingPoint(1), "B");
  EXPECT_EQ(FuelingPoint(-1), "B");  // no selection
}

}  // namespace
}  // namespace vesk
