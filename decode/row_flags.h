#pragma once
// Record flags: what a decoded row says about bytes that are not a valid value of their field.
// A flag is made where its field is decoded (row_builder.h) and kept beside the row's cells in
// its RowTable; the cells themselves stay exactly what the board's rules give.
//
// A row's flags text is its flags joined with ';':
//   erased            the whole record (or one-record file) is 0xFF bytes, or all 0x00: an empty
//                     slot. It stands alone: no other flag is given beside it.
//   cut               the record is the partial last one of its file; in a one-record file, the
//                     row's field is not wholly in the file. A cut record's "cut" comes first.
//   bad-digits:FIELD  a BCD field holds a nibble above 9 in the digits it shows.
//   bad-date:FIELD    a date-time field's fourteen digits are not a real date and time.
// Field flags come in column order.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vesk {

// The kinds of flag, as bits of a row's kind set.
enum RowFlagKind : std::uint8_t {
  kFlagErased = 1u << 0,
  kFlagCut = 1u << 1,
  kFlagBadDigits = 1u << 2,
  kFlagBadDate = 1u << 3,
};

inline constexpr std::string_view kErasedFlagText = "erased";
inline constexpr std::string_view kCutFlagText = "cut";
inline constexpr std::string_view kBadDigitsFlagText = "bad-digits:";
inline constexpr std::string_view kBadDateFlagText = "bad-date:";

// One row that has flags. Rows without flags have no entry, so a clean file costs nothing.
struct FlaggedRow {
  std::uint32_t row;      // the row's index in its table
  std::uint32_t textEnd;  // where its flags text ends in the table's flags text (it starts where the previous ends)
  // Bit c set: the value in column c is not a valid value of its field (an erased row's every
  // field, a field not wholly in the file, bad digits, a bad date). Names and headings never are.
  std::uint64_t columns;
  std::uint8_t kinds;  // RowFlagKind bits
};

// Column masks are 64 bits wide: no view may have more columns.
inline constexpr std::size_t kMaxFlaggedColumns = 64;

// One flag of a row's flags text: its kind as written ("erased", "bad-digits") and the field it
// names, empty for the flags that name none.
struct FlagItem {
  std::string_view kind;
  std::string_view field;
};

// Calls each(FlagItem) for every flag of a row's flags text, in order.
template <typename Each>
void ForEachFlag(std::string_view flags, Each each) {
  while (!flags.empty()) {
    const std::size_t end = flags.find(';');
    const std::string_view flag = flags.substr(0, end);
    flags.remove_prefix(end == std::string_view::npos ? flags.size() : end + 1);
    const std::size_t colon = flag.find(':');
    if (colon == std::string_view::npos) {
      each(FlagItem{flag, {}});
    } else {
      each(FlagItem{flag.substr(0, colon), flag.substr(colon + 1)});
    }
  }
}

}  // namespace vesk
