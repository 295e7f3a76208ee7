#pragma once
// The table format of RowWriter: aligned columns for a terminal.
#include <span>
#include <string_view>

#include "output_sink.h"
#include "row_table.h"

namespace vesk {

void WriteTable(std::span<const std::string_view> titles, const RowTable& rows, ByteSink& out);

}  // namespace vesk
