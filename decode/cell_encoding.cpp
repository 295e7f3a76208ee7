/*
 * Turns a field's raw bytes into its cell text, choosing the decoder and the writer by encoding.
 * AppendCell sends text to the code page converter and everything else through a stack buffer that
 * PutNonTextCell fills. Returning `out` unmoved means an empty cell.
 */
#include "cell_encoding.h"

#include <string_view>

#include "codepage.h"
#include "decoders.h"

namespace vesk {

// AppendCell's buffer has this size, so a writer that needs more room must stop the build here.
static_assert(kMaxNonTextCellBytes >= kMaxIntegerBytes && kMaxNonTextCellBytes >= kMaxFixed2Bytes &&
              kMaxNonTextCellBytes >= kMaxDateTimeBytes && kMaxNonTextCellBytes >= kMaxChecksumBytes);

std::size_t TextLength(const std::uint8_t* bytes, std::size_t length) {
  std::size_t n = 0;
  while (n < length && bytes[n] != 0) ++n;
  return n;
}

char* PutNonTextCell(char* out, CellEncoding encoding, const std::uint8_t* bytes, std::size_t length) {
  const int count = static_cast<int>(length);
  switch (encoding) {
    case CellEncoding::LittleEndian:
      // "%d" of the 32-bit value: a 4-byte value of 0x80000000 or more shows negative.
      return PutInteger(out, static_cast<std::int32_t>(DecodeLittleEndian(bytes, count)));
    case CellEncoding::PackedBcd:
      return PutInteger(out, static_cast<std::int32_t>(DecodeBcd(bytes, count)));
    case CellEncoding::ScaledBcd:
      // The length test keeps an empty field from being stepped past; lengths 0 and 1 both give
      // "0.00".
      return PutFixed2(out, length > 0 ? DecodeBcd(bytes + 1, count - 1) : 0);
    case CellEncoding::Text:
      return out;  // not written here: see AppendCell
    case CellEncoding::Checksum24:
      return PutChecksum(out, DecodeLittleEndian(bytes, count));
    case CellEncoding::DateTime: {
      if (length != 7) return out;
      char digits[14];
      const std::size_t n = WriteHexDigits(bytes, digits);
      // No digits left means seven zero bytes; returning early gives an empty cell instead of bare
      // separators.
      return n > 0 ? PutDateTime14(out, std::string_view(digits, n)) : out;
    }
  }
  return out;
}

void AppendCell(std::string& out, CellEncoding encoding, const std::uint8_t* bytes, std::size_t length,
                Cp936Decoder& text) {
  if (encoding == CellEncoding::Text) {
    text.AppendUtf8(out, std::string_view(reinterpret_cast<const char*>(bytes), TextLength(bytes, length)));
    return;
  }
  char buffer[kMaxNonTextCellBytes];
  out.append(buffer, PutNonTextCell(buffer, encoding, bytes, length));
}

}  // namespace vesk
