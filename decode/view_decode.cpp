#include "view_decode.h"

#include <algorithm>
#include <optional>

#include "codepage.h"
#include "decoders.h"

namespace vesk {
namespace {

bool FitsIn(std::size_t offset, std::size_t length, std::size_t available) {
  return offset + length <= available;
}

std::optional<CellEncoding> EncodingOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::ScaledBcd: return CellEncoding::ScaledBcd;
    case FieldKind::PackedBcd: return CellEncoding::PackedBcd;
    case FieldKind::Text: return CellEncoding::Text;
    case FieldKind::LittleEndian: return CellEncoding::LittleEndian;
  }
  return std::nullopt;  // codes the board does not use show nothing
}

// Room for a typical row of each layout, so the text buffer grows once per file, not per row.
std::size_t TypicalRowBytes(const RecordLayout& layout) {
  std::size_t bytes = 0;
  for (const auto& field : layout.fields) bytes += field.encoding == CellEncoding::DateTime ? 19 : field.length + 2u;
  return bytes;
}

}  // namespace

namespace {

// The most text one row of the layout can take, its text fields aside (each is made room for as
// it is converted).
std::size_t MaxRowBytes(const RecordLayout& layout) {
  std::size_t bytes = 0;
  for (const auto& field : layout.fields) {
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

// Appends the rows of the records that start in [begin, end) (multiples of the record size). Rows
// are written straight into the table's text, which is cut back to what was written at the end:
// a call into the string per cell cost more than the decoding itself.
void AppendRecordRows(const RecordLayout& layout, ByteSpan bytes, std::size_t begin, std::size_t end,
                      const DateFilter* filter, Cp936Decoder& text, RowTable& rows) {
  const std::size_t size = bytes.size();
  const std::size_t recordSize = layout.recordSize;
  const std::size_t rowRoom = MaxRowBytes(layout);
  const RecordField& keyField = layout.fields[layout.keyField];
  std::string& out = rows.text();
  std::size_t written = out.size();
  std::string converted;  // a text field in UTF-8, before it is copied into its row
  for (std::size_t at = begin; at < end; at += recordSize) {
    const std::uint8_t* record = bytes.data() + at;
    const std::size_t available = std::min(recordSize, size - at);
    if (filter != nullptr) {
      char digits[14];
      std::size_t keyLength = 0;
      if (FitsIn(keyField.offset, keyField.length, available)) keyLength = WriteHexDigits(record + keyField.offset, digits);
      if (!PassesDateFilter(std::string_view(digits, keyLength), *filter)) continue;
    }
    rows.StartRow(at);
    char* base = Room(out, written + rowRoom);
    for (const auto& field : layout.fields) {
      if (FitsIn(field.offset, field.length, available)) {
        const std::uint8_t* bytesOfField = record + field.offset;
        if (field.encoding != CellEncoding::Text) {
          written = static_cast<std::size_t>(PutNonTextCell(base + written, field.encoding, bytesOfField, field.length) - base);
        } else {
          // Converted text may be longer than its bytes: room for the rest of the row after it.
          converted.clear();
          AppendCell(converted, field.encoding, bytesOfField, field.length, text);
          base = Room(out, written + converted.size() + rowRoom);
          std::copy(converted.begin(), converted.end(), base + written);
          written += converted.size();
        }
      }
      rows.EndCellAt(written);
    }
  }
  out.resize(written);
}

std::string PartialRecordNotice(std::size_t size, std::size_t recordSize) {
  const std::size_t tail = size % recordSize;
  if (tail == 0) return {};
  return "文件长度 " + std::to_string(size) + " 字节，不是记录长度 " + std::to_string(recordSize) +
         " 字节的整数倍：最后一条记录只有 " + std::to_string(tail) + " 字节，文件中没有的字段显示为空。";
}

}  // namespace

DecodeResult DecodeRecords(const RecordLayout& layout, ByteSpan bytes, const DateFilter* filter) {
  DecodeResult result{RowTable(layout.fields.size()), {}};
  const std::size_t size = bytes.size();
  const std::size_t records = (size + layout.recordSize - 1) / layout.recordSize;
  // The last row's room reaches past the typical rows' text: reserved too, so that no row copies
  // the whole table to grow it.
  result.rows.Reserve(records, records * TypicalRowBytes(layout) + MaxRowBytes(layout));
  Cp936Decoder text;
  AppendRecordRows(layout, bytes, 0, size, filter, text, result.rows);
  result.notice = PartialRecordNotice(size, layout.recordSize);
  return result;
}

std::string DecodeRecordsInBatches(const RecordLayout& layout, ByteSpan bytes, const DateFilter* filter,
                                   std::size_t batchRecords, const RowBatchHandler& onBatch) {
  const std::size_t size = bytes.size();
  const std::size_t step = std::max<std::size_t>(batchRecords, 1) * layout.recordSize;
  RowTable batch(layout.fields.size());
  batch.Reserve(std::max<std::size_t>(batchRecords, 1),
                std::max<std::size_t>(batchRecords, 1) * TypicalRowBytes(layout) + MaxRowBytes(layout));
  Cp936Decoder text;
  for (std::size_t begin = 0; begin < size; begin += step) {
    batch.Clear();
    AppendRecordRows(layout, bytes, begin, std::min(size, begin + step), filter, text, batch);
    if (!batch.empty()) onBatch(batch);
  }
  return PartialRecordNotice(size, layout.recordSize);
}

DecodeResult DecodeFieldTable(std::span<const FieldSpec> table, ByteSpan bytes, bool withCategory) {
  DecodeResult result{RowTable(withCategory ? 3 : 2), {}};
  result.rows.Reserve(table.size(), table.size() * 48);
  Cp936Decoder text;
  std::size_t offset = 0;
  for (const auto& field : table) {
    const auto length = static_cast<std::size_t>(std::max(field.length, 0));
    result.rows.StartRow(offset);
    if (withCategory) result.rows.AddCell(field.category);
    result.rows.AddCell(field.name);
    const auto encoding = EncodingOf(field.kind);
    if (encoding && FitsIn(offset, length, bytes.size())) {
      AppendCell(result.rows.text(), *encoding, bytes.data() + offset, length, text);
    }
    result.rows.EndCell();
    offset += length;
  }
  if (bytes.size() < offset) {
    result.notice = "文件长度 " + std::to_string(bytes.size()) + " 字节，不足一条记录的 " + std::to_string(offset) +
                    " 字节：文件中没有的字段显示为空。";
  }
  return result;
}

}  // namespace vesk
