#pragma once
// One descriptor per kind of log file: everything the views and the command line need to know
// about it — its file prefix, heading, column titles and layout. Whether a view has the date
// filter follows from its layout. How wide and how aligned a column is drawn is the views' matter
// (views/column_widths.h).
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "bytes.h"
#include "calculator_info_layout.h"
#include "config_layout.h"
#include "date_filter.h"
#include "debug_layout.h"
#include "fault_layout.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"
#include "view_decode.h"

namespace vesk {

// In the order of the main window's buttons.
enum class ViewKind { Offline, Transactions, Faults, Config, Totalizer, CalculatorInfo, Debug, Count };

struct ViewDescriptor {
  ViewKind kind;
  std::string_view cliName;  // "trans"
  std::string_view prefix;   // "./trans_record_"
  std::string_view heading;  // "交易记录"
  std::span<const std::string_view> columnTitles;
  // Exactly one of the two: a history file (a row per record) or a one-record file (a row per field).
  const RecordLayout* records;
  const FieldTable* table;

  constexpr bool hasDateFilter() const { return records != nullptr && records->dateKey != nullptr; }
  // The size of one record (history files) or of the whole record (one-record files).
  constexpr std::size_t recordSize() const { return records != nullptr ? records->recordSize : table->recordSize; }
};

namespace view_columns {

// A history's column titles are its fields' names.
template <std::size_t N>
constexpr std::array<std::string_view, N> NamesOf(const std::array<FieldSpec, N>& fields) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = fields[i].name;
  return names;
}

inline constexpr auto kTransaction = NamesOf(TransactionColumns);
inline constexpr auto kFault = NamesOf(FaultColumns);
inline constexpr auto kDebug = NamesOf(DebugColumns);
inline constexpr std::array<std::string_view, 3> kGroupedFields{"类型", "字段", "数值"};
inline constexpr std::array<std::string_view, 2> kFields{"字段", "数值"};

}  // namespace view_columns

inline constexpr std::array<ViewDescriptor, static_cast<std::size_t>(ViewKind::Count)> kViews{{
    {ViewKind::Offline, "offline", "./standalone_trans_", "离线交易", view_columns::kTransaction, &TransactionRecord,
     nullptr},
    {ViewKind::Transactions, "trans", "./trans_record_", "交易记录", view_columns::kTransaction, &TransactionRecord,
     nullptr},
    {ViewKind::Faults, "error", "./err_record_", "故障记录", view_columns::kFault, &FaultRecord, nullptr},
    {ViewKind::Config, "config", "./config_", "配置数据", view_columns::kGroupedFields, nullptr, &ConfigRecord},
    {ViewKind::Totalizer, "total", "./total_", "总累数据", view_columns::kFields, nullptr, &TotalizerRecord},
    {ViewKind::CalculatorInfo, "info", "./calcu_info_", "计量板信息", view_columns::kFields, nullptr,
     &CalculatorInfoRecord},
    {ViewKind::Debug, "debug", "./debug_", "调试记录", view_columns::kDebug, &DebugRecord, nullptr},
}};

// Each descriptor sits at its kind's index and has one column per cell its rows give: a field's
// for a history, [heading,] name and value for a one-record file.
static_assert([] {
  for (std::size_t i = 0; i < kViews.size(); ++i) {
    const ViewDescriptor& view = kViews[i];
    if (static_cast<std::size_t>(view.kind) != i || (view.records == nullptr) == (view.table == nullptr)) return false;
    const std::size_t cells = view.records != nullptr ? view.records->fields.size() : view.table->groups.empty() ? 2 : 3;
    if (view.columnTitles.size() != cells) return false;
  }
  return true;
}());

constexpr std::span<const ViewDescriptor> AllViews() { return kViews; }
constexpr const ViewDescriptor& Describe(ViewKind kind) { return kViews[static_cast<std::size_t>(kind)]; }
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
