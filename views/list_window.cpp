/*
 * Copies a list's columns, rows and findings into a model of its own and shows them through a
 * sorting model. Two numberings run side by side: a place is a position in the table as sorted, a
 * row is a position in the copied rows. SourceRow and PlaceOf convert between them, and OpenRow
 * and SelectRow take rows. Keys, menus and double-clicks end in the same few methods, with opening
 * and exporting left to the subclass. The header holds the column layout, which is restored once
 * during construction and saved when it changes.
 */
#include "list_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QToolTip>

#include "find_row_dialog.h"
#include "list_ctrl_h.h"
#include "row_table_model.h"
#include "sorted_rows_model.h"
#include "tab_separated_rows.h"
#include "translated_text.h"

namespace vesk::ui {
namespace {

// The table of the window: Enter opens the current row, Ctrl+C copies whole rows (the item view's
// own copy would take one cell), and a cell cut short shows its whole text under the pointer.
class ListTable final : public QTableView {
 public:
  ListTable(QWidget* parent, std::function<void()> open, std::function<void()> copy)
      : QTableView(parent), open_(std::move(open)), copy_(std::move(copy)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
      open_();
      event->accept();
    } else if (event->matches(QKeySequence::Copy)) {
      copy_();
      event->accept();
    } else {
      QTableView::keyPressEvent(event);
    }
  }

  bool viewportEvent(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex cell = indexAt(help->pos());
    QString tip;
    if (cell.isValid()) {
      tip = cell.data(Qt::ToolTipRole).toString();
      const QString text = cell.data().toString();
      // The style leaves a margin of a few pixels either side of a cell's text.
      const int room = visualRect(cell).width() - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
      // In a cell 100 pixels wide with a style margin of 2, the room is 100 - 2 * (2 + 1) = 94, so
      // a text of 95 pixels gets the tip. A tip the cell already has follows on a new line.
      if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) > room) {
        tip = tip.isEmpty() ? text : text + QLatin1Char('\n') + tip;
      }
    }
    // With nothing to show, the tip is hidden explicitly, so that one from a neighbouring cell
    // does not linger.
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(cell));
    }
    return true;
  }

 private:
  std::function<void()> open_;
  std::function<void()> copy_;
};

QString ListText(const char* source) { return TranslatedText("vesk::ui::CListCtrlH", source); }

}  // namespace

QString ListWindow::LayoutKey(const QString& kind) { return QStringLiteral("listWindow/%1/columns").arg(kind); }

