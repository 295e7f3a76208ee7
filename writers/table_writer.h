#pragma once
// The table format of RowWriter: aligned columns for a terminal.
#include <span>
#include <string_view>

#include "column_plan.h"
#include "output_sink.h"
#include "row_table.h"

namespace vesk {

void WriteTable(const ColumnPlan& plan, const RowTable& rows, ByteSink& out);

}  // namespace vesk
