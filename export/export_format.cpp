/*
 * Writes the header lines of view and problem files and the problem lines, leaving the layout to a
 * row writer built for each call.
 */
#include "export_format.h"

namespace vesk::fleet {
namespace {

// WriteProblem lists its cells in this order, so change both together.
constexpr std::string_view kProblemColumns[] = {"kind", "message", "reason"};

}  // namespace

void WriteRowsHeader(const ViewDescriptor& view, RowFormat format, ByteSink& out) {
  RowWriter(format, view.columnTitles, RowOrigin{}).WriteHeader(out);
}

void WriteProblemsHeader(RowFormat format, ByteSink& out) {
  RowWriter(format, kProblemColumns, RowOrigin{}).WriteHeader(out);
}

void WriteProblem(RowFormat format, const Problem& problem, ByteSink& out) {
  const std::string_view cells[] = {problem.kind, problem.message, problem.reason};
  RowWriter(format, kProblemColumns, RowOrigin{problem.source, problem.side})
      .WriteLine(cells, problem.record, problem.offset, out);
}

}  // namespace vesk::fleet
