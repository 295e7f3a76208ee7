#pragma once
// The report list of every view. It draws each row itself: its own font and row height, its own
// background and highlight, cell texts with an end ellipsis, and the focus rectangle, all across
// the full width of the list. The rows are those of one RowTable, handed over in one step.
#include <QTreeView>

#include "colorref.h"
#include "header_ctrl_ex.h"
#include "row_table_model.h"

namespace vesk::ui {

class CListCtrlH : public QTreeView {
  Q_OBJECT

 public:
  // Even rows of a striped list.
  static constexpr COLORREF kStripeColor = 0x00D4D4D4;
  static constexpr COLORREF kWhite = 0x00FFFFFF;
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

  // The colour copies; only m_clrTextBk (odd stripes) and m_clrBk (below the rows) paint anything.
  void SetTextColor(COLORREF color);
  void SetTextBkColor(COLORREF color);
  void SetBkColor(COLORREF color);
  COLORREF GetTextColor() const { return m_clrText; }
  COLORREF GetTextBkColor() const { return m_clrTextBk; }
  COLORREF GetBkColor() const { return m_clrBk; }

  // Asks the list to measure its rows again, after m_nRowFontHeight changed.
  void RemeasureRows();

  int InsertColumn(int index, const QString& title, Qt::Alignment format, int width);
  void DeleteAllItems();
  void SetRows(RowTable rows);
  int GetItemCount() const;
  QString GetItemText(int row, int column) const;
  void SetItemData(int row, COLORREF value);

  // The pixel height of every row as painted.
  int RowHeight() const;
  // The font rows are drawn in.
  QFont RowFont() const;

  CHeaderCtrlEx* headerCtrl() const { return m_HeaderCtrl; }
  RowTableModel* rowModel() const { return m_model; }

 signals:
  // After the default handling of a plain click or a key press.
  void inputNotification(int code);

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool IsHighlighted(const QModelIndex& index) const;
  QColor RowBackground(int row, const QModelIndex& index) const;

  CHeaderCtrlEx* m_HeaderCtrl;
  RowTableModel* m_model;
  COLORREF m_clrText;
  COLORREF m_clrTextBk;
  COLORREF m_clrBk;
};

}  // namespace vesk::ui
