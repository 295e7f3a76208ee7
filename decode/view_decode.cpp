#include "view_decode.h"

#include <algorithm>
#include <string_view>

#include "codepage.h"
#include "decoders.h"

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
// it is copied into its row. Kept outside RowWriter: a writer whose address is handed to no call
// keeps its place in the text in registers.
struct TextConversion {
  Cp936Decoder decoder;
  std::string utf8;
};

// Writes rows straight into a table's text, which is cut back to what was written when the writer
// goes: a call into the string per cell cost more than the decoding itself. Both kinds of file
// make their cells here, so a field gives the same cell in every view.
class RowWriter {
 public:
  // rowRoom: the most a row's cells other than texts take (MaxRowBytes); each row starts with that
  // much room made, and each text makes room for itself.
  RowWriter(RowTable& rows, std::size_t rowRoom, TextConversion& text)
      : rows_(rows), out_(rows.text()), written_(out_.size()), rowRoom_(rowRoom), text_(text) {}
  ~RowWriter() { out_.resize(written_); }
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  void StartRow(std::size_t sourceOffset) {
    rows_.StartRow(sourceOffset);
    base_ = Room(out_, written_ + rowRoom_);
  }

  // A cell that is not read from the file: a field's name, a group's heading.
  void AddText(std::string_view cell) {
    Copy(cell);
    rows_.EndCellAt(written_);
  }

  // One field's bytes to its cell text. `record` holds the first `available` bytes of the field's
  // record: a field wholly inside them gives its text, any other an empty cell.
  void DecodeField(const FieldSpec& field, const std::uint8_t* record, std::size_t available) {
    if (FitsIn(field.offset, field.length, available)) {
      const std::uint8_t* bytes = record + field.offset;
      if (field.encoding != CellEncoding::Text) {
        written_ = static_cast<std::size_t>(PutNonTextCell(base_ + written_, field.encoding, bytes, field.length) - base_);
      } else {
        text_.utf8.clear();
        AppendCell(text_.utf8, field.encoding, bytes, field.length, text_.decoder);
        Copy(text_.utf8);
      }
    }
    rows_.EndCellAt(written_);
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
};

// Appends the rows of the records that start in [begin, end) (multiples of the record size).
void AppendRecordRows(const RecordLayout& layout, ByteSpan bytes, std::size_t begin, std::size_t end,
                      const DateFilter* filter, TextConversion& text, RowTable& rows) {
  const std::size_t recordSize = layout.recordSize;
  const FieldSpec* key = filter != nullptr ? layout.dateKey : nullptr;
  RowWriter writer(rows, MaxRowBytes(layout.fields), text);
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
    for (const auto& field : layout.fields) writer.DecodeField(field, record, available);
  }
}

std::string PartialRecordNotice(std::size_t size, std::size_t recordSize) {
  const std::size_t tail = size % recordSize;
  if (tail == 0) return {};
  return "文件长度 " + std::to_string(size) + " 字节，不是记录长度 " + std::to_string(recordSize) +
         " 字节的整数倍：最后一条记录只有 " + std::to_string(tail) + " 字节，文件中没有的字段显示为空。";
}

void AppendFieldRows(const FieldTable& table, ByteSpan bytes, TextConversion& text, RowTable& rows) {
  const bool withHeadings = !table.groups.empty();
  RowWriter writer(rows, kMaxNonTextCellBytes, text);
  auto group = table.groups.begin();
  std::string_view heading;
  for (const auto& field : table.fields) {
    if (group != table.groups.end() && group->firstField == field.name) heading = (group++)->heading;
    writer.StartRow(field.offset);
    if (withHeadings) writer.AddText(heading);
    writer.AddText(field.name);
    writer.DecodeField(field, bytes.data(), bytes.size());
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
