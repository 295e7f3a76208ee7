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

DecodeResult DecodeRecords(const RecordLayout& layout, ByteSpan bytes, const DateFilter* filter) {
  DecodeResult result{RowTable(layout.fields.size()), {}};
  const std::size_t size = bytes.size();
  const std::size_t recordSize = layout.recordSize;
  const std::size_t records = (size + recordSize - 1) / recordSize;
  result.rows.Reserve(records, records * TypicalRowBytes(layout));

  const RecordField& keyField = layout.fields[layout.keyField];
  Cp936Decoder text;
  for (std::size_t at = 0; at < size; at += recordSize) {
    const std::uint8_t* record = bytes.data() + at;
    const std::size_t available = std::min(recordSize, size - at);
    if (filter != nullptr) {
      char digits[14];
      std::size_t keyLength = 0;
      if (FitsIn(keyField.offset, keyField.length, available)) keyLength = WriteHexDigits(record + keyField.offset, digits);
      if (!PassesDateFilter(std::string_view(digits, keyLength), *filter)) continue;
    }
    result.rows.StartRow(at);
    for (const auto& field : layout.fields) {
      if (FitsIn(field.offset, field.length, available)) {
        AppendCell(result.rows.text(), field.encoding, record + field.offset, field.length, text);
      }
      result.rows.EndCell();
    }
  }

  if (const std::size_t tail = size % recordSize; tail != 0) {
    result.notice = "文件长度 " + std::to_string(size) + " 字节，不是记录长度 " + std::to_string(recordSize) +
                    " 字节的整数倍：最后一条记录只有 " + std::to_string(tail) +
                    " 字节，文件中没有的字段显示为空。";
  }
  return result;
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
