#pragma once
// A log file's rows as a workbook, decoded and written batch by batch: `vesklog KIND --format
// xlsx --output FILE`.
#include <cstddef>
#include <filesystem>
#include <string>

#include "bytes.h"
#include "date_filter.h"
#include "view_kinds.h"
#include "xlsx_sheet.h"

namespace vesk {

struct WorkbookResult {
  std::string failure;  // why the file could not be written (it is then gone), or empty
  std::string notice;   // the decoder's notice about the file's shape, or empty
};

// Decodes bytes through view (with filter, if any) batch by batch into a workbook at path,
// holding the plan's columns (every column of the view without one).
WorkbookResult WriteWorkbook(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter,
                             std::optional<ColumnPlan> plan, const std::filesystem::path& path);

}  // namespace vesk