ListWindow::ListWindow(const CListCtrlH& list, CellTypeOf typeOf, const QString& kind, QSettings* settings,
                       const QString& filterText, QWidget* parent)
    : QMainWindow(parent),
      kind_(kind),
      settings_(settings),
      filterText_(filterText),
      rows_(new RowTableModel(this)),
      status_(new QLabel(this)),
      copyAction_(new QAction(ListText("复制"), this)),
      openAction_(new QAction(ListText("查看记录…"), this)),
      findAction_(new QAction(ListText("查找…"), this)),
      exportAction_(new QAction(TranslatedText("vesk::ui::RecordView", "导出…"), this)) {
  // Closing the window deletes it, so it has to be created with new, and a pointer kept elsewhere
  // is dangling after the close.
  setAttribute(Qt::WA_DeleteOnClose);

  // The window's own copy of the columns and rows: the view may query again or change folder.
  const RowTableModel& from = *list.rowModel();
  for (int column = 0; column < from.columnCount(); ++column) {
    const auto alignment = Qt::Alignment(from.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    rows_->InsertColumn(column, from.headerData(column, Qt::Horizontal).toString(), alignment & Qt::AlignHorizontal_Mask);
    if (const auto translate = from.columnTranslation(column)) rows_->SetColumnTranslation(column, translate);
  }
  rows_->SetRows(RowTable(from.rows()));
  rows_->SetRowFindings(from.rowFindings());
  sorted_ = new SortedRowsModel(rows_, std::move(typeOf), this);

  // The callbacks capture the window; the table is its child, so they are not called after the
  // window is gone.
  table_ = new ListTable(this, [this] { OpenCurrentRow(); }, [this] { CopySelectedRows(); });
  table_->setModel(sorted_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->setTextElideMode(Qt::ElideRight);
  table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->setShowGrid(false);
  table_->setAlternatingRowColors(false);
  table_->verticalHeader()->hide();
  // Every row is one line: a fixed height spares measuring 16,000 rows.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  setCentralWidget(table_);

  QHeaderView* header = table_->horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setSortIndicatorClearable(true);
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  // exec returns once the menu has closed, and by then a chosen entry has already been applied.
  // The menu belongs to the caller, so it is deleted here rather than piling up under the window.
  connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& at) {
    QMenu* menu = MakeHeaderMenu(this);
    menu->exec(header->mapToGlobal(at));
    delete menu;
  });
  // The list's widths are set first as defaults; RestoreLayout then replaces them if a layout was
  // kept.
  for (int column = 0; column < rows_->columnCount(); ++column) header->resizeSection(column, list.headerCtrl()->sectionSize(column));
  RestoreLayout();
  // Opened in the file's order; a click on a title sorts, a third click on it restores that order.
  header->setSortIndicator(-1, Qt::AscendingOrder);
  // Enabling sorting sorts at once by the header's indicator, and a restored layout can carry an
  // indicator with it. Clearing it therefore has to come after the restore and before this call.
  table_->setSortingEnabled(true);
  // Connected only now, so that the sizing above is not saved as if the user had arranged the
  // columns.
  connect(header, &QHeaderView::sectionMoved, this, &ListWindow::SaveLayout);
  connect(header, &QHeaderView::sectionResized, this, &ListWindow::SaveLayout);

  copyAction_->setShortcut(QKeySequence::Copy);
  // Ctrl+C acts only while the table or a child of it has the focus; find and export act anywhere
  // in the window.
  copyAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copyAction_, &QAction::triggered, this, &ListWindow::CopySelectedRows);
  openAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(openAction_, &QAction::triggered, this, &ListWindow::OpenCurrentRow);
  findAction_->setShortcut(QKeySequence::Find);
  findAction_->setShortcutContext(Qt::WindowShortcut);
  connect(findAction_, &QAction::triggered, this, &ListWindow::ShowFindDialog);
  exportAction_->setShortcut(QKeySequence::Save);
  exportAction_->setShortcutContext(Qt::WindowShortcut);
  // Decided once, since the window does not replace its copied rows after construction.
  exportAction_->setEnabled(rows_->rowCount() > 0);
  connect(exportAction_, &QAction::triggered, this, &ListWindow::ExportRows);
  table_->addActions({copyAction_, openAction_, findAction_, exportAction_});
  addAction(findAction_);
  addAction(exportAction_);
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The index is a place in the sorted table, while OpenRow expects a row of the copy. Without the
  // conversion a sorted window would open the wrong record.
  connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) OpenRow(sorted_->SourceRow(index.row()));
  });

  statusBar()->addWidget(status_, 1);
  // The selection model is created by setModel, so this connection has to follow it; setting
  // another model would leave it attached to the old selection.
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListWindow::UpdateStatus);
  UpdateStatus();

  // Wide enough for the columns where the screen allows, tall enough for a screenful of rows.
  int width = header->length() + 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
  int height = 600;
  // With 1920 by 700 pixels available, the width is capped at 1728 and the height at 560 instead
  // of 600.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    height = std::min(height, screen->availableGeometry().height() * 8 / 10);
  }
  // The minimum width of 480 is applied last, so it wins over the screen's cap.
  resize(std::max(width, 480), height);
}

void ListWindow::RestoreLayout() {
  if (settings_ == nullptr || kind_.isEmpty()) return;
  const QByteArray state = settings_->value(LayoutKey(kind_)).toByteArray();
  if (state.isEmpty()) return;
  // restoreState moves and resizes sections; the flag stops SaveLayout from writing back a layout
  // that is only half applied.
  restoring_ = true;
  // A layout of other columns (an older program's) is refused by the header and the defaults stay.
  table_->horizontalHeader()->restoreState(state);
  restoring_ = false;
}

// Does nothing without settings or a kind, so layoutSaved is emitted only after a layout was
// actually handed to the settings. Dragging a column edge calls this repeatedly.
void ListWindow::SaveLayout() {
  if (restoring_ || settings_ == nullptr || kind_.isEmpty()) return;
  settings_->setValue(LayoutKey(kind_), table_->horizontalHeader()->saveState());
  emit layoutSaved();
}

QMenu* ListWindow::MakeHeaderMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  const QHeaderView* header = table_->horizontalHeader();
  const int shown = header->count() - header->hiddenSectionCount();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    QAction* entry = menu->addAction(rows_->headerData(column, Qt::Horizontal).toString());
    entry->setCheckable(true);
    entry->setChecked(!header->isSectionHidden(column));
    entry->setData(column);
    if (entry->isChecked() && shown == 1) entry->setEnabled(false);
    // Connected after setChecked, so filling in the check marks does not itself change or save the
    // layout. The column captured is the model's number, which stays right after columns are
    // moved.
    connect(entry, &QAction::toggled, this, [this, column](bool checked) { SetColumnShown(column, checked); });
  }
  return menu;
}

void ListWindow::SetColumnShown(int column, bool shown) {
  QHeaderView* header = table_->horizontalHeader();
  if (column < 0 || column >= header->count()) return;
  // The menu disables the entry of the last column shown, but this method can also be called
  // directly. With one column left, a request to hide is dropped and nothing is saved.
  if (!shown && header->count() - header->hiddenSectionCount() <= 1) return;
  header->setSectionHidden(column, !shown);
  // A column hidden before the window was first laid out comes back with no width.
  if (shown && header->sectionSize(column) == 0) table_->resizeColumnToContents(column);
  SaveLayout();
}

