#include "view_kinds.h"

#include "calculator_info_layout.h"
#include "config_layout.h"
#include "debug_layout.h"
#include "fault_layout.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"

namespace vesk {
namespace {

// History views centre every column; the column titles are the board's field names.
template <std::size_t N>
constexpr std::array<ColumnSpec, N> CentredColumns(const std::array<RecordField, N>& fields) {
  std::array<ColumnSpec, N> columns{};
  for (std::size_t i = 0; i < N; ++i) columns[i] = {fields[i].title, fields[i].width, Align::Center};
  return columns;
}

constexpr auto kTransactionViewColumns = CentredColumns(TransactionColumns);
constexpr auto kFaultViewColumns = CentredColumns(FaultColumns);
constexpr auto kDebugViewColumns = CentredColumns(DebugColumns);
constexpr std::array<ColumnSpec, 3> kConfigViewColumns{{
    {"类型", 250, Align::Left}, {"字段", 400, Align::Left}, {"数值", 150, Align::Left}}};
constexpr std::array<ColumnSpec, 2> kNameValueColumns{{{"字段", 400, Align::Left}, {"数值", 150, Align::Left}}};

constexpr std::array<ViewDescriptor, static_cast<std::size_t>(ViewKind::Count)> kViews{{
    {ViewKind::Offline, "offline", "./standalone_trans_", "离线交易", true, kTransactionViewColumns,
     &TransactionRecord, {}, false},
    {ViewKind::Transactions, "trans", "./trans_record_", "交易记录", true, kTransactionViewColumns,
     &TransactionRecord, {}, false},
    {ViewKind::Faults, "error", "./err_record_", "故障记录", true, kFaultViewColumns, &FaultRecord, {}, false},
    {ViewKind::Config, "config", "./config_", "配置数据", false, kConfigViewColumns, nullptr, ConfigFields, true},
    {ViewKind::Totalizer, "total", "./total_", "总累数据", false, kNameValueColumns, nullptr, TotalizerFields,
     false},
    {ViewKind::CalculatorInfo, "info", "./calcu_info_", "计量板信息", false, kNameValueColumns, nullptr,
     CalculatorInfoFields, false},
    {ViewKind::Debug, "debug", "./debug_", "调试记录", true, kDebugViewColumns, &DebugRecord, {}, false},
}};

}  // namespace

std::size_t ViewDescriptor::recordSize() const {
  return records != nullptr ? records->recordSize : TableSize(fields);
}

std::span<const ViewDescriptor> AllViews() { return kViews; }

const ViewDescriptor& Describe(ViewKind kind) { return kViews[static_cast<std::size_t>(kind)]; }

const ViewDescriptor* FindView(std::string_view cliName) {
  for (const auto& view : kViews) {
    if (view.cliName == cliName) return &view;
  }
  return nullptr;
}

DecodeResult DecodeView(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter) {
  if (view.records != nullptr) return DecodeRecords(*view.records, bytes, view.hasDateFilter ? filter : nullptr);
  return DecodeFieldTable(view.fields, bytes, view.showsCategory);
}

std::string DecodeViewInBatches(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter,
                                std::size_t batchRows, const RowBatchHandler& onBatch) {
  if (view.records != nullptr) {
    return DecodeRecordsInBatches(*view.records, bytes, view.hasDateFilter ? filter : nullptr, batchRows, onBatch);
  }
  DecodeResult whole = DecodeFieldTable(view.fields, bytes, view.showsCategory);
  if (!whole.rows.empty()) onBatch(whole.rows);
  return std::move(whole.notice);
}

}  // namespace vesk
