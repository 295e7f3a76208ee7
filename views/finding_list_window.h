#pragma once
// The checks' findings in a window of their own (ListWindow), copied from "数据检查" with the rows
// they are listed in. Opening a finding asks for its record in the view of its file, as in the
// checks view. The title names the folder and the side.
#include <vector>

#include "finding.h"
#include "list_window.h"
#include "output_form.h"

namespace vesk::ui {

class CCheckDlg;
class MessagePresenter;

class FindingListWindow final : public ListWindow {
  Q_OBJECT

 public:
  // The view's findings listed now; the window is the view's child, closed with it.
  explicit FindingListWindow(const CCheckDlg& view);

  const std::vector<checks::Finding>& findings() const { return findings_; }

  // Writes the findings, in the order shown, to path in the format; a failure is a message.
  bool ExportTo(const QString& path, const OutputForm& form);

 signals:
  void findingOpened(const vesk::checks::Finding& finding);

 protected:
  void OpenRow(int row) override;
  void ExportRows() override;

 private:
  MessagePresenter& messages_;
  std::vector<checks::Finding> findings_;
  QString exportFolder_;
  QString sideName_;
};

}  // namespace vesk::ui
