/*
 * Builds the main window and switches its view area between views that are made on first use and
 * then kept. A folder opened by button, drop or at start ends in UseFolder, which hands it to the
 * views that exist; a view made later gets it from PlaceNewView. Opening a view follows one
 * pattern: hide the others, create it if its pointer is null, show it. Signals from the views lead
 * back here, so that a finding, a record or a file opens in the record view of its kind.
 */
#include "vesk_log_viewer_dlg.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>

#include "check_dlg.h"
#include "compare_dlg.h"
#include "log_folder.h"
#include "path_text.h"
#include "main_window_template.h"
#include "message_presenter.h"
#include "overview_dlg.h"
#include "record_view.h"
#include "report_maker.h"
#include "timeline_dlg.h"
#include "translated_text.h"
#include "view_dialogs.h"
#include "utf8_text.h"

// Resources compiled into a static library must be registered by hand, outside any namespace.
static void RegisterViewerResources() { Q_INIT_RESOURCE(vesk); }

namespace vesk::ui {
namespace {

// A text of the window's template, in the language installed.
QString TemplateText(std::string_view text) { return TranslatedText("vesk::ui::CVeskLogViewerDlg", text); }

// The initial m_chooseFolder. A cancelled dialog gives an empty text, which ChooseFolder takes as
// no choice.
QString AskForFolder(QWidget* owner, const QString& current) {
  return QFileDialog::getExistingDirectory(owner, CVeskLogViewerDlg::tr("打开目录"), current);
}

QString AskForCompareFolder(QWidget* owner, const QString& current) {
  return QFileDialog::getExistingDirectory(owner, CVeskLogViewerDlg::tr("选择要对比的目录"), current);
}

}  // namespace

QIcon ApplicationIcon() {
  // Comes first because the ":/vesk/" paths below can be found only once the resources are
  // registered.
  RegisterViewerResources();
  QIcon icon;
  for (int size : {16, 32, 48, 256}) icon.addFile(QStringLiteral(":/vesk/icon128_%1.png").arg(size), QSize(size, size));
  return icon;
}

QFont DialogFont() {
  // The templates' 8-point dialog font is about 11 pixels; a sans face with Arial's metrics keeps
  // the picker texts inside the template widths, and Qt falls back to a CJK face for Chinese.
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  // In pixels, not points, so the text size does not follow the screen's logical DPI.
  font.setPixelSize(12);
  return font;
}

QSize CVeskLogViewerDlg::TemplateClientSize() {
  return QSize(DluToPixelsX(kMainWidthDlu), DluToPixelsY(kMainHeightDlu));
}

// The order matters here: the window gets its size before the view area is worked out from rect()
// at the end, and the buttons are made in the order in which Tab is to visit them, since AddButton
// chains each to the one before.
CVeskLogViewerDlg::CVeskLogViewerDlg(MessagePresenter& messages, QWidget* parent)
    : QDialog(parent), m_hIcon(ApplicationIcon()), m_messages(messages), m_chooseFolder(AskForFolder), m_chooseCompareFolder(AskForCompareFolder) {
  // Minimise and maximise boxes, a system menu, and a border that does not size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setSizeGripEnabled(false);
  setWindowTitle(TemplateText(kMainCaption));
  setWindowIcon(m_hIcon);
  setFont(DialogFont());
  resize(TemplateClientSize());
  // No smaller than the template, or the buttons and the list's scroll bars would be cut off.
  setMinimumSize(TemplateClientSize());
  setAcceptDrops(true);

  for (const auto& entry : kNavigationButtons) {
    QPushButton* button = AddButton(entry.id, TranslatedText(kViewNameContext, entry.text), entry.rect);
    button->setVisible(entry.visible);
    const ViewKind kind = entry.view;
    connect(button, &QPushButton::clicked, this, [this, kind] { OpenView(kind); });
  }
  connect(AddButton(kChecksButton.id, TranslatedText(kViewNameContext, kChecksButton.text), kChecksButton.rect),
          &QPushButton::clicked, this, &CVeskLogViewerDlg::OpenChecks);
  connect(AddButton(kOverviewButton.id, TranslatedText(kViewNameContext, kOverviewButton.text), kOverviewButton.rect),
          &QPushButton::clicked, this, &CVeskLogViewerDlg::OpenOverview);
  connect(AddButton(kTimelineButton.id, TranslatedText(kViewNameContext, kTimelineButton.text), kTimelineButton.rect),
          &QPushButton::clicked, this, &CVeskLogViewerDlg::OpenTimeline);
  connect(AddButton(kCompareButton.id, TemplateText(kCompareButton.text), kCompareButton.rect), &QPushButton::clicked,
          this, &CVeskLogViewerDlg::ChooseCompareFolder);
  connect(AddButton(kReportButton.id, TemplateText(kReportButton.text), kReportButton.rect), &QPushButton::clicked,
          this, &CVeskLogViewerDlg::MakeReport);
  connect(AddButton(kOpenFolderButton.id, TemplateText(kOpenFolderButton.text), kOpenFolderButton.rect),
          &QPushButton::clicked, this, &CVeskLogViewerDlg::ChooseFolder);
  m_report = new ReportMaker(m_messages, this);
  // The platform's standard Print and Open keys run the same methods as the report and folder
  // buttons.
  auto* reportShortcut = new QShortcut(QKeySequence::Print, this);
  connect(reportShortcut, &QShortcut::activated, this, &CVeskLogViewerDlg::MakeReport);
  auto* openShortcut = new QShortcut(QKeySequence::Open, this);
  connect(openShortcut, &QShortcut::activated, this, &CVeskLogViewerDlg::ChooseFolder);

  // setLeft moves the left edge alone and leaves the right one where it is. With the edge at 250
  // and a rim of 3, the views start at x = 253 and y = 3 and end 3 pixels short of the window's
  // right and bottom.
  QRect area = rect();
  area.setLeft(kViewAreaLeft);
  m_viewArea = area.adjusted(kViewAreaRim, kViewAreaRim, -kViewAreaRim, -kViewAreaRim);
}

QPushButton* CVeskLogViewerDlg::AddButton(int id, const QString& text, const DluRect& rect) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QStringLiteral("button%1").arg(id));
  // Otherwise QDialog could give Enter to a button that does not have the focus; keyPressEvent
  // presses the focused one instead.
  button->setAutoDefault(false);
  button->setGeometry(ToPixels(rect));
  // Tab goes down the column.
  if (!m_buttons.empty()) setTabOrder(m_buttons.back().second, button);
  m_buttons.emplace_back(id, button);
  return button;
}

