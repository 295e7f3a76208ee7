// Walks the samples beside every layout: each byte string, decoded the way the views and the
// command line decode it, must show exactly the texts written beside it.
#include <gtest/gtest.h>

#include "layout_samples.h"

namespace vesk::testing_samples {
namespace {

// Joins the samples of the six layout functions into one list, which becomes one test case per
// entry; a layout function not named here has its samples compiled but not run.
std::vector<LayoutSample> AllSamples() {
  std::vector<LayoutSample> all;
  // Elements of an initializer list are const, so part binds to a const vector and the insert
  // copies its samples.
  for (auto&& part : {ConfigLayoutSamples(), TotalizerLayoutSamples(), CalculatorInfoLayoutSamples(),
                      TransactionLayoutSamples(), FaultLayoutSamples(), DebugLayoutSamples()}) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Finds a column by its exact title. An unknown title records a non-fatal failure and gives the
// column count, one past the last index, which the caller's range check then stops before a cell
// is read.
std::size_t ColumnIndex(const ViewDescriptor& view, std::string_view title) {
  for (std::size_t i = 0; i < view.columnTitles.size(); ++i) {
    if (view.columnTitles[i] == title) return i;
  }
  ADD_FAILURE() << "the view has no column " << title;
  return view.columnTitles.size();
}

class LayoutSamples : public testing::TestWithParam<LayoutSample> {};

TEST_P(LayoutSamples, DecodeToTheirTexts) {
  const LayoutSample& sample = GetParam();
  const ViewDescriptor& view = Describe(sample.view);
  const DecodeResult decoded = DecodeView(view, ByteSpan(sample.bytes), nullptr);
  // Fatal, because the loops below index cells by the number of titles.
  ASSERT_EQ(decoded.rows.columnCount(), view.columnTitles.size());
  EXPECT_EQ(decoded.notice, "") << "every sample holds whole records";

  // Empty rows mean "not given", so a sample cannot use them to demand a view without rows.
  if (!sample.rows.empty()) {
    ASSERT_EQ(decoded.rows.rowCount(), sample.rows.size());
    for (std::size_t row = 0; row < sample.rows.size(); ++row) {
      // A row written too short would otherwise be read past its end.
      ASSERT_EQ(sample.rows[row].size(), view.columnTitles.size()) << "row " << row << " of the sample";
      for (std::size_t column = 0; column < view.columnTitles.size(); ++column) {
        EXPECT_EQ(decoded.rows.cell(row, column), sample.rows[row][column])
            << "row " << row << ", column " << view.columnTitles[column];
      }
    }
  }
  for (const auto& expected : sample.cells) {
    const std::size_t column = ColumnIndex(view, expected.column);
    ASSERT_LT(expected.row, decoded.rows.rowCount());
    ASSERT_LT(column, decoded.rows.columnCount());
    EXPECT_EQ(decoded.rows.cell(expected.row, column), expected.text)
        << "row " << expected.row << ", column " << expected.column;
  }
}

// The cases run as AllLayouts/LayoutSamples, apart from the plain LayoutSamples test below.
// GoogleTest rejects duplicate names, so two samples must not share one.
INSTANTIATE_TEST_SUITE_P(AllLayouts, LayoutSamples, testing::ValuesIn(AllSamples()),
                         [](const testing::TestParamInfo<LayoutSample>& param) { return param.param.name; });

// Row counts: one-record files always show all their rows, histories one per record.
TEST(LayoutSamples, FieldViewsShowEveryRowAndHistoriesOneRowPerRecord) {
  struct Case {
    ViewKind view;
    std::size_t bytes;
    std::size_t rows;
  };
  // Histories divide by record size: 260 / 130 gives 2 transactions, 128 / 64 gives 2 faults, and
  // 0 bytes give no row.
  const Case cases[] = {
      {ViewKind::Config, 139, 56},       {ViewKind::Totalizer, 66, 15},  {ViewKind::CalculatorInfo, 47, 6},
      {ViewKind::Transactions, 260, 2}, {ViewKind::Offline, 130, 1},   {ViewKind::Faults, 128, 2},
      {ViewKind::Faults, 64, 1},         {ViewKind::Debug, 390, 3},      {ViewKind::Debug, 0, 0},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> bytes(c.bytes, 0x11);
    const auto& view = Describe(c.view);
    EXPECT_EQ(DecodeView(view, ByteSpan(bytes), nullptr).rows.rowCount(), c.rows)
        << view.cliName << " with " << c.bytes << " bytes";
  }
}

}  // namespace
}  // namespace vesk::testing_samples
