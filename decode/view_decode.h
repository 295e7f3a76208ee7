#pragma once
// From a file's bytes to the rows a view shows. Both the viewer and the command line decode
// through here, so they cannot disagree.
#include <functional>
#include <string>

#include "bytes.h"
#include "date_filter.h"
#include "field_table.h"
#include "record_layout.h"
#include "row_table.h"

namespace vesk {

struct DecodeResult {
  // The rows, each with its flags (row_flags.h).
  RowTable rows;
  // For the user when the file did not hold what its layout expects (a short one-record file, a
  // last record cut off, a history without any record), saying how many bytes there were and how
  // many were expected. Empty otherwise.
  std::string notice;
};

// One row per record started below the file's end (every multiple of the record size), in file
// order; with a filter and a layout with a date key, only the records whose key passes it. Fields
// not wholly inside the file's bytes give empty cells, and a key not wholly inside them is empty,
// so no filter shows it.
DecodeResult DecodeRecords(const RecordLayout& layout, ByteSpan bytes, const DateFilter* filter);

// The same rows as DecodeRecords, handed to onBatch at most batchRecords records at a time in one
// reused table, so a caller that streams them out never holds a whole file's rows (a max-size file
// decodes to some 5 MB of text and cell ends). Each batch carries its rows' flags. Returns the
// notice DecodeRecords would give.
using RowBatchHandler = std::function<void(const RowTable& batch)>;
std::string DecodeRecordsInBatches(const RecordLayout& layout, ByteSpan bytes, const DateFilter* filter,
                                   std::size_t batchRecords, const RowBatchHandler& onBatch);

// One row per table field, always all of them: [heading,] name, value, with the heading column
// when the table has groups. A field not wholly inside the file's bytes gives an empty value,
// never a made-up 0.
DecodeResult DecodeFieldTable(const FieldTable& table, ByteSpan bytes);

}  // namespace vesk
