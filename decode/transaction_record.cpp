/*
 * Turns one transaction record into cells and a key, through the same DecodeRecords that serves
 * whole files.
 */
#include "decoders.h"
#include "transaction_layout.h"
#include "view_decode.h"

namespace vesk {

TransactionRow DecodeTransactionRecord(const std::uint8_t* record) {
  // Without a filter the record always yields row 0; `record` must have kTransactionRecordSize
  // readable bytes.
  const DecodeResult decoded = DecodeRecords(TransactionRecord, ByteSpan(record, kTransactionRecordSize), nullptr);
  TransactionRow row;
  for (std::size_t column = 0; column < row.cells.size(); ++column) row.cells[column] = decoded.rows.cell(0, column);
  row.key = FormatHexDigits(record + TransactionColumns[kTransactionEndDateTimeColumn].offset);
  return row;
}

}  // namespace vesk
