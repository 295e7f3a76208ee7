/*
 * Encodes numbers, texts and dates into the bytes of a record as each field's definition says.
 * Every public function gets its target from FieldBytes, which checks the bounds, and numbers and
 * dates then go through the BCD or little-endian writer. A misfit throws instead of being
 * truncated, though some bytes may already have been written by then.
 */
#include "field_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vesk::samplegen {
namespace {

std::span<std::uint8_t> FieldBytes(std::span<std::uint8_t> record, const FieldDef& field) {
  // The check has to come first, because subspan does not report a range beyond the span.
  if (std::size_t{field.offset} + field.length > record.size()) throw std::out_of_range("field lies outside the record");
  return record.subspan(field.offset, field.length);
}

// Fills from the last byte backwards, two digits a byte, with leading zeros: 1234 in three bytes
// becomes 00 12 34.
void WriteBcd(std::span<std::uint8_t> bytes, std::uint64_t value) {
  for (std::size_t i = bytes.size(); i-- > 0;) {
    const auto pair = static_cast<unsigned>(value % 100);
    bytes[i] = static_cast<std::uint8_t>((pair / 10) << 4 | pair % 10);
    value /= 100;
  }
  // Whatever is left after the first byte is filled had no room: 12345 in two bytes leaves 1.
  if (value != 0) throw std::out_of_range("value has more digits than the BCD field");
}

// The lowest byte goes first, so 0x0301AB in three bytes becomes AB 01 03.
void WriteLittleEndian(std::span<std::uint8_t> bytes, std::uint64_t value) {
  for (auto& byte : bytes) {
    byte = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
  if (value != 0) throw std::out_of_range("value does not fit the little-endian field");
}

}  // namespace

void PutNumber(std::span<std::uint8_t> record, const FieldDef& field, std::uint64_t value,
               std::uint8_t scaledLead) {
  const auto bytes = FieldBytes(record, field);
  switch (field.encoding) {
    case CellEncoding::LittleEndian:
    case CellEncoding::Checksum24: WriteLittleEndian(bytes, value); return;
    case CellEncoding::PackedBcd: WriteBcd(bytes, value); return;
    case CellEncoding::ScaledBcd:
      // The lead byte takes no digits: 1650 in a four-byte field with lead 02 becomes 02 00 16 50.
      bytes[0] = scaledLead;
      WriteBcd(bytes.subspan(1), value);
      return;
    case CellEncoding::Text:
    case CellEncoding::DateTime: break;
  }
  throw std::logic_error("PutNumber on a field that holds no number");
}

void PutText(std::span<std::uint8_t> record, const FieldDef& field, std::string_view raw) {
  if (field.encoding != CellEncoding::Text) throw std::logic_error("PutText on a field that holds no text");
  const auto bytes = FieldBytes(record, field);
  if (raw.size() > bytes.size()) throw std::out_of_range("text longer than its field: " + std::string(raw));
  // Clearing the whole field first removes any longer text that was there before.
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
  std::copy(raw.begin(), raw.end(), bytes.begin());
}

void PutDateTime(std::span<std::uint8_t> record, const FieldDef& field, const DateTime& when) {
  if (field.encoding != CellEncoding::DateTime) throw std::logic_error("PutDateTime on a field that holds no date");
  const auto bytes = FieldBytes(record, field);
  // The field must span seven bytes, two of them for the year. A negative part turns into a huge
  // unsigned value and throws.
  WriteBcd(bytes.subspan(0, 2), static_cast<std::uint64_t>(when.year));
  const int parts[] = {when.month, when.day, when.hour, when.minute, when.second};
  // Only the digit count is checked, not the calendar: minute 99 is stored as it is, while 100
  // throws.
  for (std::size_t i = 0; i < 5; ++i) WriteBcd(bytes.subspan(2 + i, 1), static_cast<std::uint64_t>(parts[i]));
}

}  // namespace vesk::samplegen
