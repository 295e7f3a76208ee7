#include "record_view.h"

#include <algorithm>
#include <array>

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "column_widths.h"
#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "message_presenter.h"
#include "path_text.h"
#include "record_window.h"
#include "translated_text.h"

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

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The pickers cover the range the board's own tools accept, which keeps every year four digits.
QDateTime EarliestPickable() { return QDateTime(QDate(1601, 1, 1), QTime(0, 0, 0)); }
QDateTime LatestPickable() { return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)); }

}  // namespace

std::string PickerText(const QDateTimeEdit& picker) {
  const QDateTime value = picker.dateTime();
  const QDate date = value.date();
  const QTime time = value.time();
  return FilterText(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

RecordView::RecordView(ViewKind kind, MessagePresenter& messages, QWidget* parent)
    : QWidget(parent), descriptor_(Describe(kind)), template_(TemplateFor(kind)), messages_(messages) {
  setVisible(false);
  CreateControls();
  SetUpList();
}

void RecordView::CreateControls() {
  QWidget* previous = nullptr;
  for (const auto& placement : template_.controls) {
    const QRect rect = ToPixels(placement.rect);
    QWidget* control = nullptr;
    switch (placement.control) {
      case ViewControl::Heading:
        control = m_heading = new QLabel(LogText(descriptor_.heading), this);
        break;
      case ViewControl::SideLabel: control = new QLabel(tr("加油点："), this); break;
      case ViewControl::StartLabel: control = new QLabel(tr("开始时间："), this); break;
      case ViewControl::EndLabel: control = new QLabel(tr("结束时间："), this); break;
      case ViewControl::Query:
        control = m_query = new QPushButton(tr("查询"), this);
        connect(m_query, &QPushButton::clicked, this, &RecordView::OnQuery);
        break;
      case ViewControl::Filter:
        control = m_filter = new QPushButton(tr("筛选"), this);
        connect(m_filter, &QPushButton::clicked, this, &RecordView::OnFilter);
        break;
      case ViewControl::Side:
        control = m_side = new QComboBox(this);
        for (const std::string_view side : kSides) {
          m_side->addItem(QString::fromLatin1(side.data(), static_cast<qsizetype>(side.size())));
        }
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
        // Ctrl+F finds in the list and Ctrl+S exports from any control of the view.
        addAction(m_list->findAction());
        m_exportAction = new QAction(tr("导出…"), this);
        m_exportAction->setShortcut(QKeySequence::Save);
        m_exportAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_exportAction->setEnabled(false);
        connect(m_exportAction, &QAction::triggered, this, &RecordView::OnExport);
        m_list->addAction(m_exportAction);
        addAction(m_exportAction);
        connect(m_list, &CListCtrlH::rowOpened, this, &RecordView::ShowRecord);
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
  m_notice->setStyleSheet(QStringLiteral("color: #b00000;"));
  m_notice->setGeometry(DluToPixelsX(30), kListTop - 40, 1, 36);
}

void RecordView::SetUpList() {
  m_list->m_bOwnerDraw = true;
  m_list->SetBkColor(0x00FFFFFF);
  m_list->SetTextBkColor(0x00FFFFFF);
  m_list->m_clrRowText = 0;
  m_list->m_bStripedRows = false;
  m_list->m_nRowFontHeight = kRowFontHeight;
  m_list->RemeasureRows();
  const ColumnWidths widths = ColumnWidthsOf(descriptor_.kind);
  for (std::size_t column = 0; column < descriptor_.columnTitles.size(); ++column) {
    m_list->InsertColumn(static_cast<int>(column), FromUtf8(descriptor_.columnTitles[column]),
                         ToQtAlignment(widths.align), widths.pixels[column]);
  }
}

void RecordView::LayoutList() {
  const QRect client = rect().adjusted(0, kListBottomGap, 0, -kListBottomGap);
  m_list->setGeometry(client.left(), kListTop, client.width(), client.bottom() + 1 - kListTop);
  m_notice->setGeometry(m_notice->x(), m_notice->y(), std::max(1, width() - 2 * m_notice->x()), m_notice->height());
}

void RecordView::SetFolder(const std::filesystem::path& folder) {
  m_folder = folder;
  // Rows of another folder must not stay on screen under the new folder's caption.
  ForgetRows();
}

void RecordView::OnFilter() {
  m_nFilterRequest = 1;
  OnQuery();
}

void RecordView::OnQuery() {
  // Empty first, so a query that stops early leaves the list empty.
  ForgetRows();

  const std::string_view side = FuelingPoint(m_side->currentIndex());
  LoadResult loaded = LoadLogFileFrom(m_folder, descriptor_.prefix, side);
  if (!loaded.ok()) {
    // The filter request stays: the next query of this view still filters.
    messages_.ShowMessage(this, LogText(LoadFailureMessage(*loaded.failure)));
    return;
  }

  DateFilter filter;
  if (descriptor_.hasDateFilter()) filter = DateFilter{PickerText(*m_start), PickerText(*m_end)};
  DecodeResult decoded = DecodeView(descriptor_, loaded.data(), m_nFilterRequest == 1 ? &filter : nullptr);
  // The bytes stay for the record window: at most 2 MiB, beside the rows' few megabytes.
  m_bytes = std::move(loaded.bytes);

  const bool any = !decoded.rows.empty();
  m_list->SetRows(std::move(decoded.rows));
  m_exportAction->setEnabled(any);
  ShowNotice(loaded.notice, decoded.notice);
  m_nFilterRequest = 0;
}

void RecordView::ForgetRows() {
  if (m_recordWindow != nullptr) m_recordWindow->Forget();
  m_list->DeleteAllItems();
  m_exportAction->setEnabled(false);
  m_bytes = LoadBuffer{};
  m_notice->clear();
}

void RecordView::ShowRecord(int row) {
  const RowTable& rows = m_list->rowModel()->rows();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.rowCount()) return;
  const QModelIndex index = m_list->model()->index(row, 0);
  m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_list->scrollTo(index);
  if (m_recordWindow == nullptr) {
    m_recordWindow = new RecordWindow(descriptor_, this);
    connect(m_recordWindow, &RecordWindow::rowRequested, this, &RecordView::ShowRecord);
  }
  m_recordWindow->ShowRow(rows, loadedBytes(), static_cast<std::size_t>(row));
  m_recordWindow->show();
  m_recordWindow->raise();
  m_recordWindow->activateWindow();
}

bool RecordView::ExportTo(const QString& path, ExportFormat format) {
  const QString failure = ExportRows(path, format, descriptor_, m_list->rowModel()->rows());
  if (failure.isEmpty()) return true;
  messages_.ShowMessage(this, tr("无法写入文件 %1：%2").arg(path, failure));
  return false;
}

void RecordView::OnExport() {
  if (m_list->rowModel()->rows().empty()) return;
  struct Choice {
    ExportFormat format;
    QString filter;
  };
  const std::array<Choice, 4> choices{{
      {ExportFormat::CsvUtf8Bom, tr("CSV，UTF-8 带 BOM (*.csv)")},
      {ExportFormat::CsvGbk, tr("CSV，GBK (*.csv)")},
      {ExportFormat::Jsonl, tr("JSON Lines (*.jsonl)")},
      {ExportFormat::Xlsx, tr("Excel 工作簿 (*.xlsx)")},
  }};
  QStringList filters;
  for (const Choice& choice : choices) filters << choice.filter;

  const std::string_view side = FuelingPoint(m_side->currentIndex());
  const QString folder = m_folder.empty() ? QDir::currentPath() : FromUtf8(PathText(m_folder));
  const QString suggested = folder + QStringLiteral("/%1_%2.csv").arg(FromUtf8(descriptor_.cliName), FromUtf8(side));
  QString chosenFilter = filters.first();
  QString path = QFileDialog::getSaveFileName(this, tr("导出"), suggested, filters.join(QStringLiteral(";;")), &chosenFilter);
  if (path.isEmpty()) return;
  const ExportFormat format = choices[static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(chosenFilter)))].format;
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + ExportExtension(format);
  ExportTo(path, format);
}

void RecordView::ShowNotice(const std::string& loadNotice, const std::string& decodeNotice) {
  QString text = LogText(loadNotice);
  if (!decodeNotice.empty()) {
    if (!text.isEmpty()) text += QLatin1Char(' ');
    text += LogText(decodeNotice);
  }
  m_notice->setText(text);
}

}  // namespace vesk::ui
