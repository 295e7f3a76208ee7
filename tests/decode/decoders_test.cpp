// The field decoders and each cell encoding against tables of byte strings and texts, and the two
// formatters that stand in for printf ("%.2lf" of hundredths, "0x%06X") against printf itself.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <vector>

#include "cell_encoding.h"
#include "codepage.h"
#include "decoders.h"

namespace vesk {
namespace {

using FieldBytes = std::vector<std::uint8_t>;

TEST(DecodeBcd, PairsOfNibblesFirstByteMostSignificant) {
  struct Case {
    FieldBytes bytes;
    int count;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {{0x12, 0x34}, 2, 1234},
      {{0x00, 0x07}, 2, 7},
      {{0x12, 0x34}, 0, 0},   // a count of 0 reads nothing
      {{0x12, 0x34}, -3, 0},  // nor does a negative one
      {{0x12, 0x34}, 1, 12},  // only count bytes are used
      {{0xFF}, 1, 165},       // nibbles above 9 enter the sum as they are: 10 * 15 + 15
      {{0x0A, 0x0B}, 2, 1011},
      {{0x99, 0x99, 0x99, 0x99, 0x99, 0x99}, 6, 999999999999},  // twelve digits: needs 64 bits
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 6, 1666666666665},  // 165 * 10101010101: pairs overlap
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeBcd(c.bytes.data(), c.count), c.expected) << "count " << c.count;
  }
}

TEST(DecodeLittleEndian, FirstByteLeastSignificantUnsigned) {
  struct Case {
    FieldBytes bytes;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {{}, 0},
      {{0x01, 0x02}, 513},
      {{0xFF}, 255},
      {{0x2C, 0x01}, 300},
      {{0x78, 0x56, 0x34, 0x12}, 0x12345678u},
      {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeLittleEndian(c.bytes.data(), static_cast<int>(c.bytes.size())), c.expected)
        << c.bytes.size() << " bytes";
  }
}

// The text a Put... writer writes into a buffer of the room it asks for.
template <std::size_t Room, typename Put, typename Value>
std::string Written(Put put, Value value) {
  char buffer[Room];
  return std::string(buffer, put(buffer, value));
}

TEST(PutInteger, WritesWhatPercentDWrites) {
  for (const std::int32_t value : {0, 7, -1, 300, 2147483647, INT_MIN}) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d", value);
    EXPECT_EQ(Written<kMaxIntegerBytes>(PutInteger, value), expected);
  }
}

std::string PrintfFixed2(std::uint64_t hundredths) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2lf", static_cast<double>(hundredths) / 100.0);
  return text;
}

TEST(FormatFixed2, MatchesPrintfOnBoundaries) {
  for (const std::uint64_t v : {0ull, 1ull, 5ull, 9ull, 10ull, 99ull, 100ull, 101ull, 1234ull, 123456ull, 99999999ull,
                                999999999999ull, 165165165165ull, 1666666666665ull}) {
    EXPECT_EQ(FormatFixed2(v), PrintfFixed2(v)) << v;
  }
  EXPECT_EQ(FormatFixed2(5), "0.05");
  EXPECT_EQ(FormatFixed2(999999999999), "9999999999.99");
}

// A scaled field of up to six BCD bytes holds values up to 1666666666665 (all FF, nibbles above 9
// counted as they are); a seeded sweep over that range, built pair by pair as the decoder builds it.
TEST(FormatFixed2, MatchesPrintfOverASeededSweepOfBcdValues) {
  std::uint64_t state = 0x2545F4914F6CDD1Dull;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t value = 0;
    const int pairs = 1 + static_cast<int>(next() % 6);
    for (int p = 0; p < pairs; ++p) value = value * 100 + next() % 166;
    ASSERT_EQ(FormatFixed2(value), PrintfFixed2(value)) << value;
  }
}

TEST(FormatHexDigits, LowerCaseDigitsWithoutLeadingZeros) {
  struct Case {
    FieldBytes sevenBytes;
    std::string expected;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, ""},
      {{0, 0, 0, 0, 0, 0, 0x01}, "1"},
      {{0x2A, 0, 0, 0, 0, 0, 0x0F}, "2a00000000000f"},
      {{0x00, 0x19, 0x01, 0x01, 0x00, 0x00, 0x00}, "190101000000"},
      {{0x00, 0x0A, 0, 0, 0, 0, 0}, "a0000000000"},  // the leading zero inside a byte goes too
      {{0x20, 0x16, 0x05, 0x12, 0x13, 0x45, 0x01}, "20160512134501"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "ffffffffffffff"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatHexDigits(c.sevenBytes.data()), c.expected);
}

