#pragma once
// A view's list in a window of its own ("在新窗口中打开", Ctrl+N): the rows the view listed, copied
// when it opened, so the window keeps them whatever the view reads next. It behaves as users
// expect of a table: it sizes and maximises with the list filling it; its columns are resized by
// dragging, fitted by a double-click on their edge, moved, hidden and shown again from the
// header's menu, and sorted by a click on their title (SortedRowsModel); a status line gives the
// rows, the selected rows and the filter. The column layout is remembered per kind of list.
// Copy, find and "导出…" work as in the view, on the rows as the window shows them; what opening
// a row shows is the subclass's (the record window, a finding's record).
#include <cstddef>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "row_order.h"
#include "row_search.h"
#include "row_table.h"

class QAction;
class QLabel;
class QMenu;
class QSettings;
class QTableView;

namespace vesk::ui {

class CListCtrlH;
class FindRowDialog;
class RowTableModel;
class SortedRowsModel;

class ListWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Where the column layouts are kept, under the list's kind.
  static QString LayoutKey(const QString& kind);

  QTableView* table() const { return table_; }
  SortedRowsModel* sortedModel() const { return sorted_; }
  RowTableModel* rowModel() const { return rows_; }
  QLabel* statusLabel() const { return status_; }
  QAction* copyAction() const { return copyAction_; }
  QAction* findAction() const { return findAction_; }
  QAction* openAction() const { return openAction_; }
  QAction* exportAction() const { return exportAction_; }
  FindRowDialog* findDialog() const { return findDialog_; }
  // The kind of list whose column layout the window keeps ("trans", "findings").
  const QString& kind() const { return kind_; }
  // What the status line says of the filter.
  const QString& filterText() const { return filterText_; }

  // The header's menu: a checkable entry per column, in the order shown, that hides or shows it;
  // the last column shown cannot be hidden. The caller owns the menu.
  QMenu* MakeHeaderMenu(QWidget* parent);
  // Hides or shows a column (a column of the rows, wherever it was moved) and remembers the layout.
  void SetColumnShown(int column, bool shown);

  // The selected rows as row numbers of the copied rows, in the order shown.
  std::vector<std::size_t> SelectedRows() const;
  // The row of the rows at the current place, or -1.
  int CurrentRow() const;
  // Makes the row (of the copied rows) current and the only one selected, and scrolls to it.
  void SelectRow(int row);
  // The titles and the selected rows of the columns shown, in the order shown, tab-separated;
  // empty without a selection.
  QString SelectedRowsText() const;
  void CopySelectedRows();
  // As the view's find, in the order shown: false when no row holds the text.
  bool FindRow(const QString& text, SearchDirection direction);
  void ShowFindDialog();
  // The rows in the order shown, with their flags, for saving.
  RowTable RowsAsShown() const;

  // The line under the list: rows, selected rows, filter.
  QString StatusText() const;

 signals:
  // The column layout changed and was remembered.
  void layoutSaved();

 protected:
  // A window over a copy of the list's columns (titles, alignment, widths, translations) and rows
  // with their findings; typeOf types their cells for sorting. kind names the column layout kept
  // in settings (nullptr: none is kept).
  ListWindow(const CListCtrlH& list, CellTypeOf typeOf, const QString& kind, QSettings* settings,
             const QString& filterText, QWidget* parent);

  // A double-click, Enter or "查看记录…" on the row (of the copied rows).
  virtual void OpenRow(int row) = 0;
  // "导出…" (Ctrl+S).
  virtual void ExportRows() = 0;

  QSettings* settings() const { return settings_; }

 private:
  void RestoreLayout();
  void SaveLayout();
  void UpdateStatus();
  void OpenCurrentRow();

  QString kind_;
  QSettings* settings_;
  QString filterText_;
  QTableView* table_;
  RowTableModel* rows_;
  SortedRowsModel* sorted_;
  QLabel* status_;
  QAction* copyAction_;
  QAction* openAction_;
  QAction* findAction_;
  QAction* exportAction_;
  FindRowDialog* findDialog_ = nullptr;
  bool restoring_ = false;
};

}  // namespace vesk::ui
