#include "cell_encoding.h"

#include <string_view>

#include "codepage.h"
#include "decoders.h"

namespace vesk {

std::size_t TextLength(const std::uint8_t* bytes, std::size_t length) {
  std::size_t n = 0;
  while (n < length && bytes[n] != 0) ++n;
  return n;
}

void AppendCell(std::string& out, CellEncoding encoding, const std::uint8_t* bytes, std::size_t length,
                Cp936Decoder& text) {
  const int count = static_cast<int>(length);
  switch (encoding) {
    case CellEncoding::LittleEndian:
      // "%d" of the 32-bit value: a 4-byte value of 0x80000000 or more shows negative.
      AppendInteger(out, static_cast<std::int32_t>(DecodeLittleEndian(bytes, count)));
      return;
    case CellEncoding::PackedBcd:
      AppendInteger(out, static_cast<std::int32_t>(DecodeBcd(bytes, count)));
      return;
    case CellEncoding::ScaledBcd:
      AppendFixed2(out, length > 0 ? DecodeBcd(bytes + 1, count - 1) : 0);
      return;
    case CellEncoding::Text:
      text.AppendUtf8(out, std::string_view(reinterpret_cast<const char*>(bytes), TextLength(bytes, length)));
      return;
    case CellEncoding::Checksum24:
      AppendChecksum(out, DecodeLittleEndian(bytes, count));
      return;
    case CellEncoding::DateTime: {
      if (length != 7) return;
      char digits[14];
      const std::size_t n = WriteHexDigits(bytes, digits);
      if (n > 0) AppendDateTime14(out, std::string_view(digits, n));
      return;
    }
  }
}

}  // namespace vesk
