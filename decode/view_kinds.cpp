/*
 * Looks a view up by its command-line name and sends a file's bytes to the record or field-table
 * decoder, whichever its layout calls for.
 */
#include "view_kinds.h"

namespace vesk {

const ViewDescriptor* FindView(std::string_view cliName) {
  for (const auto& view : kViews) {
    if (view.cliName == cliName) return &view;
  }
  return nullptr;
}

DecodeResult DecodeView(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter) {
  if (const RecordLayout* history = view.history()) return DecodeRecords(*history, bytes, filter);
  // Not null for an entry of kViews: the static_assert there rejects a view without a layout.
  return DecodeFieldTable(*view.fieldTable(), bytes);
}

std::string DecodeViewInBatches(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter,
                                std::size_t batchRows, const RowBatchHandler& onBatch) {
  if (const RecordLayout* history = view.history()) {
    return DecodeRecordsInBatches(*history, bytes, filter, batchRows, onBatch);
  }
  DecodeResult whole = DecodeFieldTable(*view.fieldTable(), bytes);
  if (!whole.rows.empty()) onBatch(whole.rows);
  // Returning a local's member copies it unless moved explicitly.
  return std::move(whole.notice);
}

}  // namespace vesk
