#pragma once
// Writing a decoded row's cells straight into a table's text (RowBuilder): the one step in which a
// field's bytes become its cell, and its flags with it, for both walks (record_walk.cpp,
// field_table_walk.cpp). Used by the row walks only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cell_encoding.h"
#include "codepage.h"
#include "field_faults.h"
#include "field_def.h"
#include "row_flags_builder.h"
#include "row_table.h"

// The per-field step runs half a million times for the largest file: inlined into the row walks,
// it keeps the writer's place in the text in registers.
#if defined(__GNUC__)
#define VESK_HOT_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define VESK_HOT_INLINE __forceinline
#else
#define VESK_HOT_INLINE inline
#endif

namespace vesk::row_building {

inline bool FitsIn(std::size_t offset, std::size_t length, std::size_t available) {
  return offset + length <= available;
}

// Room for a typical row of each layout, so the text buffer grows once per file, not per row.
inline std::size_t TypicalRowBytes(std::span<const FieldDef> fields) {
  std::size_t bytes = 0;
  for (const auto& field : fields) bytes += field.encoding == CellEncoding::DateTime ? 19 : field.length + 2u;
  return bytes;
}

// The most text one row of the fields can take, its text fields aside (each is made room for as
// it is converted).
inline std::size_t MaxRowBytes(std::span<const FieldDef> fields) {
  std::size_t bytes = 0;
  for (const auto& field : fields) {
    if (field.encoding != CellEncoding::Text) bytes += kMaxNonTextCellBytes;
  }
  return bytes;
}

// Makes out at least `needed` bytes long, growing it by doubling up to what it has reserved: the
// zero-fill std::string does on growing is then paid about once per byte of the table, not once
// per row. Returns where the text starts, which may have moved.
inline char* Room(std::string& out, std::size_t needed) {
  if (out.size() < needed) out.resize(std::max(needed, std::min(out.capacity(), 2 * out.size())));
  return out.data();
}

// What converting a text field takes: the platform's converter, and the field's UTF-8 text before
// it is copied into its row. Kept outside RowBuilder: a writer whose address is handed to no call
// keeps its place in the text in registers.
struct TextConversion {
  Cp936Decoder decoder;
  std::string utf8;
};

// Whether DecodeField judges the fields it decodes: not when the row is an erased slot, nor when
// the row walk has judged the record's fields already.
enum class Judging : bool { Off, On };


// Writes rows straight into a table's text, which is cut back to what was written when the writer
// goes: a call into the string per cell cost more than the decoding itself. Both kinds of file
// make their cells here, so a field gives the same cell in every view, and its flags with it.
class RowBuilder {
 public:
  // rowRoom: the most a row's cells other than texts take (MaxRowBytes); each row starts with that
  // much room made, and each text makes room for itself.
  RowBuilder(RowTable& rows, std::size_t rowRoom, TextConversion& text, RowFlagsSoFar& flags)
      : rows_(rows), out_(rows.text()), written_(out_.size()), rowRoom_(rowRoom), text_(text), flags_(flags) {}
  ~RowBuilder() { out_.resize(written_); }
  RowBuilder(const RowBuilder&) = delete;
  RowBuilder& operator=(const RowBuilder&) = delete;

  void StartRow(std::size_t sourceOffset) {
    rows_.StartRow(sourceOffset);
    base_ = Room(out_, written_ + rowRoom_);
    column_ = 0;
  }
  // Ends the row started last: its flags, if it has any, go into the table beside it.
  void EndRow() {
    if (flags_.kinds != 0) MoveFlagsInto(rows_, flags_);
  }

  // The row's record is an empty slot: "erased" alone, on the given columns. Its fields are then
  // decoded without judging.
  void FlagErased(std::uint64_t columns) {
    AddRowFlag(flags_, kFlagErased);
    flags_.columns = columns;
  }
  // The row's record is the partial last one.
  void FlagCut() { AddRowFlag(flags_, kFlagCut); }
  // A fault the row walk found in the field of the given column, judged before the row's cells.
  void FlagField(FieldFault fault, const FieldDef& field, std::size_t column) {
    AddFieldFault(rows_, flags_, fault, field, column);
  }

  // A cell that is not read from the file: a field's name, a group's heading.
  void AddText(std::string_view cell) {
    Copy(cell);
    rows_.EndCellAt(written_);
    ++column_;
  }

  // One field's bytes to its cell text and, when judging, its flags. `record` holds the first
  // `available` bytes of the field's record: a field wholly inside them gives its text, any other
  // an empty cell and "cut" (once per row).
  template <Judging judging>
  VESK_HOT_INLINE void DecodeField(const FieldDef& field, const std::uint8_t* record, std::size_t available) {
    if (FitsIn(field.offset, field.length, available)) {
      const std::uint8_t* bytes = record + field.offset;
      if (field.encoding != CellEncoding::Text) {
        written_ = static_cast<std::size_t>(PutNonTextCell(base_ + written_, field.encoding, bytes, field.length) - base_);
        if constexpr (judging == Judging::On) {
          const FieldFault fault = JudgeField(field.encoding, bytes, field.length);
          if (fault != FieldFault::None) AddFieldFault(rows_, flags_, fault, field, column_);
        }
      } else {
        text_.utf8.clear();
        AppendCell(text_.utf8, field.encoding, bytes, field.length, text_.decoder);
        Copy(text_.utf8);
      }
    } else {
      if ((flags_.kinds & (kFlagCut | kFlagErased)) == 0) FlagCut();
      flags_.columns |= std::uint64_t{1} << column_;
    }
    rows_.EndCellAt(written_);
    ++column_;
  }

 private:
  // A text may be longer than the room made for the row: room for it and the rest of the row.
  void Copy(std::string_view text) {
    base_ = Room(out_, written_ + text.size() + rowRoom_);
    std::copy(text.begin(), text.end(), base_ + written_);
    written_ += text.size();
  }

  RowTable& rows_;
  std::string& out_;
  std::size_t written_;
  const std::size_t rowRoom_;
  TextConversion& text_;
  char* base_ = nullptr;
  // The row being written: the column of its next cell, and its flags so far.
  RowFlagsSoFar& flags_;
  std::size_t column_ = 0;
};

}  // namespace vesk::row_building
