/*
 * Puts findings into words and ties them to the rows of a decoded file. RowsWithFindings looks up
 * each finding's row by offset and gathers the FindingText lines per row.
 */
#include "finding_notes.h"

#include <algorithm>
#include <map>

#include "core_text_language.h"
#include "utf8_text.h"

namespace vesk::ui {

checks::WordsLanguage FindingLanguage() {
  return CoreTextLanguage() == timeline::Language::English ? checks::WordsLanguage::English
                                                           : checks::WordsLanguage::Chinese;
}

QString FindingText(const checks::Finding& finding) {
  const QString words = FromUtf8(checks::WordsIn(checks::FindingWords(finding), FindingLanguage()));
  QString text = words;
  if (!finding.field.empty()) text += QLatin1Char(' ') + FromUtf8(finding.field);
  // With an expected value both values are shown, even if the found one is empty; otherwise only a
  // non-empty found value is added.
  if (!finding.expected.empty()) {
    return text + QCoreApplication::translate("vesk::ui::FindingText", "：应为 %1，实为 %2")
                      .arg(FromUtf8(finding.expected), FromUtf8(finding.found));
  }
  if (!finding.found.empty()) text += QCoreApplication::translate("vesk::ui::FindingText", "：%1").arg(FromUtf8(finding.found));
  return text;
}

std::vector<RowTableModel::RowNote> RowsWithFindings(const std::vector<checks::Finding>& findings, ViewKind kind,
                                          const RowTable& rows) {
  // The rows' offsets ascend in file order, with the date filter too: a finding's row is found by
  // binary search on its offset.
  std::map<std::size_t, QString> byRow;
  for (const checks::Finding& finding : findings) {
    if (finding.kind != kind || !finding.record || !finding.offset) continue;
    // For offsets 0, 100, 200 and a finding at 100, the range 0..3 shrinks to 0..1, then low
    // becomes 1, the matching row.
    std::size_t low = 0, high = rows.rowCount();
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (rows.sourceOffset(middle) < *finding.offset) low = middle + 1;
      else high = middle;
    }
    // The end is tested first, because low may equal the row count and then has no offset to read.
    if (low == rows.rowCount() || rows.sourceOffset(low) != *finding.offset) continue;
    QString& text = byRow[low];
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += FindingText(finding);
  }
  std::vector<RowTableModel::RowNote> marked;
  marked.reserve(byRow.size());
  // The map iterates by ascending row number, which gives the promised row order.
  for (auto& [row, text] : byRow) marked.push_back({row, std::move(text)});
  return marked;
}

}  // namespace vesk::ui
