#include "list_ctrl_h.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "find_row_dialog.h"
#include "tab_separated_rows.h"

namespace vesk::ui {
namespace {

// Rows are painted by the list; the delegate only tells the row height.
class RowHeightDelegate final : public QStyledItemDelegate {
 public:
  explicit RowHeightDelegate(CListCtrlH* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (list_->m_nRowFontHeight == -1) return QStyledItemDelegate::sizeHint(option, index);
    return QSize(option.rect.width(), list_->m_nRowFontHeight + 4);
  }

  void Remeasure() { emit sizeHintChanged(QModelIndex()); }

 private:
  const CListCtrlH* list_;
};

}  // namespace

CListCtrlH::CListCtrlH(QWidget* parent)
    : QTreeView(parent),
      m_HeaderCtrl(new CHeaderCtrlEx(this)),
      m_model(new RowTableModel(this)),
      m_clrText(ToColorRef(palette().color(QPalette::Active, QPalette::Text))),
      m_clrTextBk(ToColorRef(palette().color(QPalette::Active, QPalette::Base))),
      m_clrBk(ToColorRef(palette().color(QPalette::Active, QPalette::Base))),
      m_copyAction(new QAction(tr("复制"), this)),
      m_openAction(new QAction(tr("查看记录…"), this)),
      m_findAction(new QAction(tr("查找…"), this)) {
  setHeader(m_HeaderCtrl);
  setModel(m_model);
  setItemDelegate(new RowHeightDelegate(this));
  // The header shows titles only; the user cannot click, drag or resize it.
  m_HeaderCtrl->setEnabled(false);

  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSortingEnabled(false);
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);

  // The keys work while the list has the focus; the owner may add the find action to itself so
  // Ctrl+F also works from its other controls.
  m_copyAction->setShortcut(QKeySequence::Copy);
  m_copyAction->setShortcutContext(Qt::WidgetShortcut);
  connect(m_copyAction, &QAction::triggered, this, &CListCtrlH::CopySelectedRows);
  m_findAction->setShortcut(QKeySequence::Find);
  m_findAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(m_findAction, &QAction::triggered, this, &CListCtrlH::ShowFindDialog);
  connect(m_openAction, &QAction::triggered, this, &CListCtrlH::OpenCurrentRow);
  addAction(m_copyAction);
  addAction(m_openAction);
  addAction(m_findAction);
}

void CListCtrlH::SetTextBkColor(COLORREF color) {
  m_clrTextBk = color;
  viewport()->update();
}

void CListCtrlH::SetBkColor(COLORREF color) {
  m_clrBk = color;
  QPalette colours = viewport()->palette();
  colours.setColor(QPalette::Base, ToQColor(color));
  viewport()->setPalette(colours);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->update();
}

void CListCtrlH::RemeasureRows() {
  static_cast<RowHeightDelegate*>(itemDelegate())->Remeasure();
  doItemsLayout();
}

int CListCtrlH::InsertColumn(int index, const QString& title, Qt::Alignment format, int width) {
  const int at = std::clamp(index, 0, m_model->columnCount());
  m_model->InsertColumn(at, title, format);
  m_HeaderCtrl->resizeSection(at, width);
  return at;
}

void CListCtrlH::FitColumnsToContents() {
  const QFontMetrics rowMetrics(RowFont());
  const QFontMetrics titleMetrics(m_HeaderCtrl->font());
  const int margin = CellMargin();
  for (int column = 0; column < m_model->columnCount(); ++column) {
    const QString title = m_model->headerData(column, Qt::Horizontal).toString();
    int widest = titleMetrics.horizontalAdvance(title) + 2 * CHeaderCtrlEx::kTitleInset;
    int textWidest = 0;
    // The texts as shown, translated where the model translates them.
    for (int row = 0; row < m_model->rowCount(); ++row) {
      const QString text = m_model->data(m_model->index(row, column)).toString();
      if (!text.isEmpty()) textWidest = std::max(textWidest, rowMetrics.horizontalAdvance(text));
    }
    // The text rect of CellTextRect, with a pixel to spare.
    if (textWidest > 0) widest = std::max(widest, textWidest + (column == 0 ? margin / 2 + margin : 2 * margin) + 1);
    m_HeaderCtrl->resizeSection(column, widest);
  }
}

