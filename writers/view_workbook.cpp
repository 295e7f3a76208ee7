#include "view_workbook.h"

#include "xlsx_writer.h"

namespace vesk {
namespace {

// As for the text formats: a batch's rows stay in cache, and the whole file never sits in memory.
constexpr std::size_t kRowsPerBatch = 512;

}  // namespace

WorkbookResult WriteWorkbook(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter,
                             std::optional<ColumnPlan> plan, const std::filesystem::path& path) {
  const XlsxSheet sheet(view, std::move(plan));
  XlsxWriter writer(path, sheet);
  WorkbookResult result;
  result.notice = DecodeViewInBatches(view, bytes, filter, kRowsPerBatch,
                                      [&](const RowTable& batch) { writer.WriteRows(batch); });
  result.failure = writer.Finish();
  return result;
}

}  // namespace vesk
