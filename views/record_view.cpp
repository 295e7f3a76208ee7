/*
 * Runs the queries of one log view and serves everything that depends on the listed rows. A query
 * loads the selected side's file, decodes it into the list, and keeps the bytes, side and findings
 * that belong to those rows; the record window and the separate list window draw on that state.
 * The filter button, a plain query and a jump to a record all pass through Query, which calls
 * ForgetRows first so that the record window drops the old rows and bytes before they are
 * replaced.
 */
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
#include <QSettings>
#include <QStringList>

#include "export_folder.h"
#include "field_value.h"
#include "finding_notes.h"
#include "station_checks.h"
#include "view_kinds.h"
#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "message_presenter.h"
#include "path_text.h"
#include "record_list_window.h"
#include "record_window.h"
#include "sides.h"
#include "translated_text.h"
#include "utf8_text.h"

namespace vesk::ui {
// The digits run from year to second at fixed widths, so comparing two such strings compares the
// times: 2024-03-05 07:08:09 gives 20240305070809. Query relies on this to detect a reversed
// range.
std::string PickerText(const QDateTimeEdit& picker) {
  const QDateTime value = picker.dateTime();
  const QDate date = value.date();
  const QTime time = value.time();
  return FilterText(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

// The base class is built before descriptor_ is bound, so its arguments call Describe(kind) again
// instead of using the member.
RecordView::RecordView(ViewKind kind, MessagePresenter& messages, QWidget* parent)
    : ViewFrame(TemplateFor(kind).id, TemplateFor(kind).controls, LogText(Describe(kind).heading),
                Describe(kind).columnTitles, Describe(kind).widths, messages, parent),
      descriptor_(Describe(kind)) {
  if (filterButton() != nullptr) connect(filterButton(), &QPushButton::clicked, this, &RecordView::OnFilter);
  // In the list's menu after its own entries, "导出…" last.
  AddNewWindowAction([this] { OpenInNewWindow(); });
  // Ctrl+S exports from any control of the view.
  m_exportAction = new QAction(tr("导出…"), this);
  m_exportAction->setShortcut(QKeySequence::Save);
  // With Qt's default window-wide context, two views in one window would both claim Ctrl+S, and Qt
  // would treat the shortcut as ambiguous and trigger neither.
  m_exportAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  m_exportAction->setEnabled(false);
  connect(m_exportAction, &QAction::triggered, this, &RecordView::OnExport);
  list()->addAction(m_exportAction);
  addAction(m_exportAction);
  connect(list(), &CListCtrlH::rowOpened, this, &RecordView::OpenRecord);
  // The configuration's group headings are the layout's texts, shown in the user's language.
  if (const FieldTable* table = descriptor_.fieldTable(); table != nullptr && !table->groups.empty()) list()->rowModel()->SetColumnTranslation(0, LogText);
}

// The request is a member, not an argument, so that it outlives a failed load: if the file cannot
// be read, the next plain query still filters, and the one after a successful load does not.
void RecordView::OnFilter() {
  m_nFilterRequest = 1;
  OnQuery();
}

void RecordView::OnQuery() { Query(m_nFilterRequest == 1); }

bool RecordView::QueryAndSelect(std::string_view side, std::optional<std::size_t> row, std::string_view field) {
  sideCombo()->setCurrentIndex(side == kSides[0] ? 0 : 1);
  // A successful Query clears the request, so it is saved here and put back afterwards.
  const int pending = m_nFilterRequest;
  const bool loaded = Query(false);
  m_nFilterRequest = pending;
  if (!loaded || !row) return loaded;
  // Rows count from 0, so with 5 rows listed, row 5 is already refused. The freshly loaded rows
  // stay on screen even then.
  if (*row >= static_cast<std::size_t>(list()->GetItemCount())) return false;
  // The field's cell, far right in a history's wide rows; the row's first cell without one.
  std::size_t column = 0;
  if (const auto index = field.empty() ? std::nullopt : FieldRow(descriptor_.kind, field)) {
    column = descriptor_.cellOfField(*row, *index).column;
  }
  SelectRow(static_cast<int>(*row), static_cast<int>(column));
  list()->setFocus(Qt::OtherFocusReason);
  return true;
}

bool RecordView::Query(bool filtered) {
  // Empty first, so a query that stops early leaves the list empty.
  ForgetRows();

  LoadResult loaded = LoadLogFileFrom(folder(), descriptor_.prefix, side());
  if (!loaded.ok()) {
    // The filter request stays: the next query of this view still filters.
    // The board's words, then which file and the system's reason, as the checks list them.
    messages().ShowMessage(this, LogText(LoadFailureMessage(*loaded.failure)),
                           FromUtf8(PathText(loaded.path.filename())) + QStringLiteral(": ") + FromUtf8(loaded.reason));
    return false;
  }

  DateFilter filter;
  // The pickers are dereferenced only for a kind that has a date filter.
  if (descriptor_.hasDateFilter()) filter = DateFilter{PickerText(*startPicker()), PickerText(*endPicker())};
  // Decoding must come before the bytes are moved into m_bytes, because it reads them through
  // loaded. A null filter lists every record.
  DecodeResult decoded = DecodeView(descriptor_, loaded.data(), filtered ? &filter : nullptr);
  // No record lies in a range that ends before it starts; the empty list says why.
  const bool reversed = filtered && filter.start > filter.end;
  // The bytes stay for the record window: at most 2 MiB, beside the rows' few megabytes.
  m_bytes = std::move(loaded.bytes);
  m_rowsSide = std::string(side());
  m_rowsFilter = filtered ? tr("%1 至 %2").arg(startPicker()->dateTime().toString(QString::fromLatin1(kPickerFormat)),
                                               endPicker()->dateTime().toString(QString::fromLatin1(kPickerFormat)))
                          : QString();

  // Taken before the rows are moved into the list.
  const bool any = !decoded.rows.empty();
  list()->SetRows(std::move(decoded.rows));
  // Needs both m_rowsSide and the new rows in the model, so it follows their assignment.
  MarkFindings();
  m_exportAction->setEnabled(any);
  // Replaces the label's whole text, so the reversed-range message below has to be appended after
  // it.
  ShowNotice(loaded.notice, decoded.notice);
  if (reversed) {
    QString text = noticeLabel()->text();
    if (!text.isEmpty()) text += QLatin1Char(' ');
    noticeLabel()->setText(text + tr("开始时间 %1 晚于结束时间 %2：没有记录在此范围内。")
                                      .arg(startPicker()->dateTime().toString(QString::fromLatin1(kPickerFormat)),
                                           endPicker()->dateTime().toString(QString::fromLatin1(kPickerFormat))));
  }
  m_nFilterRequest = 0;
  return true;
}

void RecordView::MarkFindings() {
  if (std::find(checks::kCheckedKinds.begin(), checks::kCheckedKinds.end(), descriptor_.kind) ==
      checks::kCheckedKinds.end()) {
    return;
  }
  // The side's checks read its other files too: a delivery's number follows the other file's.
  m_findings = checks::CheckSide(folder(), m_rowsSide);
  // m_findings covers the whole side, so the kind is passed to pick out this view's; the record
  // window skips other kinds likewise.
  list()->rowModel()->SetRowFindings(RowsWithFindings(m_findings, descriptor_.kind, list()->rowModel()->rows()));
}

RecordListWindow* RecordView::OpenInNewWindow() {
  if (list()->rowModel()->rows().empty()) return nullptr;
  auto* window = new RecordListWindow(*this);
  connect(window, &RecordListWindow::recordOpened, this,
          [this](ViewKind kind, const QString& side, std::size_t record) { emit recordOpened(kind, side, record, true); });
  window->show();
  return window;
}

// The record window goes first: it holds a pointer to the list's rows, and its dump was given the
// bytes in m_bytes.
void RecordView::ForgetRows() {
  m_findings.clear();
  if (m_recordWindow != nullptr) m_recordWindow->Forget();
  ViewFrame::ForgetRows();
  m_exportAction->setEnabled(false);
  m_bytes = LoadBuffer{};
}

// The field is looked up before ShowRecord, whose SelectRow call can move the current cell. If the
// current cell lies in another row, the record opens without a particular field.
void RecordView::OpenRecord(int row) {
  const QModelIndex current = list()->currentIndex();
  const FieldDef* field = current.isValid() && current.row() == row
                              ? descriptor_.cellField(static_cast<std::size_t>(row), static_cast<std::size_t>(current.column()))
                              : nullptr;
  ShowRecord(row);
  if (field != nullptr && m_recordWindow != nullptr) {
    // The field points into the descriptor's field array, so the distance from its start is the
    // index: the third field gives 2.
    m_recordWindow->SelectField(static_cast<std::size_t>(field - descriptor_.fields().data()));
  }
}

void RecordView::ShowRecord(int row) {
  const RowTable& rows = list()->rowModel()->rows();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.rowCount()) return;
  SelectRow(row);
  if (m_recordWindow == nullptr) {
    m_recordWindow = new RecordWindow(descriptor_, this);
    // Stepping in the window comes back through ShowRecord, which keeps the list's selection and
    // the record shown together.
    connect(m_recordWindow, &RecordWindow::rowRequested, this, &RecordView::ShowRecord);
    connect(m_recordWindow, &RecordWindow::recordOpened, this,
            [this](ViewKind kind, const QString& side, std::size_t record) { emit recordOpened(kind, side, record, true); });
  }
  // Origin and findings must be set before ShowRow, which reads both for the title, the field
  // notes and the records around a delivery.
  m_recordWindow->SetOrigin(folder(), m_rowsSide);
  m_recordWindow->SetFindings(&m_findings);
  m_recordWindow->ShowRow(rows, loadedBytes(), static_cast<std::size_t>(row));
  m_recordWindow->show();
  m_recordWindow->raise();
  m_recordWindow->activateWindow();
}

bool RecordView::ExportTo(const QString& path, const OutputForm& form) {
  // An empty string means success; otherwise it is the reason shown to the user.
  const QString failure = ExportRows(path, form, descriptor_, list()->rowModel()->rows());
  if (failure.isEmpty()) {
    // The next export starts where this one went, in any view and after a restart.
    RememberExportFolder(settings(), path);
    return true;
  }
  messages().ShowMessage(this, tr("无法写入文件 %1：%2").arg(path, failure));
  return false;
}

void RecordView::OnExport() {
  if (list()->rowModel()->rows().empty()) return;
  const QString suggested =
      ExportFolder() + QStringLiteral("/%1_%2.csv").arg(FromUtf8(descriptor_.cliName), FromUtf8(side()));
  const ExportTarget target = AskExportTarget(this, suggested);
  // The format is dereferenced only when a path was chosen.
  if (!target.path.isEmpty()) ExportTo(target.path, *target.form);
}

QString RecordView::ExportFolder() const {
  // The ui:: qualifier is needed because this method's own name hides the free function.
  return ui::ExportFolder(settings(), folder().empty() ? QDir::currentPath() : FromUtf8(PathText(folder())));
}

// Both notices share one line, separated by a space. The label is set even when both are empty,
// which clears the previous query's text.
void RecordView::ShowNotice(const std::string& loadNotice, const std::string& decodeNotice) {
  QString text = LogText(loadNotice);
  if (!decodeNotice.empty()) {
    if (!text.isEmpty()) text += QLatin1Char(' ');
    text += LogText(decodeNotice);
  }
  noticeLabel()->setText(text);
}

}  // namespace vesk::ui
