#include "decoders.h"

#include <array>
#include <charconv>

namespace vesk {

std::uint64_t DecodeBcd(const std::uint8_t* bytes, int count) {
  std::uint64_t value = 0;
  for (int j = 0; j < count; ++j) {
    const std::uint8_t b = bytes[j];
    value = value * 100 + static_cast<std::uint64_t>(10 * (b >> 4) + (b & 0x0F));
  }
  return value;
}

std::uint32_t DecodeLittleEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

void AppendInteger(std::string& out, std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::string FormatInteger(std::int32_t value) {
  std::string text;
  AppendInteger(text, value);
  return text;
}

void AppendFixed2(std::string& out, std::uint64_t hundredths) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer - 3, hundredths / 100);
  const auto cents = static_cast<unsigned>(hundredths % 100);
  *result.ptr++ = '.';
  *result.ptr++ = static_cast<char>('0' + cents / 10);
  *result.ptr++ = static_cast<char>('0' + cents % 10);
  out.append(buffer, result.ptr);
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
  std::size_t first = 0;
  while (first < all.size() && all[first] == '0') ++first;
  const std::size_t count = all.size() - first;
  for (std::size_t i = 0; i < count; ++i) out[i] = all[first + i];
  return count;
}

std::string FormatHexDigits(const std::uint8_t* sevenBytes) {
  char digits[14];
  return std::string(digits, WriteHexDigits(sevenBytes, digits));
}

void AppendDateTime14(std::string& out, std::string_view digits) {
  // Piece boundaries by character position, each followed by its separator.
  static constexpr struct {
    std::size_t begin, end;
    char separator;
  } kPieces[] = {{0, 4, '-'}, {4, 6, '-'}, {6, 8, ' '}, {8, 10, ':'}, {10, 12, ':'}, {12, 14, '\0'}};
  for (const auto& piece : kPieces) {
    if (piece.begin < digits.size()) {
      out.append(digits.substr(piece.begin, piece.end - piece.begin));
    }
    if (piece.separator != '\0') out.push_back(piece.separator);
  }
}

std::string FormatDateTime14(std::string_view digits) {
  std::string text;
  AppendDateTime14(text, digits);
  return text;
}

void AppendChecksum(std::string& out, std::uint32_t value) {
  char buffer[2 + 8];
  buffer[0] = '0';
  buffer[1] = 'x';
  int digits = 6;
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  for (int i = 0; i < digits; ++i) {
    buffer[2 + i] = kUpperHex[(value >> (4 * (digits - 1 - i))) & 0x0F];
  }
  out.append(buffer, static_cast<std::size_t>(2 + digits));
}

std::string FormatChecksum(std::uint32_t value) {
  std::string text;
  AppendChecksum(text, value);
  return text;
}

}  // namespace vesk
