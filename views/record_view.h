#pragma once
// What the seven log views share: the frame (ViewFrame) over one kind of log file. Which file, which
// columns and how it decodes all come from the core's ViewDescriptor; the view only runs the query
// and shows the rows. It keeps the bytes of the file its last query loaded, for the record window,
// and saves the rows on screen ("导出…", Ctrl+S).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "finding.h"
#include "load_buffer.h"
#include "row_export.h"
#include "view_frame.h"
#include "view_kinds.h"

class QAction;
class QDateTimeEdit;

namespace vesk::ui {

class RecordListWindow;
class RecordWindow;

class RecordView : public ViewFrame {
  Q_OBJECT

 public:
  RecordView(ViewKind kind, MessagePresenter& messages, QWidget* parent);

  const ViewDescriptor& descriptor() const { return descriptor_; }
  int filterRequest() const { return m_nFilterRequest; }

  QAction* exportAction() const { return m_exportAction; }
  // nullptr until a row was first opened.
  RecordWindow* recordWindow() const { return m_recordWindow; }
  // The bytes of the file the last query loaded; empty before a query and after a failed one.
  ByteSpan loadedBytes() const { return ByteSpan(m_bytes.data(), m_bytes.size()); }

  // Writes the rows on screen to path in the format; a failure is a message, and leaves nothing
  // under path. False when nothing was written.
  bool ExportTo(const QString& path, const OutputForm& form);
  // Where the save dialog starts: the folder the last export went to, while it is there, else the
  // view's folder.
  QString ExportFolder() const;

  // Shows one record of a side's file, as from a finding of the checks: selects the side, runs
  // the query without the date filter, so every record is listed, and selects and scrolls to the
  // row (for a one-record file, the field's row); without a row, only the query. With a field's
  // name, the field's cell is made current and scrolled into sight, so that Enter opens the record
  // window on it. A filter request pending from "筛选" stays for the next query. False when the
  // file cannot be loaded (its message is shown) or has no such row.
  bool QueryAndSelect(std::string_view side, std::optional<std::size_t> row, std::string_view field = {});

  // What the checks found on the side of the rows listed, for a kind the checks read (the
  // delivery files and the totalizer file); the rows they are about are marked in the list.
  const std::vector<checks::Finding>& findings() const { return m_findings; }
  // The side the rows listed were read for (the selector may have moved since).
  const std::string& rowsSide() const { return m_rowsSide; }
  // The date range the rows listed were filtered by, as the pickers showed it; empty when they
  // were not filtered.
  const QString& rowsFilter() const { return m_rowsFilter; }

  // "在新窗口中打开": the rows listed, with their file's bytes and findings, in a window of their
  // own, shown; nullptr when no row is listed.
  RecordListWindow* OpenInNewWindow();

 public slots:
  void OnQuery() override;
  void OnFilter();
  // Selects the row in the list and shows its record in the record window (made on first use).
  void ShowRecord(int row);
  // ShowRecord, with the field of the list's current cell selected in the window: a double-click
  // or Enter on a cell opens the record on that cell's field.
  void OpenRecord(int row);
  // Asks for a file name and format, then ExportTo. The dialog starts in ExportFolder.
  void OnExport();

 protected:
  // Before the rows or the bytes change: the record window must not show what is gone.
  void ForgetRows() override;

 private:
  // Loads the side's file and lists its rows, through the date filter when filtered; false when
  // the file cannot be loaded.
  bool Query(bool filtered);
  void ShowNotice(const std::string& loadNotice, const std::string& decodeNotice);
  // Runs the side's checks for a kind they read and marks the rows they found something about.
  void MarkFindings();

  const ViewDescriptor& descriptor_;
  // 1 from "筛选" until a query of this view has loaded its file.
  int m_nFilterRequest = 0;
  LoadBuffer m_bytes;
  // The side the rows on screen were read for (the selector may have moved since).
  std::string m_rowsSide;
  QString m_rowsFilter;
  RecordWindow* m_recordWindow = nullptr;
  std::vector<checks::Finding> m_findings;
  QAction* m_exportAction = nullptr;
};

// The 14 digits YYYYMMDDhhmmss of a picker's date and time, the bounds of the date filter.
std::string PickerText(const QDateTimeEdit& picker);

}  // namespace vesk::ui
