#include "event_columns.h"

#include <algorithm>

#include <QFontMetrics>

#include "list_ctrl_h.h"

namespace vesk::ui {

void FitTimeColumn(CListCtrlH& list) {
  const int column = static_cast<int>(timeline::EventColumn::Time);
  // The cell's text between the list's margins of two spaces on each side.
  const int needed = QFontMetrics(list.RowFont()).horizontalAdvance(QStringLiteral("  0000-00-00 00:00:00  ")) + 4;
  list.setColumnWidth(column, std::max(list.columnWidth(column), needed));
}

}  // namespace vesk::ui
