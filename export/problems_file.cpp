#include "problems_file.h"

namespace vesk::fleet {
namespace {

constexpr std::string_view kProblemColumns[] = {"kind", "message", "reason", kProblemCountTitle};

}  // namespace

std::span<const std::string_view> ProblemTitles() { return kProblemColumns; }

void WriteProblemsHeader(RowFormat format, ByteSink& out) {
  RowWriter(format, kProblemColumns, RowOrigin{}).WriteHeader(out);
}

void WriteProblem(RowFormat format, const Problem& problem, ByteSink& out) {
  const std::string count = problem.count ? std::to_string(*problem.count) : std::string();
  const std::string_view cells[] = {problem.kind, problem.message, problem.reason, count};
  RowWriter(format, kProblemColumns, RowOrigin{problem.source, problem.side})
      .WriteLine(cells, problem.record, problem.offset, out);
}

}  // namespace vesk::fleet
