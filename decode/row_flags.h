#pragma once
// Record flags: what a decoded row says about bytes that are not a valid value of their field.
// A flag is made where its field is decoded (row_builder.h) and kept beside the row's cells in
// its RowTable as data: the kinds of flag the row has, the columns whose values are flagged, and
// one FlagMark per faulty field. The cells themselves stay exactly what the board's rules give.
//
// Only a writer turns them into text, the row's flags joined with ';' (AppendFlagsText):
//   erased            the whole record (or one-record file) is 0xFF bytes, or all 0x00: an empty
//                     slot. It stands alone: no other flag is given beside it.
//   cut               the record is the partial last one of its file; in a one-record file, the
//                     row's field is not wholly in the file. A cut record's "cut" comes first.
//   bad-digits:FIELD  a BCD field holds a nibble above 9 in the digits it shows.
//   bad-date:FIELD    a date-time field's fourteen digits are not a real date and time.
// Field flags come in column order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "field_def.h"

namespace vesk {

// The kinds of flag, as bits of a row's kind set.
enum RowFlagKind : std::uint8_t {
  kFlagErased = 1u << 0,
  kFlagCut = 1u << 1,
  kFlagBadDigits = 1u << 2,
  kFlagBadDate = 1u << 3,
};

// A kind of flag as the flags text, the problems file and the checks' findings name it
// ("bad-digits"); empty for anything but a single kind.
constexpr std::string_view FlagKindName(std::uint8_t kind) {
  switch (kind) {
    case kFlagErased: return "erased";
    case kFlagCut: return "cut";
    case kFlagBadDigits: return "bad-digits";
    case kFlagBadDate: return "bad-date";
    default: return {};
  }
}

// A field whose bytes are no value of their encoding: its fault (kFlagBadDigits or kFlagBadDate),
// the field (an entry of its layout's constant table) and the column its value is shown in.
struct FlagMark {
  const FieldDef* field;
  std::uint8_t kind;
  std::uint8_t column;
};

// One row that has flags. Rows without flags have no entry, so a clean file costs nothing.
struct FlaggedRow {
  std::uint32_t row;       // the row's index in its table
  std::uint32_t marksEnd;  // where its marks end in the table's marks (they start where the previous row's end)
  // Bit c set: the value in column c is not a valid value of its field (an erased row's every
  // field, a field not wholly in the file, bad digits, a bad date). Names and headings never are.
  std::uint64_t columns;
  std::uint8_t kinds;  // RowFlagKind bits
};

// Column masks are 64 bits wide: no view may have more columns.
inline constexpr std::size_t kMaxFlaggedColumns = 64;

// Appends a row's flags as text: "erased", or "cut" first, then each mark as "KIND:FIELD".
inline void AppendFlagsText(std::string& out, std::uint8_t kinds, std::span<const FlagMark> marks) {
  const std::size_t start = out.size();
  if ((kinds & kFlagErased) != 0) {
    out.append(FlagKindName(kFlagErased));
    return;
  }
  if ((kinds & kFlagCut) != 0) out.append(FlagKindName(kFlagCut));
  for (const FlagMark& mark : marks) {
    if (out.size() != start) out.push_back(';');
    out.append(FlagKindName(mark.kind));
    out.push_back(':');
    out.append(mark.field->name);
  }
}

}  // namespace vesk
