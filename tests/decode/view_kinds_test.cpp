// The seven view descriptors (file prefix, heading, date filter, column titles) and the views'
// column widths, as the views and the command line show them.
#include <gtest/gtest.h>

#include <vector>

#include "view_kinds.h"

namespace vesk {
namespace {

// Checks the view descriptors against literal tables, then checks how fields map to cells. The
// first test walks its table and AllViews() with one index, so the order of both matters. The
// second takes its expectations from each descriptor's own field list, going from field to cell
// with cellOfField and back with cellField, cellType and columnField. Two shapes run through it:
// with a row per record a field is a column, otherwise a field is a row and its value sits in the
// value column.
struct Column {
  std::string_view title;
  int width;
};

// One expected descriptor, with recordSize in bytes. The columns stand in display order, and their
// number is also the expected number of titles and widths.
struct ViewCase {
  ViewKind kind;
  std::string_view cliName, prefix, heading;
  bool dateFilter;
  std::size_t recordSize;
  Align align;
  std::vector<Column> columns;
};

// Shared by the Offline and Transactions cases, so both views must show the same 31 columns.
// Position counts: TR_AMOUNT is at index 6, where the last checks of the cell test look for it.
std::vector<Column> TransactionColumnTitles() {
  return {{"CFG_NB_HISTORIC_TRANSACTIONS", 250}, {"CFG_MAX_NB_ZERO_TRANSACTION", 250}, {"TR_GEN_SEQUENCE_NUMBER", 200},
          {"TR_FIP_SEQUENCE_NUMBER", 200},      {"TR_FIP_NUMBER", 200},               {"TR_FUELLING_MODE", 200},
          {"TR_AMOUNT", 200},                   {"TR_VOLUME", 200},                   {"TR_UNIT_PRICE", 200},
          {"TR_LOGICAL_NOZZLE", 200},           {"TR_ERROR_CODE", 200},               {"TR_SECURITY_CHECKSUM", 200},
          {"TR_STATE", 200},                    {"TR_MAX_FLOW", 200},                 {"TR_DELIVERY_MODE", 200},
          {"TR_AVERAGE_FLOW", 200},             {"TR_LOCAL_PRESET_AMOUNT", 200},      {"TR_LOCAL_PRESET_VOLUME", 200},
          {"TR_PRESET_REMOTE_AMOUNT", 200},     {"TR_PRESET_REMOTE_VOLUME", 200},     {"FINAL_PRESET_VOLUME", 200},
          {"FINAL_PRESET_AMOUNT", 200},         {"PRESET_OVERSHOOT_VOLUME", 200},     {"START_DATETIME", 200},
          {"END_DATETIME", 200},                {"TR_PRODUCT_ID", 200},               {"TR_LEAK_VOLUME", 200},
          {"TR_IDLE_VOLUME", 200},              {"TR_PRESET_ORIGIN", 200},            {"TOT_VOLUME", 200},
          {"TOT_AMOUNT", 200}};
}

TEST(ViewKinds, EachViewAsTheBoardToolsShowIt) {
  const std::vector<ViewCase> cases = {
      {ViewKind::Offline, "offline", "./standalone_trans_", "离线交易", true, 130, Align::Center, TransactionColumnTitles()},
      {ViewKind::Transactions, "trans", "./trans_record_", "交易记录", true, 130, Align::Center, TransactionColumnTitles()},
      {ViewKind::Faults, "error", "./err_record_", "故障记录", true, 64, Align::Center,
       {{"ERROR_GEN_SEQUENCE_NUMBER", 250}, {"ERROR_FIP_SEQUENCE_NUMBER", 250}, {"ERROR_FIP_NUMBER", 200},
        {"ERROR_CLASS_ID", 200}, {"MODULE_ID", 200}, {"EVENT_ERR_ID", 200}, {"DETAIL_ID", 200}, {"DATE_TIME", 200},
        {"ERROR_PRODUCT_ID", 200}}},
      {ViewKind::Config, "config", "./config_", "配置数据", false, 139, Align::Left,
       {{"类型", 250}, {"字段", 400}, {"数值", 150}}},
      {ViewKind::Totalizer, "total", "./total_", "总累数据", false, 66, Align::Left, {{"字段", 400}, {"数值", 150}}},
      {ViewKind::CalculatorInfo, "info", "./calcu_info_", "计量板信息", false, 47, Align::Left,
       {{"字段", 400}, {"数值", 150}}},
      {ViewKind::Debug, "debug", "./debug_", "调试记录", true, 130, Align::Center,
       {{"DEBUG_SEQ_NB", 250}, {"FILE_NAME", 400}, {"LINE_NB", 200}, {"UTN", 200}, {"TEXT", 1200},
        {"DATE_TIME", 200}}},
  };
  // Asserted before the loop, which uses positions in cases to index AllViews(); with fewer views
  // it would read past the end.
  ASSERT_EQ(AllViews().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ViewCase& c = cases[i];
    const ViewDescriptor& view = Describe(c.kind);
    // Compares addresses, not contents: Describe, and FindView below, must return the very element
    // held in AllViews().
    EXPECT_EQ(&AllViews()[i], &view) << "views in the order of the main window's buttons";
    EXPECT_EQ(FindView(c.cliName), &view);
    EXPECT_EQ(view.prefix, c.prefix);
    EXPECT_EQ(view.heading, c.heading);
    EXPECT_EQ(view.hasDateFilter(), c.dateFilter) << c.cliName;
    EXPECT_EQ(view.recordSize(), c.recordSize) << c.cliName;
    const ColumnWidths widths = view.widths;
    EXPECT_EQ(widths.align, c.align) << c.cliName;
    // This size and the next are asserted because the column loop indexes titles and widths by the
    // expected list's positions.
    ASSERT_EQ(view.columnTitles.size(), c.columns.size()) << c.cliName;
    ASSERT_EQ(widths.pixels.size(), c.columns.size()) << c.cliName;
    for (std::size_t col = 0; col < c.columns.size(); ++col) {
      EXPECT_EQ(view.columnTitles[col], c.columns[col].title) << c.cliName << " column " << col;
      EXPECT_EQ(widths.pixels[col], c.columns[col].width) << c.cliName << " column " << col;
    }
  }
  // Lookup needs the exact command-line name: "trans" is found, while a longer or empty name gives
  // null and no default view.
  EXPECT_EQ(FindView("transactions"), nullptr);
  EXPECT_EQ(FindView(""), nullptr);
}

// The descriptor's answers about cells: each field's cell shows that field back, by the view's
// shape, and its type is its encoding's; a one-record file's heading and name cells show none.
TEST(ViewDescriptor, EachFieldHasOneCellThatShowsItBack) {
  for (const auto& view : AllViews()) {
    const auto fields = view.fields();
    const std::size_t row = 3;  // a history's fourth record; a one-record file ignores it
    for (std::size_t f = 0; f < fields.size(); ++f) {
      // With f = 6, a history answers row 3 and a one-record view answers row 6, as there the
      // field index picks the row.
      const auto [cellRow, column] = view.cellOfField(row, f);
      EXPECT_EQ(cellRow, view.rowPerRecord() ? row : f) << view.cliName;
      // The pointer must be to the same element of the field list, so a lookup returning an equal
      // copy would fail here.
      EXPECT_EQ(view.cellField(cellRow, column), &fields[f]) << view.cliName << " " << fields[f].name;
      EXPECT_EQ(view.cellType(cellRow, column), ValueTypeOf(fields[f].encoding)) << view.cliName;
      // In a one-record view the value column holds a different field in each row, so no single
      // field can stand for it and the answer is null.
      EXPECT_EQ(view.columnField(column), view.rowPerRecord() ? &fields[f] : nullptr) << view.cliName;
    }
    if (!view.rowPerRecord()) {
      // Covers the columns left of the value, such as type and name in Config but just the name in
      // Totalizer.
      for (std::size_t column = 0; column < view.valueColumn(); ++column) {
        EXPECT_EQ(view.cellField(0, column), nullptr) << view.cliName << " column " << column;
        EXPECT_EQ(view.cellType(0, column), ValueType::Text) << view.cliName;
      }
      // Rows count from 0, so fields.size() is the first row without a field and must give null.
      EXPECT_EQ(view.cellField(fields.size(), view.valueColumn()), nullptr) << "past the last field";
    } else {
      EXPECT_EQ(view.cellField(0, fields.size()), nullptr) << "past the last column";
    }
  }
  // A history's amount column and a totalizer's amount row are decimals alike.
  const ViewDescriptor& trans = Describe(ViewKind::Transactions);
  // Index 6 is used as a column in the history and as a row here, and the name checks confirm that
  // both land on an amount field.
  const ViewDescriptor& total = Describe(ViewKind::Totalizer);
  EXPECT_EQ(trans.cellType(0, 6), ValueType::Decimal2);
  EXPECT_EQ(trans.fields()[6].name, "TR_AMOUNT");
  EXPECT_EQ(total.cellType(6, 1), ValueType::Decimal2);
  EXPECT_EQ(total.fields()[6].name, "TOT_AMOUNT");
  // Same row as the decimal above but in the name column, so the type depends on the column as
  // well as the row.
  EXPECT_EQ(total.cellType(6, 0), ValueType::Text);
}

}  // namespace
}  // namespace vesk
