#pragma once
// A log view's rows in a window of their own (ListWindow): the rows, the bytes of the file they
// were decoded from and the checks' findings of their side, all copied from the view, so a row
// opens in the window's own record window whatever the view shows by then. The title names the
// folder, the side, the kind and the filter.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "finding.h"
#include "list_window.h"
#include "output_form.h"
#include "view_kinds.h"

namespace vesk::ui {

class MessagePresenter;
class RecordView;
class RecordWindow;

class RecordListWindow final : public ListWindow {
  Q_OBJECT

 public:
  // The view's last query; the window is the view's child, closed with it.
  explicit RecordListWindow(const RecordView& view);

  const ViewDescriptor& descriptor() const { return descriptor_; }
  // nullptr until a row was first opened.
  RecordWindow* recordWindow() const { return recordWindow_; }

  // Writes the rows, in the order shown, to path in the format; a failure is a message. False
  // when nothing was written.
  bool ExportTo(const QString& path, const OutputForm& form);

 signals:
  // The user opened a record of the side's file of that kind from the record window's list of
  // what happened around a delivery.
  void recordOpened(vesk::ViewKind kind, const QString& side, std::size_t record);

 protected:
  void OpenRow(int row) override;
  void ExportRows() override;

 private:
  void ShowRecord(int row);

  const ViewDescriptor& descriptor_;
  MessagePresenter& messages_;
  std::vector<std::uint8_t> bytes_;
  std::vector<checks::Finding> findings_;
  std::filesystem::path folder_;
  std::string side_;
  QString exportFolder_;
  RecordWindow* recordWindow_ = nullptr;
};

}  // namespace vesk::ui
