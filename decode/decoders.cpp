/*
 * Holds the arithmetic and the digit writers behind the cell texts. The Decode functions turn
 * bytes into unsigned numbers, and the Put functions write characters at a caller's pointer and
 * return the new end without a terminating zero. Date-times take two steps: WriteHexDigits makes
 * the digit text, then PutDateTime14 separates it.
 */
#include "decoders.h"

#include <array>
#include <charconv>

namespace vesk {

std::uint64_t DecodeBcd(const std::uint8_t* bytes, int count) {
  std::uint64_t value = 0;
  for (int j = 0; j < count; ++j) {
    const std::uint8_t b = bytes[j];
    // Each byte is one base-100 digit: 12 34 gives 12, then 12 * 100 + 34 = 1234. Past 64 bits the
    // value wraps.
    value = value * 100 + static_cast<std::uint64_t>(10 * (b >> 4) + (b & 0x0F));
  }
  return value;
}

std::uint32_t DecodeLittleEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  // Starts at the most significant byte: 39 30 gives 0x30, then 0x3039, which is 12345.
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

char* PutInteger(char* out, std::int32_t value) {
  return std::to_chars(out, out + kMaxIntegerBytes, value).ptr;
}

char* PutFixed2(char* out, std::uint64_t hundredths) {
  char* p = std::to_chars(out, out + kMaxFixed2Bytes - 3, hundredths / 100).ptr;
  const auto cents = static_cast<unsigned>(hundredths % 100);
  *p++ = '.';
  *p++ = static_cast<char>('0' + cents / 10);
  *p++ = static_cast<char>('0' + cents % 10);
  return p;
}

void AppendFixed2(std::string& out, std::uint64_t hundredths) {
  char buffer[kMaxFixed2Bytes];
  out.append(buffer, PutFixed2(buffer, hundredths));
}
std::string FormatFixed2(std::uint64_t hundredths) {
  std::string text;
  AppendFixed2(text, hundredths);
  return text;
}

namespace {
constexpr char kLowerHex[] = "0123456789abcdef";
constexpr char kUpperHex[] = "0123456789ABCDEF";
}  // namespace

std::size_t WriteHexDigits(const std::uint8_t* sevenBytes, char* out) {
  std::array<char, 14> all{};
  for (int i = 0; i < 7; ++i) {
    all[2 * i] = kLowerHex[sevenBytes[i] >> 4];
    all[2 * i + 1] = kLowerHex[sevenBytes[i] & 0x0F];
  }
  // Zeros are dropped by digit, not by byte, so a date-time starting 00 24 01 keeps 12 digits and
  // its later pieces move forward in PutDateTime14.
  std::size_t first = 0;
  while (first < all.size() && all[first] == '0') ++first;
  const std::size_t count = all.size() - first;
  for (std::size_t i = 0; i < count; ++i) out[i] = all[first + i];
  return count;
}

std::string FormatHexDigits(const std::uint8_t* sevenBytes) {
  char digits[14];
  // The digits are written while the arguments are evaluated, before the constructor reads them.
  return std::string(digits, WriteHexDigits(sevenBytes, digits));
}

char* PutDateTime14(char* out, std::string_view digits) {
  if (digits.size() >= 14) {
    // The usual case, a full stamp, written straight through.
    static constexpr char kSeparators[] = "-- ::";
    const char* d = digits.data();
    for (int piece = 0, from = 0; piece < 6; ++piece) {
      const int width = piece == 0 ? 4 : 2;
      for (int i = 0; i < width; ++i) *out++ = d[from + i];
      from += width;
      if (piece < 5) *out++ = kSeparators[piece];
    }
    return out;
  }
  // Piece boundaries by character position, each followed by its separator.
  static constexpr struct {
    std::size_t begin, end;
    char separator;
  } kPieces[] = {{0, 4, '-'}, {4, 6, '-'}, {6, 8, ' '}, {8, 10, ':'}, {10, 12, ':'}, {12, 14, '\0'}};
  for (const auto& piece : kPieces) {
    for (std::size_t i = piece.begin; i < piece.end && i < digits.size(); ++i) *out++ = digits[i];
    if (piece.separator != '\0') *out++ = piece.separator;
  }
  return out;
}

char* PutChecksum(char* out, std::uint32_t value) {
  *out++ = '0';
  *out++ = 'x';
  // Widens only for values above 24 bits: 0x12 gives "0x000012", 0x1234567 gives seven digits.
  // Testing digits < 8 first avoids a shift by 32, which is undefined for this type.
  int digits = 6;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  for (int i = 0; i < digits; ++i) *out++ = kUpperHex[(value >> (4 * (digits - 1 - i))) & 0x0F];
  return out;
}

}  // namespace vesk
