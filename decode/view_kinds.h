#pragma once
// One descriptor per kind of log file: everything a view or the command line needs to know about
// it — its file prefix, heading, columns, whether it has the date filter, and how it decodes.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "bytes.h"
#include "date_filter.h"
#include "field_table.h"
#include "record_layout.h"
#include "view_decode.h"

namespace vesk {

// In the order of the main window's buttons.
enum class ViewKind { Offline, Transactions, Faults, Config, Totalizer, CalculatorInfo, Debug, Count };

enum class Align { Left, Center, Right };

struct ColumnSpec {
  std::string_view title;
  int width;  // pixels
  Align align;
};

struct ViewDescriptor {
  ViewKind kind;
  std::string_view cliName;  // "trans"
  std::string_view prefix;   // "./trans_record_"
  std::string_view heading;  // "交易记录"
  bool hasDateFilter;
  std::span<const ColumnSpec> columns;
  // Exactly one of the two: a history file of records, or a one-record file of fields.
  const RecordLayout* records;
  std::span<const FieldSpec> fields;
  bool showsCategory;  // field views only: the category column comes first

  // The size of one record (history files) or of the whole record (one-record files).
  std::size_t recordSize() const;
};

std::span<const ViewDescriptor> AllViews();
const ViewDescriptor& Describe(ViewKind kind);
// nullptr when no view has that name.
const ViewDescriptor* FindView(std::string_view cliName);

// The rows the view shows for a file's bytes; the filter applies only to views with a date filter
// and is ignored by the others.
DecodeResult DecodeView(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter);

// The rows of DecodeView in batches of at most batchRows (a one-record file's rows come as one
// batch). Returns DecodeView's notice.
std::string DecodeViewInBatches(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter,
                                std::size_t batchRows, const RowBatchHandler& onBatch);

}  // namespace vesk
