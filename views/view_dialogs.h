#pragma once
// The seven views, one class each, so each keeps its own name and its own kind of log file.
// Everything they do is RecordView's, driven by that kind's descriptor and template.
#include "record_view.h"

namespace vesk::ui {

class COffLineRecordDlg final : public RecordView {
  Q_OBJECT

 public:
  explicit COffLineRecordDlg(MessagePresenter& messages, QWidget* parent = nullptr)
      : RecordView(ViewKind::Offline, messages, parent) {}
};

class CRecordDlg final : public RecordView {
  Q_OBJECT

 public:
  explicit CRecordDlg(MessagePresenter& messages, QWidget* parent = nullptr)
      : RecordView(ViewKind::Transactions, messages, parent) {}
};

class CErrorDlg final : public RecordView {
  Q_OBJECT

 public:
  explicit CErrorDlg(MessagePresenter& messages, QWidget* parent = nullptr)
      : RecordView(ViewKind::Faults, messages, parent) {}
};

class CConfigDlg final : public RecordView {
  Q_OBJECT

 public:
  explicit CConfigDlg(MessagePresenter& messages, QWidget* parent = nullptr)
      : RecordView(ViewKind::Config, messages, parent) {}
};

class CTotalDlg final : public RecordView {
  Q_OBJECT

 public:
  explicit CTotalDlg(MessagePresenter& messages, QWidget* parent = nullptr)
      : RecordView(ViewKind::Totalizer, messages, parent) {}
};

class CInfoDlg final : public RecordView {
  Q_OBJECT

 public:
  explicit CInfoDlg(MessagePresenter& messages, QWidget* parent = nullptr)
      : RecordView(ViewKind::CalculatorInfo, messages, parent) {}
};

class CDebugDlg final : public RecordView {
  Q_OBJECT

 public:
  explicit CDebugDlg(MessagePresenter& messages, QWidget* parent = nullptr)
      : RecordView(ViewKind::Debug, messages, parent) {}
};

// A new, hidden view of the given kind.
RecordView* CreateView(ViewKind kind, MessagePresenter& messages, QWidget* parent);

}  // namespace vesk::ui
