#pragma once
// What the seven log views share: the heading, the side selector, "查询", in the four histories the
// two pickers and "筛选", the notice line and the list. Which file, which columns and how it decodes
// all come from the core's ViewDescriptor; the view only runs the query and shows the rows. It keeps
// the bytes of the file its last query loaded, for the record window, and saves the rows on screen
// ("导出…", Ctrl+S).
#include <filesystem>
#include <string>

#include <QWidget>

#include "load_buffer.h"
#include "row_export.h"
#include "view_kinds.h"
#include "view_templates.h"

class QAction;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;

namespace vesk::ui {

class CListCtrlH;
class MessagePresenter;
class RecordWindow;

class RecordView : public QWidget {
  Q_OBJECT

 public:
  // Pixel places that do not come from the templates.
  static constexpr int kListTop = 155;
  static constexpr int kListBottomGap = 6;
  static constexpr int kRowFontHeight = 16;
  static constexpr const char* kPickerFormat = "yyyy-MM-dd HH:mm:ss";

  RecordView(ViewKind kind, MessagePresenter& messages, QWidget* parent);

  // Places the list under the controls, across the view's width; called once, after placing.
  void LayoutList();

  const ViewDescriptor& descriptor() const { return descriptor_; }
  int templateId() const { return template_.id; }
  int filterRequest() const { return m_nFilterRequest; }

  // The folder the view reads its files from; empty (the default) is the working directory.
  // Setting it empties the list and the notice; side, pickers and filter request stay.
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& folder() const { return m_folder; }

  CListCtrlH* list() const { return m_list; }
  QComboBox* sideCombo() const { return m_side; }
  QDateTimeEdit* startPicker() const { return m_start; }  // nullptr without date filter
  QDateTimeEdit* endPicker() const { return m_end; }
  QPushButton* queryButton() const { return m_query; }
  QPushButton* filterButton() const { return m_filter; }  // nullptr without date filter
  QLabel* noticeLabel() const { return m_notice; }
  QLabel* headingLabel() const { return m_heading; }
  QAction* exportAction() const { return m_exportAction; }
  // nullptr until a row was first opened.
  RecordWindow* recordWindow() const { return m_recordWindow; }
  // The bytes of the file the last query loaded; empty before a query and after a failed one.
  ByteSpan loadedBytes() const { return ByteSpan(m_bytes.data(), m_bytes.size()); }

  // Writes the rows on screen to path in the format; a failure is a message, and leaves nothing
  // under path. False when nothing was written.
  bool ExportTo(const QString& path, ExportFormat format);

 public slots:
  void OnQuery();
  void OnFilter();
  // Selects the row in the list and shows its record in the record window (made on first use).
  void ShowRecord(int row);
  // Asks for a file name and format, then ExportTo.
  void OnExport();

 private:
  void CreateControls();
  void SetUpList();
  void ShowNotice(const std::string& loadNotice, const std::string& decodeNotice);
  // Before the rows or the bytes change: the record window must not show what is gone.
  void ForgetRows();

  const ViewDescriptor& descriptor_;
  const ViewTemplate& template_;
  MessagePresenter& messages_;
  // 1 from "筛选" until a query of this view has loaded its file.
  int m_nFilterRequest = 0;
  std::filesystem::path m_folder;
  LoadBuffer m_bytes;
  RecordWindow* m_recordWindow = nullptr;
  QAction* m_exportAction = nullptr;

  CListCtrlH* m_list = nullptr;
  QComboBox* m_side = nullptr;
  QDateTimeEdit* m_start = nullptr;
  QDateTimeEdit* m_end = nullptr;
  QPushButton* m_query = nullptr;
  QPushButton* m_filter = nullptr;
  QLabel* m_heading = nullptr;
  QLabel* m_notice = nullptr;
};

// The 14 digits YYYYMMDDhhmmss of a picker's date and time, the bounds of the date filter.
std::string PickerText(const QDateTimeEdit& picker);

}  // namespace vesk::ui
