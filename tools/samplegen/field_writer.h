#pragma once
// Writing fields into records by the same tables the decoders read them with. A field is looked up
// by its name at compile time (FieldNamed), so a renamed or moved field in a layout breaks the
// generator's build instead of silently writing the wrong bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "cell_encoding.h"
#include "field_def.h"

namespace vesk::samplegen {

// The parts of a date and time as the board stores them: seven BCD bytes YYYYMMDDhhmmss.
struct DateTime {
  int year, month, day, hour, minute, second;
};

// Writes an unsigned value by the field's encoding: LittleEndian and Checksum24 little-endian,
// PackedBcd as BCD digits, ScaledBcd as hundredths after the field's first byte (which gets
// `scaledLead`). Throws std::out_of_range when the value does not fit: a generator bug.
void PutNumber(std::span<std::uint8_t> record, const FieldDef& field, std::uint64_t value,
               std::uint8_t scaledLead = 0x02);
// Writes raw code page 936 bytes, zero-padded; a text as long as the field gets no terminating zero.
// Throws std::out_of_range when it is longer than the field.
void PutText(std::span<std::uint8_t> record, const FieldDef& field, std::string_view raw);
void PutDateTime(std::span<std::uint8_t> record, const FieldDef& field, const DateTime& when);

}  // namespace vesk::samplegen
