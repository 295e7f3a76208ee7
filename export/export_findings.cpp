/*
 * Turns consistency findings into lines, one per finding, with the header built from the same
 * titles. The row writer puts the place columns in front.
 */
#include "export_findings.h"

#include <array>
#include <string>

#include "finding_columns.h"
#include "row_writer.h"

namespace vesk::fleet {

std::span<const std::string_view> FindingTitles() { return checks::kWhatWasFoundTitles; }

void WriteFindingsHeader(RowFormat format, ByteSink& out) {
  RowWriter(format, checks::kWhatWasFoundTitles, RowOrigin{}).WriteHeader(out);
}

void WriteFindings(RowFormat format, std::string_view source, const std::vector<checks::Finding>& findings,
                   ByteSink& out) {
  std::array<std::string, checks::kWhatWasFoundColumns.size()> texts;
  // Views into texts, set again after each assignment because a new string may move its
  // characters.
  std::array<std::string_view, checks::kWhatWasFoundColumns.size()> cells;
  for (const checks::Finding& finding : findings) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      texts[i] = checks::FindingCell(finding, checks::kWhatWasFoundColumns[i]);
      cells[i] = texts[i];
    }
    // Built anew per finding, since the side belongs to the origin and can differ between
    // findings.
    RowWriter(format, checks::kWhatWasFoundTitles, RowOrigin{source, finding.side})
        .WriteLine(cells, finding.record, finding.offset, out);
  }
}

}  // namespace vesk::fleet
