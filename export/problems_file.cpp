#include "problems_file.h"

#include "path_text.h"

namespace vesk::fleet {
namespace {

constexpr std::string_view kProblemColumns[] = {"kind", "message", "reason", kProblemCountTitle, "level"};

constexpr std::string_view LevelText(ProblemLevel level) {
  return level == ProblemLevel::Notice ? "notice" : "problem";
}

}  // namespace

std::span<const std::string_view> ProblemTitles() { return kProblemColumns; }

void WriteProblemsHeader(RowFormat format, ByteSink& out) {
  RowWriter(format, kProblemColumns, RowOrigin{}).WriteHeader(out);
}

void WriteProblem(RowFormat format, const Problem& problem, ByteSink& out) {
  const std::string count = problem.count ? std::to_string(*problem.count) : std::string();
  // The system's words may quote a path that is not UTF-8 (a filesystem error's): every text the
  // export writes is UTF-8.
  const std::string reason = Utf8OrEscaped(problem.reason);
  const std::string_view cells[] = {problem.kind, problem.message, reason, count, LevelText(problem.level)};
  RowWriter(format, kProblemColumns, RowOrigin{problem.source, problem.side})
      .WriteLine(cells, problem.record, problem.offset, out);
}

}  // namespace vesk::fleet
