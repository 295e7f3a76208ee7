#pragma once
// The history walk's fast path: one pass over a record's 8-byte words tells that none of its BCD
// and date-time digits is above 9 (the usual case), so only its date-times are left to judge.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "field_faults.h"
#include "field_def.h"
#include "record_layout.h"
#include "row_flags.h"

namespace vesk::row_building {

// Bits 0 to count - 1: every column of a row.
inline std::uint64_t FirstColumns(std::size_t count) {
  return count >= kMaxFlaggedColumns ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Where a record's BCD and date-time digits lie, as masks of its 8-byte words: one pass over a
// whole record tells that none holds a nibble above 9, the usual case. Then only its date-times'
// ranges are left to judge, which the row walk does before the row's cells are decoded without
// judging.
class DigitWords {
 public:
  explicit DigitWords(const RecordLayout& layout) {
    std::vector<std::uint8_t> judged(layout.recordSize + 8, 0);
    for (std::size_t column = 0; column < layout.fields.size(); ++column) {
      const FieldDef& field = layout.fields[column];
      if (field.encoding == CellEncoding::DateTime) dates_.push_back({&field, column});
      const std::size_t skip = field.encoding == CellEncoding::ScaledBcd ? 1 : 0;
      if (field.encoding != CellEncoding::PackedBcd && field.encoding != CellEncoding::ScaledBcd &&
          field.encoding != CellEncoding::DateTime) {
        continue;
      }
      std::fill_n(judged.begin() + static_cast<std::ptrdiff_t>(field.offset + skip), field.length - skip, 0xFF);
    }
    const std::size_t wholeWords = layout.recordSize / 8;
    for (std::size_t word = 0; word < wholeWords; ++word) {
      std::uint64_t mask;
      std::memcpy(&mask, judged.data() + 8 * word, 8);  // byte order as the record's words load
      if (mask != 0) words_.push_back({8 * word, mask});
    }
    covers_ = std::find(judged.begin() + static_cast<std::ptrdiff_t>(8 * wholeWords), judged.end(), 0xFF) == judged.end();
  }

  // True when the whole record's digits are all decimal; false when some is not or when the
  // layout has digits past its last whole word.
  bool AllDecimal(const std::uint8_t* record) const {
    if (!covers_) return false;
    bool bad = false;
    for (const auto& word : words_) {
      std::uint64_t bytes;
      std::memcpy(&bytes, record + word.offset, 8);
      bad = bad | HasNibbleAboveNine8(bytes & word.mask);
    }
    return !bad;
  }

  struct DateField {
    const FieldDef* field;
    std::size_t column;
  };
  // The layout's date-time fields, in column order.
  const std::vector<DateField>& dates() const { return dates_; }

 private:
  struct Word {
    std::size_t offset;
    std::uint64_t mask;
  };
  std::vector<Word> words_;
  std::vector<DateField> dates_;
  bool covers_ = false;
};

}  // namespace vesk::row_building
