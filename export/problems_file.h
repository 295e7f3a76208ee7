#pragma once
// The problems file of an export: what kept a file, or part of it, out of the export, with the
// columns that say where it sits (source, side, record, offset) in front of its own, written by the
// row writers.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "output_sink.h"
#include "row_writer.h"

namespace vesk::fleet {

// How much a line of the problems file weighs: a problem is damage or a failure and makes the
// export's exit status 1; a notice is what a reader should know but is no fault (the cut last
// record of a board's full history file, full_file.h).
enum class ProblemLevel { Problem, Notice };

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
  ProblemLevel level = ProblemLevel::Problem;
};

// The problems file's own columns, after source, side, record and offset: kind, message, reason,
// count and level ("problem" or "notice").
std::span<const std::string_view> ProblemTitles();
inline constexpr std::string_view kProblemCountTitle = "count";

void WriteProblemsHeader(RowFormat format, ByteSink& out);
void WriteProblem(RowFormat format, const Problem& problem, ByteSink& out);

}  // namespace vesk::fleet
