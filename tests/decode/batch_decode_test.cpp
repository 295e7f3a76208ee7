// vesklog streams CSV and JSON lines batch by batch; the batches must add up to exactly the rows
// and notice of the whole-file decode the viewer uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "load_log_file.h"
#include "view_kinds.h"

namespace vesk {
namespace {

struct Flattened {
  std::vector<std::string> cells;
  std::vector<std::size_t> offsets;
};

void Append(Flattened& into, const RowTable& rows) {
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    into.offsets.push_back(rows.sourceOffset(row));
    for (std::size_t column = 0; column < rows.columnCount(); ++column) into.cells.emplace_back(rows.cell(row, column));
  }
}

TEST(BatchDecode, BatchesAddUpToTheWholeDecode) {
  // The sample debug file with its last record cut to 57 bytes, so the tail and the notice are
  // exercised too; and every other sample kind as it is.
  const DateFilter filter{"20250301000000", "20250630235959"};
  for (const auto& view : AllViews()) {
    const LoadResult loaded = LoadLogFileFrom(VESK_SAMPLES_DIR, view.prefix, "A");
    ASSERT_TRUE(loaded.ok()) << loaded.path;
    std::vector<std::uint8_t> bytes(loaded.bytes.begin(), loaded.bytes.end());
    if (view.kind == ViewKind::Debug) bytes.resize(bytes.size() - 130 + 57);
    const ByteSpan data(bytes.data(), bytes.size());
    for (const DateFilter* f : {static_cast<const DateFilter*>(nullptr), &filter}) {
      const DecodeResult whole = DecodeView(view, data, f);
      Flattened expected;
      Append(expected, whole.rows);
      for (const std::size_t batchRows : {1u, 7u, 512u, 100000u}) {
        SCOPED_TRACE(std::string(view.cliName) + " batch " + std::to_string(batchRows) + (f ? " filtered" : ""));
        Flattened actual;
        std::size_t batches = 0;
        const std::string notice = DecodeViewInBatches(view, data, f, batchRows, [&](const RowTable& batch) {
          EXPECT_LE(batch.rowCount(), view.rowPerRecord() ? batchRows : batch.rowCount());
          EXPECT_FALSE(batch.empty());
          Append(actual, batch);
          ++batches;
        });
        EXPECT_EQ(actual.cells, expected.cells);
        EXPECT_EQ(actual.offsets, expected.offsets);
        EXPECT_EQ(notice, whole.notice);
      }
    }
    if (view.kind == ViewKind::Debug) {
      EXPECT_FALSE(DecodeView(view, data, nullptr).notice.empty()) << "the cut-off record is reported";
    }
  }
}

}  // namespace
}  // namespace vesk
