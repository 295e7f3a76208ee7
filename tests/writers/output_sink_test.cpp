#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "codepage.h"
#include "output_sink.h"

namespace vesk {
namespace {

// Text in which characters of one to four UTF-8 bytes follow each other, so every block size cuts
// some character in the middle.
std::string MixedText() {
  std::string text;
  for (int i = 0; i < 200; ++i) text.append("计量板A1€é中文\xF0\x9F\x98\x80;");
  return text;
}

TEST(Cp936Sink, ConvertsCharactersSplitAcrossWritesAndBlocks) {
  const std::string utf8 = MixedText();
  const std::string whole = Utf8ToCp936(utf8);
  ASSERT_NE(whole.find("\xBC\xC6\xC1\xBF\xB0\xE5"), std::string::npos);  // 计量板 in GBK
  for (const std::size_t blockSize : {1u, 2u, 5u, 7u, 64u, 4096u}) {
    for (const std::size_t piece : {1u, 3u, 10u}) {
      std::string out;
      StringSink strings(out);
      Cp936Sink gbk(strings, blockSize);
      for (std::size_t at = 0; at < utf8.size(); at += piece) gbk.Write(std::string_view(utf8).substr(at, piece));
      ASSERT_TRUE(gbk.Finish());
      EXPECT_EQ(out, whole) << "block " << blockSize << ", piece " << piece;
    }
  }
}

TEST(Cp936Sink, ACutOffCharacterAtTheEndBecomesAQuestionMark) {
  std::string out;
  StringSink strings(out);
  Cp936Sink gbk(strings);
  gbk.Write("A\xE4\xB8");  // the first two bytes of 中
  ASSERT_TRUE(gbk.Finish());
  EXPECT_EQ(out.substr(0, 1), "A");
  EXPECT_EQ(out.find_first_not_of('?', 1), std::string::npos) << out;
  EXPECT_GT(out.size(), 1u);
}

// The string sink writes into the string itself, ahead of its end, and cuts it to what was written.
TEST(StringSink, AppendsToWhatTheStringHeldThroughGrowthAndReserve) {
  std::string out = "kept;";
  std::string expected = out;
  StringSink sink(out);
  for (int i = 0; i < 300; ++i) {
    const std::string piece(static_cast<std::size_t>(i % 50), static_cast<char>('a' + i % 26));
    if (i == 100) sink.Reserve(20000);
    char* at = sink.Claim(piece.size() + 64);  // more room than is used
    std::copy(piece.begin(), piece.end(), at);
    sink.Release(at + piece.size());
    expected += piece;
  }
  EXPECT_EQ(sink.bytesWritten(), expected.size());
  ASSERT_TRUE(sink.Finish());
  EXPECT_EQ(out, expected);
}

// An empty view carries no pointer; writing it must leave the output as it was (and hand memcpy no
// null pointer, which the sanitizers report).
TEST(StringSink, AnEmptyWriteWritesNothing) {
  std::string out;
  StringSink sink(out);
  sink.Write(std::string_view());
  sink.Write("a");
  sink.Write(std::string_view());
  ASSERT_TRUE(sink.Finish());
  EXPECT_EQ(out, "a");
}

TEST(FileSink, WritesEveryByteWhateverTheWriteSizes) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string expected;
  {
    FileSink sink(file, 16);
    for (int i = 0; i < 50; ++i) {
      // Small writes, writes that straddle a block, and writes larger than a block.
      const std::string piece(static_cast<std::size_t>(i % 40), static_cast<char>('a' + i % 26));
      sink.Write(piece);
      sink.Write(std::string_view("\r\n\0\x1a", 4));
      expected += piece;
      expected.append("\r\n\0\x1a", 4);
    }
    ASSERT_TRUE(sink.Finish());
  }
  std::rewind(file);
  std::string actual(expected.size() + 1, '\0');
  actual.resize(std::fread(actual.data(), 1, actual.size(), file));
  std::fclose(file);
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace vesk
