// The board's GBK texts to UTF-8 and back.
#include <gtest/gtest.h>

#include "codepage.h"

namespace vesk {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string R(std::string_view before, std::string_view after) {
  return std::string(before) + std::string(kReplacement) + std::string(after);
}

TEST(Cp936ToUtf8, DecodesGbkAndReplacesEachUndecodableByte) {
  struct Case {
    std::string raw, utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"src/main.c 12", "src/main.c 12"},
      {"\xBC\xD3\xD3\xCD\xBB\xFA" "01", "加油机01"},
      {"\xCD\xA8\xD1\xB6\xB3\xAC\xCA\xB1\xA3\xAC" "OK", "通讯超时，OK"},
      // FF is no GBK byte: it alone is replaced, and the text after it decodes.
      {"A\xFF" "B", R("A", "B")},
      {"\xFF\xFF\xBC\xD3", std::string(kReplacement) + std::string(kReplacement) + "加"},
      // 81 is a lead byte, 30 no trail byte: the lead byte is replaced, decoding resumes at 30.
      {"\x81" "0A", R("", "0A")},
      // A lead byte cut off by the end of the text.
      {"AB\xBC", R("AB", "")},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp936ToUtf8(c.raw), c.utf8);
}

TEST(Cp936ToUtf8, ADecoderCarriesNothingFromOneTextToTheNext) {
  Cp936Decoder decoder;
  std::string out;
  decoder.AppendUtf8(out, "\xBC");  // cut off
  decoder.AppendUtf8(out, "\xD3\xCD");
  EXPECT_EQ(out, R("", "油"));
}

TEST(Utf8ToCp936, RoundTripsGbkAndMarksWhatItCannotHold) {
  for (const std::string_view text : {"加油机 通讯超时，重发第3次", "单价更新 7.50 元/升", "ASCII only", "Ω"}) {
    EXPECT_EQ(Cp936ToUtf8(Utf8ToCp936(text)), text);
  }
  EXPECT_EQ(Utf8ToCp936("加油"), "\xBC\xD3\xD3\xCD");
  EXPECT_EQ(Utf8ToCp936("A\xF0\x9F\x98\x80" "B"), "A?B");           // an emoji has no GBK form
  EXPECT_EQ(Utf8ToCp936(R("x", "y")), "x?y");                        // nor has U+FFFD
  EXPECT_EQ(Utf8ToCp936("\xC3" "A"), "?A");                          // malformed UTF-8, byte by byte
}

}  // namespace
}  // namespace vesk
