// A file that shrinks or grows between the moment the loader measures it and the moment it reads
// it, as when the board's dump is still being copied. Whatever happens, the result holds only bytes
// that were read from the file, and a file that became shorter says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "hostile_support.h"
#include "load_log_file.h"
#include "view_kinds.h"

namespace {

// Runs once, right after the loader has measured the open file.
std::function<void()> g_afterMeasuring;

}  // namespace

extern "C" int HostileFstat(int fd, struct stat* st) noexcept {
  const int rc = fstat(fd, st);
  if (g_afterMeasuring) {
    auto change = std::move(g_afterMeasuring);
    g_afterMeasuring = nullptr;
    change();
  }
  return rc;
}

namespace vesk {
namespace {

using hostile::ScratchDir;
namespace fs = std::filesystem;

class ChangingFile : public testing::Test {
 protected:
  void TearDown() override { g_afterMeasuring = nullptr; }
  ScratchDir dir_;
  fs::path file_ = dir_ / "trans_record_A.bin";
  std::vector<std::uint8_t> original_ = hostile::SeededBytes(130 * 5, 42);
};

TEST_F(ChangingFile, ShrinkingToEveryShorterLengthKeepsWhatWasReadAndSaysSo) {
  for (const std::size_t kept : {std::size_t{0}, std::size_t{1}, std::size_t{129}, std::size_t{130},
                                 std::size_t{131}, std::size_t{130 * 5 - 1}}) {
    SCOPED_TRACE(kept);
    hostile::WriteFile(file_, original_);
    g_afterMeasuring = [&] { fs::resize_file(file_, kept); };
    const LoadResult result = LoadLogFileAt(file_);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(std::equal(result.bytes.begin(), result.bytes.end(), original_.begin()));
    EXPECT_EQ(result.bytes.size(), kept);
    EXPECT_NE(result.notice.find(std::to_string(original_.size())), std::string::npos) << result.notice;
    EXPECT_NE(result.notice.find(std::to_string(kept)), std::string::npos) << result.notice;
    // The rows then come from the bytes that were read, not the size that was measured.
    const DecodeResult rows = DecodeView(Describe(ViewKind::Transactions), result.data(), nullptr);
    EXPECT_EQ(rows.rows.rowCount(), (kept + 129) / 130);
  }
}

TEST_F(ChangingFile, GrowingPastTheLimitReadsOnlyWhatWasMeasured) {
  hostile::WriteFile(file_, original_);
  g_afterMeasuring = [&] { fs::resize_file(file_, kLoadBufferSize * 2); };
  const LoadResult result = LoadLogFileAt(file_);
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(std::ranges::equal(result.bytes, original_));
  EXPECT_EQ(result.notice, "");
}

TEST_F(ChangingFile, RewrittenWithOtherBytesGivesOneConsistentSnapshot) {
  hostile::WriteFile(file_, original_);
  const std::vector<std::uint8_t> replacement(original_.size(), 0xEE);
  g_afterMeasuring = [&] { hostile::WriteFile(file_, replacement); };
  const LoadResult result = LoadLogFileAt(file_);
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(std::ranges::equal(result.bytes, replacement));
}

}  // namespace
}  // namespace vesk