// Null when no button was made with that id. The button that is never shown is found as well.
QPushButton* CVeskLogViewerDlg::button(int id) const {
  for (const auto& [buttonId, button] : m_buttons) {
    if (buttonId == id) return button;
  }
  return nullptr;
}

// Runs before a view is shown, because the views share one area. m_views lists only record views
// already made; the others are null until first opened, hence the checks.
void CVeskLogViewerDlg::HideViews() {
  for (RecordView* shown : m_views) shown->hide();
  if (m_checks != nullptr) m_checks->hide();
  if (m_timeline != nullptr) m_timeline->hide();
  if (m_compare != nullptr) m_compare->hide();
  if (m_overview != nullptr) m_overview->hide();
}

// Call it once for each view, right after making it: a second call would connect recordOpened
// again and handle each signal twice. The view has missed earlier calls of UseFolder, so it gets
// the current folder here. LayoutList comes after setGeometry, when the view has its final size.
void CVeskLogViewerDlg::PlaceNewView(ViewFrame& view) {
  if (!m_folder.isEmpty()) view.SetFolder(QDir(m_folder).filesystemAbsolutePath());
  view.SetSettings(m_settings);
  view.setGeometry(m_viewArea);
  view.LayoutList();
  connect(&view, &ViewFrame::recordOpened, this, &CVeskLogViewerDlg::ShowRecordOf);
}

void CVeskLogViewerDlg::OpenView(ViewKind kind) {
  HideViews();
  // A reference into the array, so the assignment below stores the new view. The kind's value is
  // the index: m_slots needs room for every ViewKind.
  RecordView*& slot = m_slots[static_cast<std::size_t>(kind)];
  if (slot == nullptr) {
    slot = CreateView(kind, m_messages, this);
    PlaceNewView(*slot);
    // From here on HideViews and UseFolder reach the view too.
    m_views.push_back(slot);
  }
  // Made before, it keeps its place, layout and everything in it.
  slot->show();
}

