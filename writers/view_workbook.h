#pragma once
// A log file's rows as a workbook, decoded and written batch by batch: `vesklog KIND --format
// xlsx --output FILE`.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "bytes.h"
#include "date_filter.h"
#include "view_kinds.h"

namespace vesk {

struct WorkbookResult {
  std::string failure;  // why the file could not be written (it is then gone), or empty
  std::string notice;   // the decoder's notice about the file's shape, or empty
};

// Decodes bytes through view (with filter, if any) batch by batch into a workbook at path,
// holding the view's columns `columns` in that order (all of them when empty).
WorkbookResult WriteWorkbook(const ViewDescriptor& view, ByteSpan bytes, const DateFilter* filter,
                             std::span<const std::size_t> columns, const std::filesystem::path& path);

}  // namespace vesk
