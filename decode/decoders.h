#pragma once
// Pure field decoders: bytes in, cell text out. None of them validates or fails; every byte
// value decodes by the same arithmetic, so a damaged field shows as odd digits, never as an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// Big-endian packed BCD: two decimal digits a byte, high nibble first, first byte most significant.
// Nibbles above 9 are not rejected: 0x0A counts as 10, 0xFF as 165 (10 * 15 + 15).
// A count of 0 or less gives 0.
std::uint64_t DecodeBcd(const std::uint8_t* bytes, int count);

// Unsigned little-endian integer of 1 to 4 bytes, first byte least significant; a count of 0 gives 0.
std::uint32_t DecodeLittleEndian(const std::uint8_t* bytes, int count);

// "%d" of a signed 32-bit value.
std::string FormatInteger(std::int32_t value);

// The text "%.2lf" gives for hundredths / 100.0, computed exactly in integers: 123456 -> "1234.56",
// 5 -> "0.05", 0 -> "0.00".
std::string FormatFixed2(std::uint64_t hundredths);

// Exactly 7 bytes in: their 14 lower-case hexadecimal digits with the leading '0's removed.
// Seven zero bytes give the empty text; 00 00 00 00 00 00 01 gives "1".
std::string FormatHexDigits(const std::uint8_t* sevenBytes);

// Digit text to "YYYY-MM-DD hh:mm:ss" by character position. A short text keeps the separators and
// leaves its missing pieces empty ("123456" -> "1234-56- ::"); characters after the 14th are ignored.
std::string FormatDateTime14(std::string_view digits);

// "0x%06X" of a value: "0x" and at least six upper-case hexadecimal digits.
std::string FormatChecksum(std::uint32_t value);

// Appending forms of the formatters above, for the hot decode loops: no heap allocation of their
// own, no printf-family call.
void AppendInteger(std::string& out, std::int32_t value);
void AppendFixed2(std::string& out, std::uint64_t hundredths);
void AppendDateTime14(std::string& out, std::string_view digits);
void AppendChecksum(std::string& out, std::uint32_t value);

// Writes the hexadecimal digits of FormatHexDigits into out (room for 14) and returns how many.
std::size_t WriteHexDigits(const std::uint8_t* sevenBytes, char* out);

}  // namespace vesk
