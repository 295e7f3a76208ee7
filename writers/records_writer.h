#pragma once
// The records format of RowWriter: one "title: value" line per cell, a blank line between rows,
// for reading a row too wide for a terminal's table.
#include <cstddef>
#include <span>
#include <string_view>

#include "column_plan.h"
#include "output_sink.h"
#include "row_table.h"

namespace vesk {

// `firstRow` is the number of the first of these rows among all written: every row but row 0
// starts with a blank line, so batches joined end to end read as one list.
void WriteRecords(const ColumnPlan& plan, const RowTable& rows, ByteSink& out, std::size_t firstRow);

}  // namespace vesk
