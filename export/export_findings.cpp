#include "export_findings.h"

#include "row_writer.h"

namespace vesk::fleet {
namespace {

constexpr std::string_view kFindingColumns[] = {"kind", "check", "field", "expected", "found"};

}  // namespace

std::span<const std::string_view> FindingTitles() { return kFindingColumns; }

void WriteFindingsHeader(RowFormat format, ByteSink& out) {
  RowWriter(format, kFindingColumns, RowOrigin{}).WriteHeader(out);
}

void WriteFindings(RowFormat format, std::string_view source, const std::vector<checks::Finding>& findings,
                   ByteSink& out) {
  for (const checks::Finding& finding : findings) {
    const std::string_view cells[] = {Describe(finding.kind).cliName, checks::CheckName(finding.check), finding.field,
                                      finding.expected, finding.found};
    RowWriter(format, kFindingColumns, RowOrigin{source, finding.side})
        .WriteLine(cells, finding.record, finding.offset, out);
  }
}

}  // namespace vesk::fleet