void CVeskLogViewerDlg::OpenChecks() {
  HideViews();
  if (m_checks == nullptr) {
    m_checks = new CCheckDlg(m_messages, this);
    PlaceNewView(*m_checks);
    // Connected only where the view is made; on each opening, the connections would add up and one
    // finding would be handled several times.
    connect(m_checks, &CCheckDlg::findingOpened, this, &CVeskLogViewerDlg::ShowFinding);
  }
  m_checks->show();
}

void CVeskLogViewerDlg::ShowFinding(const checks::Finding& finding) {
  // Has to come first: it makes the view if there is none yet, and the next statement uses it
  // without a check.
  OpenView(finding.kind);
  // Its field's cell, made current, is what Enter then opens in the record window.
  view(finding.kind)->QueryAndSelect(finding.side, finding.record, finding.field);
}

void CVeskLogViewerDlg::OpenOverview() {
  HideViews();
  if (m_overview == nullptr) {
    m_overview = new COverviewDlg(m_messages, this);
    PlaceNewView(*m_overview);
    // A row here stands for a whole file, so its view is queried with no record to select.
    connect(m_overview, &COverviewDlg::fileOpened, this,
            [this](ViewKind kind, const QString& side) { ShowRowOf(kind, side, std::nullopt); });
  }
  m_overview->show();
  // Kept while hidden, like every view's rows; a new folder has emptied it.
  if (m_overview->overview() == nullptr) m_overview->OnQuery();
}

void CVeskLogViewerDlg::OpenTimeline() {
  HideViews();
  if (m_timeline == nullptr) {
    m_timeline = new CTimelineDlg(m_messages, this);
    PlaceNewView(*m_timeline);
  }
  m_timeline->show();
}

void CVeskLogViewerDlg::ShowRecordOf(ViewKind kind, const QString& side, std::size_t record, bool inRecordWindow) {
  OpenView(kind);
  RecordView& shown = *view(kind);
  // The query stands first in the condition so that it runs even when no record window is wanted.
  // The window opens only if the record could be selected.
  if (shown.QueryAndSelect(side.toStdString(), record) && inRecordWindow) shown.ShowRecord(static_cast<int>(record));
}

void CVeskLogViewerDlg::ShowRowOf(ViewKind kind, const QString& side, std::optional<std::size_t> row) {
  OpenView(kind);
  view(kind)->QueryAndSelect(side.toStdString(), row);
}

void CVeskLogViewerDlg::ChooseCompareFolder() {
  // The dialog starts at the folder compared last, else at the folder being read, else at the
  // working directory.
  QString current = m_compare != nullptr && !m_compare->otherFolder().empty()
                        ? FromUtf8(PathText(m_compare->otherFolder()))
                        : (m_folder.isEmpty() ? QDir::currentPath() : m_folder);
  const QString chosen = m_chooseCompareFolder(this, current);
  if (!chosen.isEmpty()) {
    CompareWith(chosen);
  } else if (m_compare != nullptr && !m_compare->otherFolder().empty()) {
    // Cancelled, but there is an earlier comparison: it is brought back as it was, without a new
    // query. With none, the view on screen stays.
    HideViews();
    m_compare->show();
  }
}

void CVeskLogViewerDlg::MakeReport() {
  // Passed on at each report, since the settings are set on the window after its constructor has
  // made m_report.
  m_report->SetSettings(m_settings);
  const std::filesystem::path folder =
      QDir(m_folder.isEmpty() ? QDir::currentPath() : m_folder).filesystemAbsolutePath();
  std::optional<std::filesystem::path> earlier;
  // A comparison counts even while its view is hidden. Without one, earlier stays unset and the
  // report is asked for the one folder.
  if (m_compare != nullptr && !m_compare->otherFolder().empty()) earlier = m_compare->otherFolder();
  m_report->Make(folder, earlier);
}

void CVeskLogViewerDlg::CompareWith(const QString& otherFolder) {
  HideViews();
  if (m_compare == nullptr) {
    m_compare = new CCompareDlg(m_messages, this);
    PlaceNewView(*m_compare);
    connect(m_compare, &CCompareDlg::openInView, this, &CVeskLogViewerDlg::ShowRowOf);
  }
  // cleanPath settles the spelling first: "/dumps/a/../b/" becomes "/dumps/b". The folder must be
  // set before OnQuery, which runs on every call, as the other folder may have changed.
  m_compare->SetOtherFolder(QDir(QDir::cleanPath(otherFolder)).filesystemAbsolutePath());
  m_compare->show();
  m_compare->OnQuery();
}

