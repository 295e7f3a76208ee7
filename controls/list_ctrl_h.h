#pragma once
// The report list of every view. It draws each row itself: its own font and row height, its own
// background and highlight, cell texts with an end ellipsis, and the focus rectangle, all across
// the full width of the list. The rows are those of one RowTable, handed over in one step.
// Rows can be copied as tab-separated text ("复制", Ctrl+C) and searched ("查找…", Ctrl+F); a
// double-click, Enter or "查看记录…" asks the owner to open a row. A cell cut short shows its whole
// text when the mouse rests on it.
#include <vector>

#include <QTreeView>

#include "colorref.h"
#include "header_ctrl_ex.h"
#include "row_search.h"
#include "row_table_model.h"

class QAction;

namespace vesk::ui {

class FindRowDialog;

class CListCtrlH : public QTreeView {
  Q_OBJECT

 public:
  // Even rows of a striped list.
  static constexpr COLORREF kStripeColor = 0x00D4D4D4;
  static constexpr COLORREF kWhite = 0x00FFFFFF;
  // A row the checks found something about: a bar at its left edge, drawn on the highlight too,
  // and a pale background of the same hue where nothing else colours the row.
  static constexpr COLORREF kFindingMarkColor = Rgb(230, 145, 0);
  static constexpr COLORREF kFindingRowColor = Rgb(255, 242, 204);
  static constexpr int kFindingMarkWidth = 3;
  // The notification the list sends its owner after a click or a key press.
  static constexpr int kInputNotification = 0x1000;

  explicit CListCtrlH(QWidget* parent = nullptr);

  // Settings, with the defaults every new list starts with. Views change them right after
  // creating the list; a new m_nRowFontHeight takes effect after RemeasureRows().
  bool m_bOwnerDraw = false;       // gates the focus redraw
  bool m_bFullRowToEdge = true;    // fills, highlight and focus rectangle reach the right edge
  bool m_bStripedRows = true;      // even rows grey, odd rows m_clrTextBk; else item data or white
  bool m_bShowSelAlways = false;   // keep the highlight of selected rows while unfocused
  int m_nRowFontHeight = -1;       // -1: the list's own font and row height
  COLORREF m_clrRowText = 0;       // text of rows not highlighted; 0: not set (m_clrText is used)

  // The colours of the odd stripes (m_clrTextBk) and of the room below the rows (m_clrBk).
  void SetTextBkColor(COLORREF color);
  void SetBkColor(COLORREF color);

  // Asks the list to measure its rows again, after m_nRowFontHeight changed.
  void RemeasureRows();

  int InsertColumn(int index, const QString& title, Qt::Alignment format, int width);
  // Makes every column as wide as its widest text, the title's or a row's, so none is cut short.
  void FitColumnsToContents();
  void DeleteAllItems();
  void SetRows(RowTable rows);
  int GetItemCount() const;
  QString GetItemText(int row, int column) const;
  void SetItemData(int row, COLORREF value);

  // What resting the mouse at a point of the viewport shows: a cell cut short by its column's
  // width in full, and the row's flags (RowTableModel); empty when there is nothing to show.
  QString ToolTipAt(const QPoint& position) const;

  // The pixel height of every row as painted.
  int RowHeight() const;
  // The font rows are drawn in.
  QFont RowFont() const;

  CHeaderCtrlEx* headerCtrl() const { return m_HeaderCtrl; }
  RowTableModel* rowModel() const { return m_model; }

  // The selected rows, in list order.
  std::vector<std::size_t> SelectedRows() const;
  // The titles line and the selected rows, tab-separated; empty when no row is selected.
  QString SelectedRowsText() const;
  // Puts SelectedRowsText() on the clipboard; with no row selected the clipboard is left alone.
  void CopySelectedRows();

  // Selects the next (or previous) row holding text, wrapping round, and scrolls to it; false
  // when no row holds it.
  bool FindRow(const QString& text, SearchDirection direction);
  // Opens the find window beside the list (made on first use), its text selected.
  void ShowFindDialog();
  FindRowDialog* findDialog() const { return m_findDialog; }

  // Emits rowOpened for the current row, if there is one.
  void OpenCurrentRow();

  // The context menu's entries, in menu order; an owner may append its own with addAction.
  QAction* copyAction() const { return m_copyAction; }
  QAction* openAction() const { return m_openAction; }
  QAction* findAction() const { return m_findAction; }

 signals:
  // After the default handling of a plain click or a key press.
  void inputNotification(int code);
  // A double-click, Enter or "查看记录…" on a row: the owner shows what lies behind it.
  void rowOpened(int row);

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // Two spaces of the row font, left and right of a cell's text.
  int CellMargin() const;
  // Where a cell's text is drawn, its cell starting at cellLeft in the viewport.
  QRect CellTextRect(int column, int cellLeft, int top, int height, int margin) const;

  // Row 0 at the top and the first column at the left, as after deleting every row.
  void ScrollToOrigin();

  bool IsHighlighted(const QModelIndex& index) const;
  QColor RowBackground(int row, const QModelIndex& index) const;

  CHeaderCtrlEx* m_HeaderCtrl;
  RowTableModel* m_model;
  COLORREF m_clrText;
  COLORREF m_clrTextBk;
  COLORREF m_clrBk;
  QAction* m_copyAction;
  QAction* m_openAction;
  QAction* m_findAction;
  FindRowDialog* m_findDialog = nullptr;
};

}  // namespace vesk::ui
