#pragma once
// Running the checks on the files of a folder: load and decode each side's delivery and
// totalizer files through the one decode path, and report a file that is there but cannot be
// loaded (too large, unreadable, not a regular file) as a `file` finding. A missing file is no
// finding: a side may have no offline deliveries, and a dispenser no side B.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"
#include "load_log_file.h"

namespace vesk::checks {

// A `file` finding's found text: the loading message and the reason ("文件太大！ 2097152 bytes; …").
std::string LoadFailureText(const LoadResult& loaded);

// The side's findings, in the order of SortFindings.
std::vector<Finding> CheckSide(const std::filesystem::path& dir, std::string_view side);
// Both sides', A first.
std::vector<Finding> CheckFolder(const std::filesystem::path& dir);

}  // namespace vesk::checks
