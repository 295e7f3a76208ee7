#pragma once
// How the bytes of one field become the text of one cell. Field tables and record layouts name an
// encoding per field, and AppendCell is the one place that turns bytes into text for all of them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vesk {

class Cp936Decoder;

enum class CellEncoding : std::uint8_t {
  LittleEndian,  // 1 to 4 bytes, unsigned, least significant first, shown as "%d"
  PackedBcd,     // big-endian packed BCD shown as "%d"
  ScaledBcd,     // first byte skipped, the rest packed BCD in hundredths, shown with two decimals
  Text,          // code page 936 text up to the first zero byte
  Checksum24,    // 3 bytes little-endian shown as "0x%06X"
  DateTime,      // 7 BCD bytes YYYYMMDDhhmmss shown as "YYYY-MM-DD hh:mm:ss", all zero shows empty
};

// Appends the display text (UTF-8) of the field at bytes[0, length) to out. Text goes through
// `text`, which converts the board's code page.
void AppendCell(std::string& out, CellEncoding encoding, const std::uint8_t* bytes, std::size_t length,
                Cp936Decoder& text);

// The most PutNonTextCell writes for one cell: a scaled BCD's 20 digits, point and 2 decimals.
inline constexpr std::size_t kMaxNonTextCellBytes = 23;

// AppendCell for every encoding but Text, written at out (room for kMaxNonTextCellBytes); returns
// the end. For loops that write a whole row into room made once, without a call per cell into
// the string.
char* PutNonTextCell(char* out, CellEncoding encoding, const std::uint8_t* bytes, std::size_t length);

// The bytes of a text field as the board wrote them: up to the first zero byte.
std::size_t TextLength(const std::uint8_t* bytes, std::size_t length);

}  // namespace vesk
