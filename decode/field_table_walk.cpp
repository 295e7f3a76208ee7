// The one-record walk: a row per field of the record at the file's start, [heading,] name, value.
#include <algorithm>
#include <string>
#include <string_view>

#include "row_builder.h"
#include "view_decode.h"

namespace vesk {
namespace {

using namespace row_building;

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
