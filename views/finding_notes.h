#pragma once
// What the checks found about the rows of a view, in the viewer's words: the text that names a
// finding (a row's tooltip, the record window's field list), and which rows of a decoded file the
// findings of its side are about. A finding is matched to its row by its byte offset, so a
// history listed through the date filter still marks the rows that remain.
#include <cstddef>
#include <vector>

#include <QString>

#include "check_meanings.h"
#include "finding.h"
#include "row_table.h"
#include "row_table_model.h"
#include "view_kinds.h"

namespace vesk::ui {

// The words the checks speak in the viewer: its own language.
checks::WordsLanguage FindingLanguage();

// One finding in a line: its words, the field and, where the rule expected something, what it
// expected and what it found ("流水号跳号 TR_GEN_SEQUENCE_NUMBER：应为 2387，实为 2388").
QString FindingText(const checks::Finding& finding);

// The rows of `rows` (the decoded file of `kind`) that the findings are about, in row order; a
// finding of another kind, without a record, or whose record is not listed marks none. Each
// row's text holds its findings one a line.
std::vector<RowTableModel::RowNote> RowsWithFindings(const std::vector<checks::Finding>& findings, ViewKind kind,
                                          const RowTable& rows);

}  // namespace vesk::ui
