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

// The text "%.2lf" gives for hundredths / 100.0, computed exactly in integers: 123456 -> "1234.56",
// 5 -> "0.05", 0 -> "0.00".
std::string FormatFixed2(std::uint64_t hundredths);

// Exactly 7 bytes in: their 14 lower-case hexadecimal digits with the leading '0's removed.
// Seven zero bytes give the empty text; 00 00 00 00 00 00 01 gives "1".
std::string FormatHexDigits(const std::uint8_t* sevenBytes);

// Writers for the hot decode loops: each writes its text at out, which has room for the
// kMax...Bytes it may take, and returns the end. No heap allocation, no printf-family call.
// PutInteger: "%d" of a signed 32-bit value. PutFixed2: FormatFixed2's text. PutDateTime14: digit
// text to "YYYY-MM-DD hh:mm:ss" by character position; a short text keeps the separators and leaves
// its missing pieces empty ("123456" -> "1234-56- ::"), characters after the 14th are ignored.
// PutChecksum: "0x%06X", "0x" and at least six upper-case hexadecimal digits.
inline constexpr std::size_t kMaxIntegerBytes = 11;   // "-2147483648"
inline constexpr std::size_t kMaxFixed2Bytes = 23;    // 20 digits, '.', 2 digits
inline constexpr std::size_t kMaxDateTimeBytes = 19;  // "YYYY-MM-DD hh:mm:ss"
inline constexpr std::size_t kMaxChecksumBytes = 10;  // "0x" and 8 digits
char* PutInteger(char* out, std::int32_t value);
char* PutFixed2(char* out, std::uint64_t hundredths);
char* PutDateTime14(char* out, std::string_view digits);
char* PutChecksum(char* out, std::uint32_t value);

// PutFixed2 appended to a string.
void AppendFixed2(std::string& out, std::uint64_t hundredths);

// Writes the hexadecimal digits of FormatHexDigits into out (room for 14) and returns how many.
std::size_t WriteHexDigits(const std::uint8_t* sevenBytes, char* out);

}  // namespace vesk
