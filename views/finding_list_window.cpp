/*
 * Copies the checks view's findings, folder and side when the window is built, so later openings
 * and exports read these copies. A row number of the copied list indexes findings_ directly,
 * however the window is sorted. ExportRows asks for a target and hands it to ExportTo, which
 * writes the rows in the order shown.
 */
#include "finding_list_window.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStringList>

#include "check_dlg.h"
#include "export_folder.h"
#include "finding_table.h"
#include "message_presenter.h"
#include "path_text.h"
#include "translated_text.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

QString FolderText(const CCheckDlg& view) {
  return view.folder().empty() ? QDir::currentPath() : FromUtf8(PathText(view.folder()));
}

}  // namespace

FindingListWindow::FindingListWindow(const CCheckDlg& view)
    : ListWindow(*view.list(),
                 [](std::size_t, std::size_t column) {
                   // A column past the end of kFindingTypes sorts as text instead of reading
                   // outside the array.
                   return column < kFindingTypes.size() ? kFindingTypes[column] : ValueType::Text;
                 },
                 QStringLiteral("findings"), view.settings(),
                 tr("加油点：%1").arg(view.sideCombo()->currentText()), const_cast<CCheckDlg*>(&view)),
      messages_(view.messages()),
      findings_(view.findings()),
      exportFolder_(FolderText(view)),
      sideName_(view.sideCombo()->currentIndex() == CCheckDlg::kBothSides ? QStringLiteral("AB")
                                                                         : view.sideCombo()->currentText()) {
  setWindowTitle(QStringList{view.headingLabel()->text(), filterText(), QDir::toNativeSeparators(exportFolder_)}.join(
      QStringLiteral(" — ")));
}

void FindingListWindow::OpenRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= findings_.size()) return;
  SelectRow(row);
  emit findingOpened(findings_[static_cast<std::size_t>(row)]);
}

bool FindingListWindow::ExportTo(const QString& path, const OutputForm& form) {
  const QString failure = ui::ExportRows(path, form, FindingsExportTable(), RowsAsShown());
  if (failure.isEmpty()) {
    // Only a successful write changes the remembered folder, so a path that failed does not become
    // the next starting point.
    RememberExportFolder(settings(), path);
    return true;
  }
  messages_.ShowMessage(this, TranslatedText("vesk::ui::RecordView", "无法写入文件 %1：%2").arg(path, failure));
  return false;
}

void FindingListWindow::ExportRows() {
  if (findings_.empty()) return;
  const QString start = ExportFolder(settings(), exportFolder_);
  const ExportTarget target = AskExportTarget(this, start + QStringLiteral("/findings_%1.csv").arg(sideName_));
  // The form is dereferenced only when a path came back; an empty path ends the export without a
  // message.
  if (!target.path.isEmpty()) ExportTo(target.path, *target.form);
}

}  // namespace vesk::ui
