#pragma once
// "数据检查": the consistency checks' findings on one side of the folder the views read, listed
// under the columns of `vesklog check` by the same checks library. The view reads the files when
// "查询" is pressed, like every view, and keeps its rows while hidden. Opening a finding (a
// double-click, Enter) asks the owner to show the finding's record in the view of its kind.
#include <vector>

#include "finding.h"
#include "view_frame.h"

namespace vesk::ui {

class CCheckDlg final : public ViewFrame {
  Q_OBJECT

 public:
  explicit CCheckDlg(MessagePresenter& messages, QWidget* parent = nullptr);

  // The findings listed, in list order.
  const std::vector<checks::Finding>& findings() const { return m_findings; }

 public slots:
  void OnQuery() override;
  // Emits findingOpened for the row's finding.
  void OpenFinding(int row);

 signals:
  // The finding whose record the user wants to see.
  void findingOpened(const vesk::checks::Finding& finding);

 protected:
  void ForgetRows() override;

 private:
  std::vector<checks::Finding> m_findings;
};

}  // namespace vesk::ui
