#include "view_frame.h"

#include <algorithm>

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "list_ctrl_h.h"
#include "sides.h"
#include "translated_text.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

Qt::Alignment ToQtAlignment(Align align) {
  switch (align) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

// The pickers cover the range the board's own tools accept, which keeps every year four digits.
QDateTime EarliestPickable() { return QDateTime(QDate(1601, 1, 1), QTime(0, 0, 0)); }
QDateTime LatestPickable() { return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)); }

}  // namespace

ViewFrame::ViewFrame(int templateId, std::span<const ControlPlacement> controls, const QString& heading,
                     std::span<const std::string_view> columnTitles, ColumnWidths widths, MessagePresenter& messages,
                     QWidget* parent)
    : QWidget(parent), templateId_(templateId), messages_(messages) {
  setVisible(false);
  CreateControls(controls, heading);
  SetUpList(columnTitles, widths);
}

void ViewFrame::CreateControls(std::span<const ControlPlacement> controls, const QString& heading) {
  QWidget* previous = nullptr;
  for (const auto& placement : controls) {
    const QRect rect = ToPixels(placement.rect);
    QWidget* control = nullptr;
    switch (placement.control) {
      case ViewControl::Heading: control = m_heading = new QLabel(heading, this); break;
      case ViewControl::SideLabel: control = new QLabel(tr("加油点："), this); break;
      case ViewControl::StartLabel: control = new QLabel(tr("开始时间："), this); break;
      case ViewControl::EndLabel: control = new QLabel(tr("结束时间："), this); break;
      case ViewControl::Query:
        control = m_query = new QPushButton(tr("查询"), this);
        connect(m_query, &QPushButton::clicked, this, &ViewFrame::OnQuery);
        break;
      case ViewControl::Filter: control = m_filter = new QPushButton(tr("筛选"), this); break;
      case ViewControl::Side:
        control = m_side = new QComboBox(this);
        for (const std::string_view side : kSides) m_side->addItem(FromUtf8(side));
        m_side->setCurrentIndex(0);
        break;
      case ViewControl::Start:
      case ViewControl::End: {
        // A new picker holds the local date and time of its creation; nothing sets it later.
        auto* picker = new QDateTimeEdit(QDateTime::currentDateTime(), this);
        picker->setDateTimeRange(EarliestPickable(), LatestPickable());
        picker->setDisplayFormat(QString::fromLatin1(kPickerFormat));
        picker->setCalendarPopup(true);
        picker->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        (placement.control == ViewControl::Start ? m_start : m_end) = picker;
        control = picker;
        break;
      }
      case ViewControl::List:
        control = m_list = new CListCtrlH(this);
        // Ctrl+F finds in the list from any control of the view.
        addAction(m_list->findAction());
        break;
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) button->setAutoDefault(false);
    QRect placed = rect;
    // A combo box's template height includes its drop-down; a label grows to its font if needed.
    if (placement.control == ViewControl::Side) placed.setHeight(control->sizeHint().height());
    if (qobject_cast<QLabel*>(control) != nullptr) {
      placed.setHeight(std::max(rect.height(), control->sizeHint().height()));
      placed.setWidth(std::max(rect.width(), control->sizeHint().width()));
    }
    control->setGeometry(placed);
    if (control->focusPolicy() != Qt::NoFocus) {
      if (previous != nullptr) setTabOrder(previous, control);
      previous = control;
    }
  }

  // Messages that need no answer (a short file, a last record cut off) go in a line of their own
  // between the controls and the list.
  m_notice = new QLabel(this);
  m_notice->setObjectName(QStringLiteral("notice"));
  m_notice->setWordWrap(true);
  // Red by the label's palette: Qt for Windows is built without style sheets
  // (scripts/build-qt-mingw.sh).
  QPalette noticeColours = m_notice->palette();
  noticeColours.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
  m_notice->setPalette(noticeColours);
  m_notice->setGeometry(DluToPixelsX(30), kListTop - 40, 1, 36);
}

void ViewFrame::StyleList(CListCtrlH& list) {
  list.m_bOwnerDraw = true;
  list.SetBkColor(0x00FFFFFF);
  list.SetTextBkColor(0x00FFFFFF);
  list.m_clrRowText = 0;
  list.m_bStripedRows = false;
  list.m_nRowFontHeight = kRowFontHeight;
  list.RemeasureRows();
}

void ViewFrame::SetUpList(std::span<const std::string_view> columnTitles, ColumnWidths widths) {
  StyleList(*m_list);
  for (std::size_t column = 0; column < columnTitles.size(); ++column) {
    // A history's titles are the board's field names, which LogText leaves as they are.
    m_list->InsertColumn(static_cast<int>(column), LogText(columnTitles[column]), ToQtAlignment(widths.align),
                         widths.pixels[column]);
  }
}

void ViewFrame::LayoutList() {
  const QRect client = rect().adjusted(0, kListBottomGap, 0, -kListBottomGap);
  m_list->setGeometry(client.left(), kListTop, client.width(), client.bottom() + 1 - kListTop);
  m_notice->setGeometry(m_notice->x(), m_notice->y(), std::max(1, width() - 2 * m_notice->x()), m_notice->height());
}

void ViewFrame::SetFolder(const std::filesystem::path& folder) {
  m_folder = folder;
  // Rows of another folder must not stay on screen under the new folder's caption.
  ForgetRows();
}

std::string_view ViewFrame::side() const { return FuelingPoint(m_side != nullptr ? m_side->currentIndex() : 0); }

void ViewFrame::SelectRow(int row, int column) {
  // Stepping from row to row keeps the column the user was looking at (and Enter opens its field).
  if (column < 0) column = m_list->currentIndex().isValid() ? m_list->currentIndex().column() : 0;
  const QModelIndex index = m_list->model()->index(row, column);
  m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_list->scrollTo(index);
}

void ViewFrame::ForgetRows() {
  m_list->DeleteAllItems();
  m_notice->clear();
}

}  // namespace vesk::ui

namespace vesk::ui {

void ViewFrame::AddNewWindowAction(std::function<void()> open) {
  m_newWindowAction = new QAction(tr("在新窗口中打开"), this);
  m_newWindowAction->setShortcut(QKeySequence::New);
  m_newWindowAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  m_newWindowAction->setEnabled(false);
  connect(m_newWindowAction, &QAction::triggered, this, std::move(open));
  // Whatever fills or empties the list decides whether there is anything to open.
  connect(m_list->model(), &QAbstractItemModel::modelReset, m_newWindowAction,
          [this] { m_newWindowAction->setEnabled(m_list->model()->rowCount() > 0); });
  m_list->addAction(m_newWindowAction);
}

}  // namespace vesk::ui
