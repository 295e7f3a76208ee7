#pragma once
// The lines of an export: each view's rows with the columns that say where they came from (source,
// side, record, offset) in front of the view's own, and the lines of the problems file, both
// written by the row writers.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "output_sink.h"
#include "row_writer.h"
#include "view_kinds.h"

namespace vesk::fleet {

// The header line of a kind's file (nothing for JSON lines).
void WriteRowsHeader(const ViewDescriptor& view, RowFormat format, ByteSink& out);

// Something that kept a file, or part of it, out of the export, or that the user should know
// about it. Kind and side are empty for a folder that could not be listed; record and offset are
// set where the problem sits at one record, or at the first of the rows it counts.
struct Problem {
  std::string source;
  std::string_view side;
  std::string_view kind;
  std::optional<std::size_t> record;
  std::optional<std::size_t> offset;
  std::string message;  // the text the viewer shows ("文件太大！") or the notice
  std::string reason;   // the system's detail ("not a regular file"), empty when there is none
  std::optional<std::size_t> count = {};  // how many rows it concerns, for the flagged rows of a file
};

// The problems file's own columns, after source, side, record and offset: kind, message, reason
// and count.
std::span<const std::string_view> ProblemTitles();
inline constexpr std::string_view kProblemCountTitle = "count";

void WriteProblemsHeader(RowFormat format, ByteSink& out);
void WriteProblem(RowFormat format, const Problem& problem, ByteSink& out);

}  // namespace vesk::fleet