TEST(PutDateTime14, CutsByCharacterPosition) {
  struct Case {
    std::string digits, expected;
  };
  const Case cases[] = {
      {"20160512134501", "2016-05-12 13:45:01"},
      // Twelve characters: characters 6 and 7 are "00", and the seconds are missing.
      {"190101000000", "1901-01-00 00:00:"},
      {"123456", "1234-56- ::"},
      {"12345", "1234-5- ::"},
      {"1", "1-- ::"},
      {"d0e0f10111213", "d0e0-f1-01 11:21:3"},
      {"2016051213450199", "2016-05-12 13:45:01"},  // characters after the fourteenth are ignored
  };
  for (const auto& c : cases) EXPECT_EQ(Written<kMaxDateTimeBytes>(PutDateTime14, std::string_view(c.digits)), c.expected) << c.digits;
}

TEST(PutChecksum, MatchesPrintfHex) {
  for (const std::uint32_t v : {0u, 0xABu, 0x030201u, 0xFFFFFFu, 0x1000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "0x%06X", v);
    EXPECT_EQ(Written<kMaxChecksumBytes>(PutChecksum, v), expected);
  }
  EXPECT_EQ(Written<kMaxChecksumBytes>(PutChecksum, 0xABu), "0x0000AB");
}

TEST(AppendCell, EachEncodingByItsRule) {
  struct Case {
    CellEncoding encoding;
    FieldBytes bytes;  // the field's bytes; the length is their count
    std::string expected;
  };
  const Case cases[] = {
      {CellEncoding::ScaledBcd, {0x00, 0x00, 0x12, 0x34, 0x56}, "1234.56"},
      {CellEncoding::ScaledBcd, {0xFF, 0x00, 0x12, 0x34, 0x56}, "1234.56"},  // the first byte changes nothing
      {CellEncoding::ScaledBcd, {0x07, 0x00, 0x00, 0x05}, "0.05"},
      {CellEncoding::ScaledBcd, {0x42}, "0.00"},  // length 1: nothing after the skipped byte
      {CellEncoding::ScaledBcd, {0x00, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}, "9999999999.99"},
      {CellEncoding::PackedBcd, {0x00, 0x00, 0x12, 0x34}, "1234"},
      {CellEncoding::PackedBcd, {0x00, 0x0A, 0x0B, 0xFF}, "101265"},
      {CellEncoding::Text, {0x41, 0x42, 0x00, 0x43}, "AB"},
      {CellEncoding::Text, {0x00, 0x41}, ""},
      {CellEncoding::Text, FieldBytes(12, 0x5A), std::string(12, 'Z')},  // no zero byte: all twelve
      {CellEncoding::Text, FieldBytes(99, 0x31), std::string(99, '1')},
      {CellEncoding::Text, {0xBC, 0xD3, 0xD3, 0xCD}, "加油"},  // code page 936, shown as UTF-8
      {CellEncoding::LittleEndian, {0x2C, 0x01}, "300"},
      {CellEncoding::LittleEndian, {0xFF}, "255"},
      {CellEncoding::LittleEndian, {0x00, 0x00, 0x00, 0x80}, "-2147483648"},  // "%d" of a 32-bit value
      {CellEncoding::Checksum24, {0x01, 0x02, 0x03}, "0x030201"},
      {CellEncoding::DateTime, {0x20, 0x16, 0x05, 0x12, 0x13, 0x45, 0x01}, "2016-05-12 13:45:01"},
      {CellEncoding::DateTime, {0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, "1010-10-10 10:1:"},  // leading zeros go
      {CellEncoding::DateTime, FieldBytes(7, 0x00), ""},
  };
  Cp936Decoder text;
  for (const auto& c : cases) {
    std::string cell = "kept|";
    AppendCell(cell, c.encoding, c.bytes.data(), c.bytes.size(), text);
    EXPECT_EQ(cell, "kept|" + c.expected)
        << "encoding " << static_cast<int>(c.encoding) << ", " << c.bytes.size() << " bytes";
  }
}

}  // namespace
}  // namespace vesk
