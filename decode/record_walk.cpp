// The history walk: a row per record that starts below the file's end, a cell per field, the
// date filter on the layout's key.
#include <algorithm>
#include <string>
#include <string_view>

#include "decoders.h"
#include "digit_words.h"
#include "row_builder.h"
#include "view_decode.h"

namespace vesk {
namespace {

using namespace row_building;

// Appends the rows of the records that start in [begin, end) (multiples of the record size).
void AppendRecordRows(const RecordLayout& layout, ByteSpan bytes, std::size_t begin, std::size_t end,
                      const DateFilter* filter, TextConversion& text, RowTable& rows) {
  const std::size_t recordSize = layout.recordSize;
  const FieldDef* key = filter != nullptr ? layout.dateKey : nullptr;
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

}  // namespace vesk
