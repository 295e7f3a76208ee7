// Code page 936 where the platforms' converters could part. Linux converts with iconv, Windows
// with the code-page API; these tables and sweeps run on both (the Windows build under Wine in
// CI), so a byte string the two converters read differently fails on one of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "codepage.h"
#include "utf8.h"

namespace vesk {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kFffd = "\xEF\xBF\xBD";

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (!out.empty()) out.push_back(' ');
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0F]);
  }
  return out;
}

std::string Utf8Of(std::uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

struct CodepageCase {
  const char* what;
  std::string_view in;
  std::string_view out;
};

// Byte strings as the board could write them; expected texts from GBK's code chart. Where a byte
// is refused, U+FFFD stands for that one byte and decoding resumes at the next.
const CodepageCase kDecodeCases[] = {
    {"ascii, zero bytes kept", "AB\0\r\n\x1A\x7F"sv, "AB\0\r\n\x1A\x7F"sv},
    {"two-byte characters", "\xD6\xD0\xCE\xC4", "中文"},
    {"first and last pair of the chart", "\x81\x40\xFE\x4F", "丂﨩"},
    {"single byte 0x80 is the euro sign", "\x80", "€"},
    {"0xFF is no character", "\xFF" "A", "\xEF\xBF\xBD" "A"},
    {"lead byte cut off by the end", "A\x81", "A\xEF\xBF\xBD"},
    {"lead byte before ascii keeps the ascii", "\x81\x20\x81\x7F", "\xEF\xBF\xBD \xEF\xBF\xBD\x7F"},
    // A four-byte GB18030 sequence is not code page 936: each lead is refused alone.
    {"no four-byte sequences", "\x81\x30\x81\x30", "\xEF\xBF\xBD" "0\xEF\xBF\xBD" "0"},
    // The user-defined areas and the vertical forms have no standard characters; Windows would
    // give private-use characters, iconv refuses them.
    {"user-defined area AAA1-AFFE", "\xAA\xA1", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"user-defined area F8A1-FEFE", "\xFE\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"user-defined area A140-A7A0", "\xA1\x40", "\xEF\xBF\xBD@"},
    {"vertical forms A6D9", "\xA6\xD9", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"refused pair resumes at its second byte", "\xA6\xB9\xA6\xC0", "\xEF\xBF\xBD功\xEF\xBF\xBD"},
    {"full-width and symbol pairs", "\xA1\xA4\xA1\xAA\xA3\xA4\xA1\xE9", "·—￥￠"},
};

TEST(Cp936ToUtf8, DecodesTheChartAndMarksEachRefusedByte) {
  for (const CodepageCase& c : kDecodeCases) {
    EXPECT_EQ(Hex(Cp936ToUtf8(c.in)), Hex(c.out)) << c.what;
  }
}

// Characters GBK lacks become one '?' each, never a look-alike; malformed UTF-8 becomes one '?'
// per sequence its lead byte announces, cut at the first byte that does not continue it.
const CodepageCase kEncodeCases[] = {
    {"ascii and zero bytes", "A\0\r\n"sv, "A\0\r\n"sv},
    {"two-byte characters", "中文", "\xD6\xD0\xCE\xC4"},
    {"euro sign", "€", "\x80"},
    {"replacement character", "a\xEF\xBF\xBD" "b", "a?b"},
    {"no best fit: cent, pound, a-umlaut, trade mark, copyright", "¢£ä™©", "?????"},
    {"private use", "\xEE\x80\x80", "?"},
    {"past U+FFFF is one character", "A😀B", "A?B"},
    {"cut-off sequence at the end", "A\xE4\xB8", "A?"},
    {"cut-off sequence before ascii", "\xE4\xB8" "A", "?A"},
    {"stray continuation byte", "\x80\xBF", "??"},
    {"overlong slash", "\xC0\xAF", "?"},
    {"encoded surrogate", "\xED\xA0\x80", "?"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "?"},
    {"bytes no UTF-8 uses", "\xFE\xFF", "??"},
};

TEST(Utf8ToCp936, EncodesGbkAndMarksEverythingElse) {
  for (const CodepageCase& c : kEncodeCases) {
    EXPECT_EQ(Hex(Utf8ToCp936(c.in)), Hex(c.out)) << c.what;
  }
}

// Every single byte and every lead/trail pair: the result is either refused (U+FFFD) or one
// standard character that encodes back to exactly those bytes. This is where the two platforms'
// converters would part if one of them mapped a pair the other refuses.
TEST(Cp936RoundTrip, EveryDecodableByteOrPairEncodesBackToItself) {
  int decodable = 0;
  std::string raw;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = -1; trail <= 0xFF; ++trail) {  // -1: the byte alone
      const bool leadOfAPair = lead >= 0x81 && lead <= 0xFE;
      if (trail >= 0 && (!leadOfAPair || trail < 0x40)) continue;
      raw.assign(1, static_cast<char>(lead));
      if (trail >= 0) raw.push_back(static_cast<char>(trail));
      const std::string text = Cp936ToUtf8(raw);
      if (text.find(kFffd) != std::string::npos) continue;
      ++decodable;
      std::size_t length = 0;
      const long cp = DecodeUtf8Scalar(text, length);
      ASSERT_EQ(length, text.size()) << Hex(raw) << " gave " << Hex(text);
      ASSERT_FALSE(cp >= 0xE000 && cp <= 0xF8FF) << Hex(raw) << " gave private use " << Hex(text);
      ASSERT_EQ(Hex(Utf8ToCp936(text)), Hex(raw)) << "through " << Hex(text);
    }
  }
  // 21,791 pairs and the euro sign: GBK's chart less its user-defined areas and the pairs Windows
  // sends to the private use area. Both converters must land on this exactly; fewer means one
  // refuses characters the other decodes (or no converter was found and everything was refused).
  EXPECT_EQ(decodable, 21792);
}

TEST(Cp936RoundTrip, EveryBmpCharacterEncodesToItselfOrAQuestionMark) {
  for (std::uint32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string text = Utf8Of(cp);
    const std::string raw = Utf8ToCp936(text);
    if (raw == "?") continue;
    ASSERT_EQ(Hex(Cp936ToUtf8(raw)), Hex(text)) << "U+" << std::hex << cp << " gave " << Hex(raw);
  }
}

TEST(DecodeUtf8Scalar, AcceptsWellFormedSequencesOnly) {
  struct ScalarCase {
    std::string_view in;
    long value;
    std::size_t length;
  };
  const ScalarCase cases[] = {
      {"A", 0x41, 1},
      {"\xC2\x80", 0x80, 2},
      {"\xE4\xB8\xAD" "A", 0x4E2D, 3},
      {"\xEF\xBF\xBF", 0xFFFF, 3},
      {"\xF0\x90\x80\x80", 0x10000, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\x80\x80", -1, 1},
      {"\xC1\xBF", -1, 2},
      {"\xE0\x9F\xBF", -1, 3},
      {"\xED\xBF\xBF", -1, 3},
      {"\xF0\x8F\xBF\xBF", -1, 4},
      {"\xF4\x90\x80\x80", -1, 4},
      {"\xF5\x80\x80\x80", -1, 4},
      {"\xE4\xB8", -1, 2},
      {"\xE4" "A", -1, 1},
  };
  for (const ScalarCase& c : cases) {
    std::size_t length = 0;
    EXPECT_EQ(DecodeUtf8Scalar(c.in, length), c.value) << Hex(c.in);
    EXPECT_EQ(length, c.length) << Hex(c.in);
  }
}

}  // namespace
}  // namespace vesk
