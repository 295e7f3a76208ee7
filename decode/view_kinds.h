#pragma once
// One descriptor per kind of log file: everything the views, the command line, the export and the
// workbook need to know about it — its file prefix, heading, column titles and widths, and its
// layout, from which follow the date filter, the fields of the view, the field each cell shows and
// what type of value that cell holds. Nobody works these out from the layout by hand.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <variant>

#include "bytes.h"
#include "calculator_info_layout.h"
#include "column_widths.h"
#include "config_layout.h"
#include "date_filter.h"
#include "debug_layout.h"
#include "fault_layout.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"
#include "value_type.h"
#include "view_decode.h"

namespace vesk {

// In the order of the main window's buttons.
enum class ViewKind { Offline, Transactions, Faults, Config, Totalizer, CalculatorInfo, Debug, Count };

// What a view shows: a history file (a row per record, a column per field) or a one-record file
// (a row per field: [heading,] name, value).
using ViewLayout = std::variant<const RecordLayout*, const FieldTable*>;

struct ViewDescriptor {
  ViewKind kind;
  std::string_view cliName;  // "trans"
  std::string_view prefix;   // "./trans_record_"
  std::string_view heading;  // "交易记录"
  std::span<const std::string_view> columnTitles;
  ViewLayout layout;
  ColumnWidths widths;  // how the viewer draws the columns; the workbook sizes its columns alike
  // The columns' names in data files a program reads (the export's files and the loaders'
  // views): stable English names, where the titles a reader sees are Chinese; empty when the
  // titles are those names already (a history's field names). dataTitles() picks.
  std::span<const std::string_view> dataColumnNames = {};

  constexpr std::span<const std::string_view> dataTitles() const {
    return dataColumnNames.empty() ? columnTitles : dataColumnNames;
  }

  // The history's layout, or nullptr for a one-record file.
  constexpr const RecordLayout* history() const {
    const auto* found = std::get_if<const RecordLayout*>(&layout);
    return found != nullptr ? *found : nullptr;
  }
  // The one-record file's table, or nullptr for a history.
  constexpr const FieldTable* fieldTable() const {
    const auto* found = std::get_if<const FieldTable*>(&layout);
    return found != nullptr ? *found : nullptr;
  }
  // True for a history: each row is a record and each column a field.
  constexpr bool rowPerRecord() const { return std::holds_alternative<const RecordLayout*>(layout); }

  constexpr bool hasDateFilter() const { return rowPerRecord() && history()->dateKey != nullptr; }
  // The size of one record (history files) or of the whole record (one-record files).
  constexpr std::size_t recordSize() const {
    return rowPerRecord() ? history()->recordSize : fieldTable()->recordSize;
  }
  // Every field of the view's layout, in layout order.
  constexpr std::span<const FieldDef> fields() const {
    return rowPerRecord() ? history()->fields : fieldTable()->fields;
  }
  // The column of a one-record file's values; a history has none.
  constexpr std::size_t valueColumn() const { return columnTitles.size() - 1; }

  // The field every cell of the column shows (a history's column), or nullptr when that depends
  // on the row (a one-record file's values) or the column shows no field's bytes.
  constexpr const FieldDef* columnField(std::size_t column) const {
    return rowPerRecord() && column < fields().size() ? &fields()[column] : nullptr;
  }
  // The field whose bytes the cell at (row, column) shows, nullptr for a one-record file's
  // heading and name cells. A row counts from the file's first.
  constexpr const FieldDef* cellField(std::size_t row, std::size_t column) const {
    if (rowPerRecord()) return columnField(column);
    return column == valueColumn() && row < fields().size() ? &fields()[row] : nullptr;
  }
  // The cell of `row`'s record that shows field `field` (an index into fields()): a history's
  // row has a cell per field, a one-record file a row per field with the value last.
  struct Cell {
    std::size_t row;
    std::size_t column;
  };
  constexpr Cell cellOfField(std::size_t row, std::size_t field) const {
    return rowPerRecord() ? Cell{row, field} : Cell{field, valueColumn()};
  }
  // What the cell holds as a value when it is not flagged: its field's ValueTypeOf, text for a
  // cell that shows no field.
  constexpr ValueType cellType(std::size_t row, std::size_t column) const {
    const FieldDef* field = cellField(row, column);
    return field != nullptr ? ValueTypeOf(field->encoding) : ValueType::Text;
  }
};

namespace view_columns {

// A history's column titles are its fields' names.
template <std::size_t N>
constexpr std::array<std::string_view, N> NamesOf(const std::array<FieldDef, N>& fields) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = fields[i].name;
  return names;
}

inline constexpr auto kTransaction = NamesOf(kTransactionFields);
inline constexpr auto kFault = NamesOf(kFaultFields);
inline constexpr auto kDebug = NamesOf(kDebugFields);
inline constexpr std::array<std::string_view, 3> kGroupedFields{"类型", "字段", "数值"};
inline constexpr std::array<std::string_view, 2> kFields{"字段", "数值"};
// The same columns in data files: heading (the configuration's group), name, value.
inline constexpr std::array<std::string_view, 3> kGroupedFieldNames{"group", "field", "value"};
inline constexpr std::array<std::string_view, 2> kFieldNames{"field", "value"};

}  // namespace view_columns

inline constexpr std::array<ViewDescriptor, static_cast<std::size_t>(ViewKind::Count)> kViews{{
    {ViewKind::Offline, "offline", "./standalone_trans_", "离线交易", view_columns::kTransaction,
     &kTransactionLayout, {Align::Center, column_widths::kTransaction}},
    {ViewKind::Transactions, "trans", "./trans_record_", "交易记录", view_columns::kTransaction,
     &kTransactionLayout, {Align::Center, column_widths::kTransaction}},
    {ViewKind::Faults, "error", "./err_record_", "故障记录", view_columns::kFault, &kFaultLayout,
     {Align::Center, column_widths::kFault}},
    {ViewKind::Config, "config", "./config_", "配置数据", view_columns::kGroupedFields, &kConfigLayout,
     {Align::Left, column_widths::kGroupedFields}, view_columns::kGroupedFieldNames},
    {ViewKind::Totalizer, "total", "./total_", "总累数据", view_columns::kFields, &kTotalizerLayout,
     {Align::Left, column_widths::kFields}, view_columns::kFieldNames},
    {ViewKind::CalculatorInfo, "info", "./calcu_info_", "计量板信息", view_columns::kFields,
     &kCalculatorInfoLayout, {Align::Left, column_widths::kFields}, view_columns::kFieldNames},
    {ViewKind::Debug, "debug", "./debug_", "调试记录", view_columns::kDebug, &kDebugLayout,
     {Align::Center, column_widths::kDebug}},
}};

// Each descriptor sits at its kind's index, has a layout, one column per cell its rows give (a
// field's for a history, [heading,] name and value for a one-record file) and a width for each
// column and no more.
static_assert([] {
  for (std::size_t i = 0; i < kViews.size(); ++i) {
    const ViewDescriptor& view = kViews[i];
    if (static_cast<std::size_t>(view.kind) != i) return false;
    if (view.rowPerRecord() ? view.history() == nullptr : view.fieldTable() == nullptr) return false;
    const std::size_t cells =
        view.rowPerRecord() ? view.fields().size() : view.fieldTable()->groups.empty() ? 2 : 3;
    if (view.columnTitles.size() != cells || view.widths.pixels.size() != cells) return false;
    if (view.dataTitles().size() != cells) return false;
    // A data file's column names are plain ASCII: what every loader takes unquoted.
    for (const std::string_view name : view.dataTitles()) {
      for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
      }
    }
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