// Collects places from the selection's ranges, sorts them into display order and only then
// converts them to rows; sorting after the conversion would give file order instead. Ranges 4 to 5
// and 1 to 2 become places 1, 2, 4, 5. Duplicates are removed because several ranges can cover
// different columns of one row.
std::vector<std::size_t> ListWindow::SelectedRows() const {
  std::vector<int> places;
  for (const QItemSelectionRange& range : table_->selectionModel()->selection()) {
    for (int place = range.top(); place <= range.bottom(); ++place) places.push_back(place);
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  std::vector<std::size_t> rows;
  rows.reserve(places.size());
  for (const int place : places) rows.push_back(static_cast<std::size_t>(sorted_->SourceRow(place)));
  return rows;
}

int ListWindow::CurrentRow() const {
  const QModelIndex current = table_->currentIndex();
  return current.isValid() ? sorted_->SourceRow(current.row()) : -1;
}

// A row without a place leaves the selection as it was. The current column is kept, so that
// selecting a row does not scroll the table sideways; without a current cell the first column in
// display order is used.
void ListWindow::SelectRow(int row) {
  const int place = sorted_->PlaceOf(row);
  if (place < 0) return;
  const int column = table_->currentIndex().isValid() ? table_->currentIndex().column()
                                                      : table_->horizontalHeader()->logicalIndex(0);
  const QModelIndex index = sorted_->index(place, std::max(0, column));
  table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table_->scrollTo(index);
}

QString ListWindow::SelectedRowsText() const {
  const std::vector<std::size_t> rows = SelectedRows();
  if (rows.empty()) return {};
  const QHeaderView* header = table_->horizontalHeader();
  std::vector<std::string> titles;
  std::vector<std::size_t> columns;
  // Walks the header from left to right and adds title and column together, so that the two lists
  // stay in step. With columns 0, 1, 2, column 2 dragged to the front and column 0 hidden, the
  // text holds columns 2 and 1.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (header->isSectionHidden(column)) continue;
    columns.push_back(static_cast<std::size_t>(column));
    titles.push_back(rows_->headerData(column, Qt::Horizontal).toString().toStdString());
  }
  const std::string text = TabSeparatedRows(titles, rows_->rows(), rows, columns);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ListWindow::CopySelectedRows() {
  const QString text = SelectedRowsText();
  // Without a selection the clipboard keeps what it held.
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

bool ListWindow::FindRow(const QString& text, SearchDirection direction) {
  const int current = table_->currentIndex().isValid() ? table_->currentIndex().row() : -1;
  // The search counts in places, starting from the current one or from -1 when there is none, and
  // is given the sort order to follow. Its result is a place too.
  const int place = FindRowContaining(rows_->rows(), text, current, direction, sorted_->order());
  if (place < 0) return false;
  // Finding the matching column needs the row of the copy, not the place. The scroll goes to that
  // column, so a match far to the right comes into view although the current cell is in column 0.
  const int row = sorted_->SourceRow(place);
  const QModelIndex found = sorted_->index(place, 0);
  table_->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table_->scrollTo(sorted_->index(place, std::max(0, FindColumnContaining(rows_->rows(), static_cast<std::size_t>(row), text))));
  return true;
}

void ListWindow::ShowFindDialog() {
  // The dialog is created at the first use and kept, so later calls reuse it and the signal is
  // connected only once.
  if (findDialog_ == nullptr) {
    findDialog_ = new FindRowDialog(this);
    connect(findDialog_, &FindRowDialog::findRequested, this,
            [this](const QString& text, SearchDirection direction) { findDialog_->ShowResult(FindRow(text, direction)); });
  }
  findDialog_->show();
  findDialog_->raise();
  findDialog_->activateWindow();
  // Selecting the earlier text lets typing replace it at once.
  findDialog_->textEdit()->selectAll();
  findDialog_->textEdit()->setFocus(Qt::ShortcutFocusReason);
}

RowTable ListWindow::RowsAsShown() const {
  // An empty order stands for the copied rows' own order, so they are returned as they are, not as
  // an empty table. Only the row order is applied: unlike copied text, the result takes no account
  // of hidden or moved columns.
  if (sorted_->order().empty()) return RowTable(rows_->rows());
  return RowsInOrder(rows_->rows(), sorted_->order());
}

QString ListWindow::StatusText() const {
  // The selection is counted through SelectedRows, so a row covered by several ranges counts once.
  QString text = tr("共 %1 行").arg(rows_->rowCount()) + QStringLiteral("    ") +
                 tr("已选 %1 行").arg(SelectedRows().size());
  if (!filterText_.isEmpty()) text += QStringLiteral("    ") + filterText_;
  return text;
}

void ListWindow::UpdateStatus() { status_->setText(StatusText()); }

// Enter and the menu entry both come here; without a current cell nothing happens, so OpenRow is
// not given -1 from here.
void ListWindow::OpenCurrentRow() {
  const int row = CurrentRow();
  if (row >= 0) OpenRow(row);
}

}  // namespace vesk::ui
