/*
 * Turns the bytes of one field into the text of its value, with the field's kind choosing the
 * decoder. No buffer size is passed, so the caller must make sure that field.length bytes can be
 * read.
 */
#include "field_table.h"

#include <algorithm>

#include "cell_encoding.h"
#include "decoders.h"

namespace vesk {

std::string DecodeField(const FieldSpec& field, const std::uint8_t* bytes) {
  const int length = field.length;
  std::string text;
  switch (field.kind) {
    case FieldKind::ScaledBcd:
      // The first byte is skipped, so a field of one byte has no digits left and gives 0.
      AppendFixed2(text, length > 1 ? DecodeBcd(bytes + 1, length - 1) : 0);
      break;
    case FieldKind::PackedBcd:
      AppendInteger(text, static_cast<std::int32_t>(DecodeBcd(bytes, length)));
      break;
    case FieldKind::Text: {
      // The board's tools copy a text into a zero-filled area of 100 bytes.
      const auto usable = static_cast<std::size_t>(std::clamp(length, 0, 99));
      text.assign(reinterpret_cast<const char*>(bytes), TextLength(bytes, usable));
      break;
    }
    case FieldKind::LittleEndian:
      AppendInteger(text, static_cast<std::int32_t>(DecodeLittleEndian(bytes, std::clamp(length, 0, 4))));
      break;
  }
  return text;
}

}  // namespace vesk
