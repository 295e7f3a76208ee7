#include "check_dlg.h"

#include <array>
#include <filesystem>
#include <system_error>

#include <QLabel>

#include "finding_columns.h"
#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "station_checks.h"
#include "translated_text.h"

namespace vesk::ui {
namespace {

// side, record, offset, kind, check, field, expected, found: the found text of a file that cannot
// be loaded (the message and the reason) is the long one.
constexpr auto kFindingColumnPixels = std::to_array<int>({45, 60, 65, 60, 95, 250, 110, 420});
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
  connect(list(), &CListCtrlH::rowOpened, this, &CCheckDlg::OpenFinding);
  // A file's finding is the loading message and the reason; the message in the user's language.
  list()->rowModel()->SetColumnTranslation(static_cast<int>(checks::kFindingColumns.size()) - 1, LogText);
}

void CCheckDlg::OnQuery() {
  ForgetRows();
  m_findings = checks::CheckSide(folder(), side());
  list()->SetRows(checks::FindingRows(m_findings));
  // A record number or offset of a large file, or a long reason, must not be cut short.
  list()->FitColumnsToContents();
  if (m_findings.empty()) {
    noticeLabel()->setText(HasDeliveryFile(folder(), side()) ? tr("没有发现问题。") : tr("此加油点没有交易文件可检查。"));
  }
}

void CCheckDlg::OpenFinding(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= m_findings.size()) return;
  emit findingOpened(m_findings[static_cast<std::size_t>(row)]);
}

void CCheckDlg::ForgetRows() {
  ViewFrame::ForgetRows();
  m_findings.clear();
}

}  // namespace vesk::ui