void CListCtrlH::DeleteAllItems() {
  m_model->DeleteAllItems();
  ScrollToOrigin();
}

void CListCtrlH::SetRows(RowTable rows) {
  m_model->SetRows(std::move(rows));
  ScrollToOrigin();
}

void CListCtrlH::ScrollToOrigin() {
  // The model reset does not move the scroll bars, and the rows are laid out later: a list that
  // was scrolled would show the new rows from where the old ones were.
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

std::vector<std::size_t> CListCtrlH::SelectedRows() const {
  std::vector<std::size_t> rows;
  if (selectionModel() == nullptr) return rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(static_cast<std::size_t>(row));
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

QString CListCtrlH::SelectedRowsText() const {
  const std::vector<std::size_t> rows = SelectedRows();
  if (rows.empty()) return {};
  std::vector<std::string> titles;
  titles.reserve(static_cast<std::size_t>(m_model->columnCount()));
  for (int column = 0; column < m_model->columnCount(); ++column) {
    titles.push_back(m_model->headerData(column, Qt::Horizontal).toString().toStdString());
  }
  const std::string text = TabSeparatedRows(titles, m_model->rows(), rows);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void CListCtrlH::CopySelectedRows() {
  const QString text = SelectedRowsText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

bool CListCtrlH::FindRow(const QString& text, SearchDirection direction) {
  const int current = currentIndex().isValid() ? currentIndex().row() : -1;
  const int row = FindRowContaining(m_model->rows(), text, current, direction);
  if (row < 0) return false;
  const QModelIndex found = m_model->index(row, 0);
  // The found row alone is selected, as a plain click would leave it.
  selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Scrolled to the cell that holds the text, which may lie far right of the first column.
  scrollTo(m_model->index(row, std::max(0, FindColumnContaining(m_model->rows(), static_cast<std::size_t>(row), text))));
  // The find window has the focus; the highlight must show at once, not when it closes.
  viewport()->update();
  return true;
}

void CListCtrlH::ShowFindDialog() {
  if (m_findDialog == nullptr) {
    m_findDialog = new FindRowDialog(this);
    m_findDialog->setFont(font());
    connect(m_findDialog, &FindRowDialog::findRequested, this,
            [this](const QString& text, SearchDirection direction) { m_findDialog->ShowResult(FindRow(text, direction)); });
  }
  m_findDialog->show();
  m_findDialog->raise();
  m_findDialog->activateWindow();
  m_findDialog->textEdit()->selectAll();
  m_findDialog->textEdit()->setFocus(Qt::ShortcutFocusReason);
}

int CListCtrlH::GetItemCount() const { return m_model->rowCount(); }

QString CListCtrlH::GetItemText(int row, int column) const {
  return m_model->data(m_model->index(row, column)).toString();
}

void CListCtrlH::SetItemData(int row, COLORREF value) { m_model->SetItemData(row, value); }

QFont CListCtrlH::RowFont() const {
  if (m_nRowFontHeight == -1) return font();
  QFont rowFont(font());
  // Liberation Sans has Arial's metrics: where Arial is missing (Linux, Wine) the rows keep its
  // widths and heights instead of falling back to whatever face the system picks.
  rowFont.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  rowFont.setPixelSize(std::max(1, m_nRowFontHeight));
  rowFont.setWeight(QFont::Normal);
  rowFont.setItalic(font().italic());
  return rowFont;
}

int CListCtrlH::RowHeight() const {
  if (m_model->rowCount() > 0) return rowHeight(m_model->index(0, 0));
  return m_nRowFontHeight == -1 ? -1 : m_nRowFontHeight + 4;
}

bool CListCtrlH::IsHighlighted(const QModelIndex& index) const {
  if (selectionModel() == nullptr || !selectionModel()->isSelected(index)) return false;
  // While the find window is open the user watches the list from it: the row found is shown.
  return hasFocus() || m_bShowSelAlways || (m_findDialog != nullptr && m_findDialog->isVisible());
}

int CListCtrlH::CellMargin() const { return 2 * QFontMetrics(RowFont()).horizontalAdvance(QLatin1Char(' ')); }

QRect CListCtrlH::CellTextRect(int column, int cellLeft, int top, int height, int margin) const {
  const int cellRight = cellLeft + m_HeaderCtrl->sectionSize(column);
  // Column 0 keeps half the margin on its left.
  const int textLeft = column == 0 ? cellLeft + margin / 2 - 1 : cellLeft + margin;
  return QRect(QPoint(textLeft, top), QPoint(cellRight - margin - 1, top + height - 1));
}

QString CListCtrlH::ToolTipAt(const QPoint& position) const {
  const QModelIndex cell = indexAt(position);
  if (!cell.isValid()) return {};
  const QString flags = m_model->data(cell, Qt::ToolTipRole).toString();
  const QString text = m_model->data(cell).toString();
  const QRect rect = visualRect(cell);
  const QRect textRect = CellTextRect(cell.column(), m_HeaderCtrl->sectionViewportPosition(cell.column()), rect.top(),
                                      rect.height(), CellMargin());
  // A cell drawn with an ellipsis shows its whole text here; the row's flags follow it.
  if (text.isEmpty() || QFontMetrics(RowFont()).horizontalAdvance(text) <= textRect.width()) return flags;
  return flags.isEmpty() ? text : text + QLatin1Char('\n') + flags;
}

bool CListCtrlH::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTreeView::viewportEvent(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = ToolTipAt(help->pos());
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(indexAt(help->pos())));
  }
  return true;
}

QColor CListCtrlH::RowBackground(int row, const QModelIndex& index) const {
  if (m_bStripedRows) return ToQColor(row % 2 == 0 ? kStripeColor : m_clrTextBk);
  const auto itemData = m_model->data(index, RowTableModel::ItemDataRole).toUInt();
  if (itemData != 0) return ToQColor(itemData);
  return ToQColor(m_model->RowFindings(row).isEmpty() ? kWhite : kFindingRowColor);
}

void CListCtrlH::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int row = index.row();
  const int columns = m_model->columnCount();
  if (columns == 0) return;
  const QModelIndex first = m_model->index(row, 0);

  painter->save();
  const QFont rowFont = RowFont();
  painter->setFont(rowFont);
  const QFontMetrics metrics(rowFont);

  const int top = option.rect.top();
  const int height = option.rect.height();
  const int left = m_HeaderCtrl->sectionViewportPosition(0);
  int right = left + m_HeaderCtrl->length();
  if (m_bFullRowToEdge) right = std::max(right, viewport()->width());
  const QRect rowRect(left, top, right - left, height);

  const bool highlighted = IsHighlighted(first);
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  QColor rowText;
  if (highlighted) {
    painter->fillRect(rowRect, palette().color(group, QPalette::Highlight));
    rowText = palette().color(group, QPalette::HighlightedText);
  } else {
    painter->fillRect(rowRect, RowBackground(row, first));
    rowText = ToQColor(m_clrRowText != 0 ? m_clrRowText : m_clrText);
  }
  // A row with findings keeps its mark on the highlight too, where its background does not show.
  if (!m_model->RowFindings(row).isEmpty()) {
    painter->fillRect(QRect(left, top, kFindingMarkWidth, height), ToQColor(kFindingMarkColor));
  }
  painter->setPen(rowText);
  // The cells the row's flags name take the model's colour; a highlighted row keeps the highlight's
  // text colour throughout, as a selected item always has.
  const std::uint64_t flagged = highlighted ? 0 : m_model->rows().flaggedColumns(static_cast<std::size_t>(row));

  // The cell margin is two spaces of the row font, as the list always had.
  const int margin = CellMargin();
  const int textFlags = Qt::TextSingleLine;
  int cellLeft = left;
  for (int column = 0; column < columns; ++column) {
    const int width = m_HeaderCtrl->sectionSize(column);
    const int cellRight = cellLeft + width;
    const QRect textRect = CellTextRect(column, cellLeft, top, height, margin);
    Qt::Alignment alignment;
    if (column == 0) {
      // Column 0 is always left-aligned, whatever its format.
      alignment = Qt::AlignLeft;
    } else {
      const auto format = Qt::Alignment(m_model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
      alignment = format & Qt::AlignRight ? Qt::AlignRight : format & Qt::AlignHCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    }
    const bool visible = cellRight >= 0 && cellLeft <= viewport()->width();
    if (visible && textRect.width() > 0) {
      const QModelIndex cell = m_model->index(row, column);
      const QString text = m_model->data(cell).toString();
      if (!text.isEmpty()) {
        const bool ownColour = static_cast<std::size_t>(column) < kMaxFlaggedColumns && (flagged >> column & 1u) != 0;
        if (ownColour) painter->setPen(m_model->data(cell, Qt::ForegroundRole).value<QBrush>().color());
        const QString shown = metrics.elidedText(text, Qt::ElideRight, textRect.width(), textFlags);
        painter->drawText(textRect, int(alignment | Qt::AlignVCenter) | textFlags, shown);
        if (ownColour) painter->setPen(rowText);
      }
    }
    cellLeft = cellRight;
  }

  if (hasFocus() && currentIndex().isValid() && currentIndex().row() == row) {
    // A dotted outline in the text colour around the whole row, like the classic focus rectangle;
    // a style's own focus frame may tint the row, which would hide the highlight rule.
    QPen dotted(painter->pen().color(), 1, Qt::DotLine);
    painter->setPen(dotted);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rowRect.adjusted(0, 0, -1, -1));
  }
  painter->restore();
}

void CListCtrlH::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  // The highlight depends on the focus: redraw the focused and selected rows at once.
  if (m_bOwnerDraw) viewport()->update();
}