void CVeskLogViewerDlg::ChooseFolder() {
  const QString chosen = m_chooseFolder(this, m_folder.isEmpty() ? QDir::currentPath() : m_folder);
  if (!chosen.isEmpty()) OpenFolderWithOverview(chosen);
}

// False means that OpenFolder has shown its message and the view area is as it was. A readable
// folder without log files counts as opened, so its overview is shown as well.
bool CVeskLogViewerDlg::OpenFolderWithOverview(const QString& folder) {
  if (!OpenFolder(folder)) return false;
  OpenOverview();
  return true;
}

// Checks before it changes anything: when it returns false, the current folder, the views and the
// title are untouched.
bool CVeskLogViewerDlg::OpenFolder(const QString& folder) {
  if (!IsReadableFolder(folder)) {
    // The message is the template's; the folder and why it cannot be opened go beneath it, as a
    // file's load failure shows them.
    const QFileInfo info(folder);
    // Existence is asked first because a missing path is not a folder either, and would get the
    // wrong reason.
    const QString reason = !info.exists() ? tr("没有此目录") : (!info.isDir() ? tr("不是目录") : tr("无法读取此目录"));
    m_messages.ShowMessage(this, TemplateText(kOpenFolderFailed), QDir::toNativeSeparators(folder) + QStringLiteral(": ") + reason);
    return false;
  }
  UseFolder(QDir(folder).absolutePath());
  if (!HoldsLogFile(m_folder)) {
    // Opened all the same (the user may be about to copy files there), but not worth starting
    // in next time.
    m_messages.ShowMessage(this, tr("此目录中没有日志文件。"), QDir::toNativeSeparators(m_folder));
    return true;
  }
  if (m_settings != nullptr) RememberFolder(*m_settings, m_folder);
  return true;
}

// Goes round OpenFolder, so the working directory is neither checked nor remembered, and no
// message appears.
void CVeskLogViewerDlg::OpenWorkingDirectory() { UseFolder(QDir::currentPath()); }

// The one place that sets m_folder, which keeps it, the views and the title in step. It does not
// check the folder; OpenFolder does so beforehand. Views not made yet are skipped and catch up in
// PlaceNewView.
void CVeskLogViewerDlg::UseFolder(const QString& folder) {
  m_folder = QDir::cleanPath(folder);
  const auto path = QDir(m_folder).filesystemAbsolutePath();
  for (RecordView* view : m_views) view->SetFolder(path);
  if (m_checks != nullptr) m_checks->SetFolder(path);
  if (m_timeline != nullptr) m_timeline->SetFolder(path);
  if (m_compare != nullptr) m_compare->SetFolder(path);
  if (m_overview != nullptr) m_overview->SetFolder(path);
  // Built from the template's caption, not from the present title, or the folders would pile up in
  // it.
  setWindowTitle(TemplateText(kMainCaption) + FromUtf8(kCaptionFolderSeparator) + QDir::toNativeSeparators(m_folder));
}

void CVeskLogViewerDlg::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on the keypad carries KeypadModifier, which is masked out so that it counts as plain.
  // Ctrl+Enter does not, and goes to QDialog.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // A button without the auto-default look ignores Enter; it reaches the window, which presses it.
  auto* button = qobject_cast<QPushButton*>(focusWidget());
  if (enter && plain && button != nullptr && button->isVisible() && button->isEnabled()) {
    button->click();
    event->accept();
    return;
  }
  // Every other key keeps QDialog's handling, such as Escape closing the window.
  QDialog::keyPressEvent(event);
}

void CVeskLogViewerDlg::dragEnterEvent(QDragEnterEvent* event) {
  // A drag not accepted here brings no drop. The test is the one dropEvent makes, so the cursor
  // promises only what can be tried.
  if (event->mimeData() != nullptr && !DroppedFolder(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CVeskLogViewerDlg::dropEvent(QDropEvent* event) {
  const QString folder = event->mimeData() != nullptr ? DroppedFolder(*event->mimeData()) : QString();
  if (folder.isEmpty()) return;
  // Accepted before the folder is tried: one that cannot be read still ends the drag as taken, and
  // OpenFolder's message tells the user why.
  event->acceptProposedAction();
  OpenFolderWithOverview(folder);
}

}  // namespace vesk::ui
