/*
 * Turns a ViewKind into a new instance of the view class whose constructor passes that same kind
 * to RecordView.
 */
#include "view_dialogs.h"

namespace vesk::ui {

RecordView* CreateView(ViewKind kind, MessagePresenter& messages, QWidget* parent) {
  switch (kind) {
    case ViewKind::Offline: return new COffLineRecordDlg(messages, parent);
    case ViewKind::Transactions: return new CRecordDlg(messages, parent);
    case ViewKind::Faults: return new CErrorDlg(messages, parent);
    case ViewKind::Config: return new CConfigDlg(messages, parent);
    case ViewKind::Totalizer: return new CTotalDlg(messages, parent);
    case ViewKind::CalculatorInfo: return new CInfoDlg(messages, parent);
    case ViewKind::Debug: return new CDebugDlg(messages, parent);
    case ViewKind::Count: break;
  }
  // Count and values outside the enumeration end here, so a loop over the kinds must stop before
  // Count.
  return nullptr;
}

}  // namespace vesk::ui
