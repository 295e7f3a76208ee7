#include "check_dlg.h"

#include <array>
#include <filesystem>
#include <system_error>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>

#include "export_folder.h"
#include "finding_columns.h"
#include "finding_notes.h"
#include "finding_list_window.h"
#include "finding_table.h"
#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "message_presenter.h"
#include "path_text.h"
#include "row_export.h"
#include "sides.h"
#include "station_checks.h"
#include "translated_text.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

// side, record, offset, kind, check, field, expected, found, what: the found text of a file that
// cannot be loaded (the message and the reason) is the long one.
constexpr auto kFindingColumnPixels = std::to_array<int>({45, 60, 65, 60, 95, 250, 110, 420, 160});
static_assert(kFindingColumnPixels.size() == checks::kFindingColumns.size());

// Whether the side has a delivery file to check, loadable or not.
bool HasDeliveryFile(const std::filesystem::path& folder, std::string_view side) {
  for (const ViewKind kind : {ViewKind::Offline, ViewKind::Transactions}) {
    std::error_code error;
    if (std::filesystem::symlink_status(LogFilePath(folder, Describe(kind).prefix, side), error).type() !=
        std::filesystem::file_type::not_found) {
      return true;
    }
  }
  return false;
}

}  // namespace

CCheckDlg::CCheckDlg(MessagePresenter& messages, QWidget* parent)
    : ViewFrame(kChecksTemplateId, ChecksTemplate(), TranslatedText(kViewNameContext, kChecksViewName),
                checks::kFindingColumns, ColumnWidths{Align::Left, kFindingColumnPixels}, messages, parent) {
  // Both sides in one list, the side column saying which.
  sideCombo()->addItem(tr("全部"));
  connect(list(), &CListCtrlH::rowOpened, this, &CCheckDlg::OpenFinding);
  // A file's finding is the loading message and the reason; the message in the user's language.
  list()->rowModel()->SetColumnTranslation(static_cast<int>(checks::FindingColumn::Found), LogText);
  AddNewWindowAction([this] { OpenInNewWindow(); });
  // Ctrl+S saves the findings from any control of the view, as in the log views.
  m_exportAction = new QAction(TranslatedText("vesk::ui::RecordView", "导出…"), this);
  m_exportAction->setShortcut(QKeySequence::Save);
  m_exportAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  m_exportAction->setEnabled(false);
  connect(m_exportAction, &QAction::triggered, this, &CCheckDlg::OnExport);
  list()->addAction(m_exportAction);
  addAction(m_exportAction);
}

FindingListWindow* CCheckDlg::OpenInNewWindow() {
  if (m_findings.empty()) return nullptr;
  auto* window = new FindingListWindow(*this);
  connect(window, &FindingListWindow::findingOpened, this, &CCheckDlg::findingOpened);
  window->show();
  return window;
}

void CCheckDlg::OnQuery() {
  ForgetRows();
  const bool both = sideCombo()->currentIndex() == kBothSides;
  m_findings = both ? checks::CheckFolder(folder()) : checks::CheckSide(folder(), side());
  list()->SetRows(checks::FindingRows(m_findings, FindingLanguage()));
  m_exportAction->setEnabled(!m_findings.empty());
  // A record number or offset of a large file, or a long reason, must not be cut short.
  list()->FitColumnsToContents();
  if (m_findings.empty()) {
    const bool anyDeliveryFile = both ? HasDeliveryFile(folder(), kSides[0]) || HasDeliveryFile(folder(), kSides[1])
                                      : HasDeliveryFile(folder(), side());
    noticeLabel()->setText(anyDeliveryFile ? tr("没有发现问题。") : tr("此加油点没有交易文件可检查。"));
  }
}

void CCheckDlg::OpenFinding(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_findings.size()) return;
  emit findingOpened(m_findings[static_cast<std::size_t>(row)]);
}

bool CCheckDlg::ExportTo(const QString& path, const OutputForm& form) {
  const QString failure = ExportRows(path, form, FindingsExportTable(), list()->rowModel()->rows());
  if (failure.isEmpty()) {
    RememberExportFolder(settings(), path);
    return true;
  }
  messages().ShowMessage(this, TranslatedText("vesk::ui::RecordView", "无法写入文件 %1：%2").arg(path, failure));
  return false;
}

void CCheckDlg::OnExport() {
  if (m_findings.empty()) return;
  const QString start = ExportFolder(settings(), folder().empty() ? QDir::currentPath() : FromUtf8(PathText(folder())));
  const QString sideName = sideCombo()->currentIndex() == kBothSides ? QStringLiteral("AB") : FromUtf8(side());
  const ExportTarget target = AskExportTarget(this, start + QStringLiteral("/findings_%1.csv").arg(sideName));
  if (!target.path.isEmpty()) ExportTo(target.path, *target.form);
}

void CCheckDlg::ForgetRows() {
  ViewFrame::ForgetRows();
  m_findings.clear();
  if (m_exportAction != nullptr) m_exportAction->setEnabled(false);
}

}  // namespace vesk::ui