void CListCtrlH::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  if (m_bOwnerDraw) viewport()->update();
}

void CListCtrlH::mousePressEvent(QMouseEvent* event) {
  const bool alt = event->modifiers().testFlag(Qt::AltModifier);
  if (!alt) {
    QTreeView::mousePressEvent(event);
    emit inputNotification(kInputNotification);
    return;
  }
  // Alt+click on a cell only takes the focus: the selection stays, and no cell can be edited.
  const QModelIndex hit = indexAt(event->position().toPoint());
  if (hit.isValid()) setFocus(Qt::MouseFocusReason);
  event->accept();
}

void CListCtrlH::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  const QModelIndex hit = indexAt(event->position().toPoint());
  if (hit.isValid() && event->button() == Qt::LeftButton) emit rowOpened(hit.row());
}

void CListCtrlH::OpenCurrentRow() {
  const QModelIndex current = currentIndex();
  if (current.isValid()) emit rowOpened(current.row());
}

void CListCtrlH::keyPressEvent(QKeyEvent* event) {
  // The item view's own copy would take only the current cell.
  if (event->matches(QKeySequence::Copy)) {
    CopySelectedRows();
    event->accept();
  } else if (event->matches(QKeySequence::Find)) {
    ShowFindDialog();
    event->accept();
  } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    // Taken here: passed on, it would reach the main window, which presses a focused button.
    OpenCurrentRow();
    event->accept();
  } else {
    QTreeView::keyPressEvent(event);
  }
  emit inputNotification(kInputNotification);
}

void CListCtrlH::contextMenuEvent(QContextMenuEvent* event) {
  m_copyAction->setEnabled(!SelectedRows().empty());
  m_findAction->setEnabled(m_model->rowCount() > 0);
  m_openAction->setEnabled(currentIndex().isValid());
  QMenu menu(this);
  menu.addActions(actions());
  menu.exec(event->globalPos());
  // Disabled only for the menu: the keys still decide for themselves.
  m_copyAction->setEnabled(true);
  m_openAction->setEnabled(true);
  m_findAction->setEnabled(true);
  event->accept();
}

}  // namespace vesk::ui
