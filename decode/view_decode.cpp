#include "view_decode.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "codepage.h"
#include "decoders.h"
#include "field_faults.h"

namespace vesk {
namespace {

bool FitsIn(std::size_t offset, std::size_t length, std::size_t available) {
  return offset + length <= available;
}

// Room for a typical row of each layout, so the text buffer grows once per file, not per row.
std::size_t TypicalRowBytes(std::span<const FieldSpec> fields) {
  std::size_t bytes = 0;
  for (const auto& field : fields) bytes += field.encoding == CellEncoding::DateTime ? 19 : field.length + 2u;
  return bytes;
}

// The most text one row of the fields can take, its text fields aside (each is made room for as
// it is converted).
std::size_t MaxRowBytes(std::span<const FieldSpec> fields) {
  std::size_t bytes = 0;
  for (const auto& field : fields) {
    if (field.encoding != CellEncoding::Text) bytes += kMaxNonTextCellBytes;
  }
  return bytes;
}

// Makes out at least `needed` bytes long, growing it by doubling up to what it has reserved: the
// zero-fill std::string does on growing is then paid about once per byte of the table, not once
// per row. Returns where the text starts, which may have moved.
char* Room(std::string& out, std::size_t needed) {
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

// The per-field step runs half a million times for the largest file: inlined into the row walks,
// it keeps the writer's place in the text in registers.
#if defined(__GNUC__)
#define VESK_HOT_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define VESK_HOT_INLINE __forceinline
#else
#define VESK_HOT_INLINE inline
#endif

// The flags of the row being written. Kept outside RowBuilder, like TextConversion, so that adding
// one hands no call the writer's address.
struct RowFlagsSoFar {
  std::uint64_t columns = 0;
  std::uint8_t kinds = 0;
};

// Appends one flag to the row's flags text, after a ';' unless it is the row's first.
void AddFlag(RowTable& rows, RowFlagsSoFar& flags, std::uint8_t kind, std::string_view text,
             std::string_view fieldName) {
  std::string& buffer = rows.flagsBuffer();
  if (flags.kinds != 0) buffer.push_back(';');
  buffer.append(text);
  buffer.append(fieldName);
  flags.kinds |= kind;
}

// Hands a row's flags to its table and starts the next row's afresh.
void MoveFlagsInto(RowTable& rows, RowFlagsSoFar& flags) {
  rows.EndRowFlags(flags.columns, flags.kinds);
  flags = RowFlagsSoFar{};
}

// Flags a field's column with its fault (BadDigits or BadDate).
void AddFieldFault(RowTable& rows, RowFlagsSoFar& flags, FieldFault fault, const FieldSpec& field, std::size_t column) {
  if (fault == FieldFault::BadDigits) {
    AddFlag(rows, flags, kFlagBadDigits, kBadDigitsFlagText, field.name);
  } else {
    AddFlag(rows, flags, kFlagBadDate, kBadDateFlagText, field.name);
  }
  flags.columns |= std::uint64_t{1} << column;
}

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
    AddFlag(rows_, flags_, kFlagErased, kErasedFlagText, {});
    flags_.columns = columns;
  }
  // The row's record is the partial last one.
  void FlagCut() { AddFlag(rows_, flags_, kFlagCut, kCutFlagText, {}); }
  // A fault the row walk found in the field of the given column, judged before the row's cells.
  void FlagField(FieldFault fault, const FieldSpec& field, std::size_t column) {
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
  VESK_HOT_INLINE void DecodeField(const FieldSpec& field, const std::uint8_t* record, std::size_t available) {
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

// Bits 0 to count - 1: every column of a row.
std::uint64_t FirstColumns(std::size_t count) {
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
      const FieldSpec& field = layout.fields[column];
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
    const FieldSpec* field;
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

// Appends the rows of the records that start in [begin, end) (multiples of the record size).
void AppendRecordRows(const RecordLayout& layout, ByteSpan bytes, std::size_t begin, std::size_t end,
                      const DateFilter* filter, TextConversion& text, RowTable& rows) {
  const std::size_t recordSize = layout.recordSize;
  const FieldSpec* key = filter != nullptr ? layout.dateKey : nullptr;
  const DigitWords digitWords(layout);
  RowFlagsSoFar flags;
  RowBuilder writer(rows, MaxRowBytes(layout.fields), text, flags);
  for (std::size_t at = begin; at < end; at += recordSize) {
    const std::uint8_t* record = bytes.data() + at;
    const std::size_t available = std::min(recordSize, bytes.size() - at);
    if (key != nullptr) {
      char digits[14];
      std::size_t keyLength = 0;
      if (FitsIn(key->offset, key->length, available)) keyLength = WriteHexDigits(record + key->offset, digits);
      if (!PassesDateFilter(std::string_view(digits, keyLength), *filter)) continue;
    }
    writer.StartRow(at);
    if (IsErasedSlot(record, available)) {
      writer.FlagErased(FirstColumns(layout.fields.size()));
      for (const auto& field : layout.fields) writer.DecodeField<Judging::Off>(field, record, available);
    } else if (available == recordSize && digitWords.AllDecimal(record)) {
      // No field can have bad digits and only dates are left: the usual record, judged in a few steps.
      for (const auto& date : digitWords.dates()) {
        if (!IsRealDateTimeOfDigits(record + date.field->offset)) writer.FlagField(FieldFault::BadDate, *date.field, date.column);
      }
      for (const auto& field : layout.fields) writer.DecodeField<Judging::Off>(field, record, available);
    } else {
      if (available < recordSize) writer.FlagCut();
      for (const auto& field : layout.fields) writer.DecodeField<Judging::On>(field, record, available);
    }
    writer.EndRow();
  }
}

std::string PartialRecordNotice(std::size_t size, std::size_t recordSize) {
  if (size == 0) return "文件长度 0 字节：文件中没有记录。";
  const std::size_t tail = size % recordSize;
  if (tail == 0) return {};
  return "文件长度 " + std::to_string(size) + " 字节，不是记录长度 " + std::to_string(recordSize) +
         " 字节的整数倍：最后一条记录只有 " + std::to_string(tail) + " 字节，文件中没有的字段显示为空。";
}

void AppendFieldRows(const FieldTable& table, ByteSpan bytes, TextConversion& text, RowTable& rows) {
  const bool withHeadings = !table.groups.empty();
  RowFlagsSoFar flags;
  RowBuilder writer(rows, kMaxNonTextCellBytes, text, flags);
  // Every row is one field; an erased file flags each row's value, which is its last column.
  const bool erased = IsErasedSlot(bytes.data(), std::min(bytes.size(), table.recordSize));
  const std::uint64_t valueColumn = std::uint64_t{1} << (withHeadings ? 2 : 1);
  auto group = table.groups.begin();
  std::string_view heading;
  for (const auto& field : table.fields) {
    if (group != table.groups.end() && group->firstField == field.name) heading = (group++)->heading;
    writer.StartRow(field.offset);
    if (erased) writer.FlagErased(valueColumn);
    if (withHeadings) writer.AddText(heading);
    writer.AddText(field.name);
    if (erased) {
      writer.DecodeField<Judging::Off>(field, bytes.data(), bytes.size());
    } else {
      writer.DecodeField<Judging::On>(field, bytes.data(), bytes.size());
    }
    writer.EndRow();
  }
}

}  // namespace

DecodeResult DecodeRecords(const RecordLayout& layout, ByteSpan bytes, const DateFilter* filter) {
  DecodeResult result{RowTable(layout.fields.size()), {}};
  const std::size_t size = bytes.size();
  const std::size_t records = (size + layout.recordSize - 1) / layout.recordSize;
  // The last row's room reaches past the typical rows' text: reserved too, so that no row copies
  // the whole table to grow it.
  result.rows.Reserve(records, records * TypicalRowBytes(layout.fields) + MaxRowBytes(layout.fields));
  TextConversion text;
  AppendRecordRows(layout, bytes, 0, size, filter, text, result.rows);
  result.notice = PartialRecordNotice(size, layout.recordSize);
  return result;
}

std::string DecodeRecordsInBatches(const RecordLayout& layout, ByteSpan bytes, const DateFilter* filter,
                                   std::size_t batchRecords, const RowBatchHandler& onBatch) {
  const std::size_t size = bytes.size();
  const std::size_t perBatch = std::max<std::size_t>(batchRecords, 1);
  const std::size_t step = perBatch * layout.recordSize;
  RowTable batch(layout.fields.size());
  batch.Reserve(perBatch, perBatch * TypicalRowBytes(layout.fields) + MaxRowBytes(layout.fields));
  TextConversion text;
  for (std::size_t begin = 0; begin < size; begin += step) {
    batch.Clear();
    AppendRecordRows(layout, bytes, begin, std::min(size, begin + step), filter, text, batch);
    if (!batch.empty()) onBatch(batch);
  }
  return PartialRecordNotice(size, layout.recordSize);
}

DecodeResult DecodeFieldTable(const FieldTable& table, ByteSpan bytes) {
  DecodeResult result{RowTable(table.groups.empty() ? 2 : 3), {}};
  result.rows.Reserve(table.fields.size(), table.fields.size() * 48);
  TextConversion text;
  AppendFieldRows(table, bytes, text, result.rows);
  if (bytes.size() < table.recordSize) {
    result.notice = "文件长度 " + std::to_string(bytes.size()) + " 字节，不足一条记录的 " +
                    std::to_string(table.recordSize) + " 字节：文件中没有的字段显示为空。";
  }
  return result;
}

}  // namespace vesk
