#pragma once
// The findings file of an export: each folder's consistency findings (checks/), the columns of
// checks/finding_columns.h with their place (side, record, offset) among the leading columns
// source, side, record and offset, in front of kind, check, field, expected and found.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "finding.h"
#include "output_sink.h"
#include "row_format.h"

namespace vesk::fleet {

inline constexpr std::string_view kFindingsName = "findings";

// The findings file's own columns, after source, side, record and offset: kind, check, field,
// expected and found.
std::span<const std::string_view> FindingTitles();

void WriteFindingsHeader(RowFormat format, ByteSink& out);
// The findings of one folder, in their own order (SortFindings).
void WriteFindings(RowFormat format, std::string_view source, const std::vector<checks::Finding>& findings,
                   ByteSink& out);

}  // namespace vesk::fleet
