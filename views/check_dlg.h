#pragma once
// "数据检查": the consistency checks' findings on one side of the folder the views read, or on
// both ("全部"), listed under the columns of `vesklog check` by the same checks library, the words
// of the last column in the viewer's language. The view reads the files when "查询" is pressed,
// like every view, and keeps its rows while hidden. Opening a finding (a double-click, Enter)
// asks the owner to show the finding's record in the view of its kind; "导出…" (Ctrl+S) saves the
// rows listed as every view saves its own.
#include <vector>

#include <QString>

class QAction;

#include "finding.h"
#include "output_form.h"
#include "view_frame.h"

namespace vesk::ui {

class FindingListWindow;

class CCheckDlg final : public ViewFrame {
  Q_OBJECT

 public:
  explicit CCheckDlg(MessagePresenter& messages, QWidget* parent = nullptr);

  // The side selector's entry that lists both sides.
  static constexpr int kBothSides = 2;

  // The findings listed, in list order.
  const std::vector<checks::Finding>& findings() const { return m_findings; }
  QAction* exportAction() const { return m_exportAction; }

  // "在新窗口中打开": the findings listed in a window of their own, shown; nullptr when none is
  // listed. Opening a finding there asks for its record as here (findingOpened).
  FindingListWindow* OpenInNewWindow();

  // Writes the findings listed to path in the format, whole or not at all; a failure is a
  // message. False when nothing was written.
  bool ExportTo(const QString& path, const OutputForm& form);

 public slots:
  void OnQuery() override;
  // Emits findingOpened for the row's finding.
  void OpenFinding(int row);
  // Asks for a file name and type, then ExportTo.
  void OnExport();

 signals:
  // The finding whose record the user wants to see.
  void findingOpened(const vesk::checks::Finding& finding);

 protected:
  void ForgetRows() override;

 private:
  std::vector<checks::Finding> m_findings;
  QAction* m_exportAction = nullptr;
};

}  // namespace vesk::ui
