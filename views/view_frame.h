#pragma once
// The frame every view shares: the heading, the side selector, "查询", in the histories the two
// pickers and "筛选", the notice line and the list with its columns, each control where the view's
// template puts it. What a query reads and what opening a row shows are the view's own.
#include <filesystem>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include <QString>
#include <QWidget>

#include "column_widths.h"
#include "view_kinds.h"
#include "view_templates.h"

class QAction;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QSettings;

namespace vesk::ui {

class CListCtrlH;
class MessagePresenter;

class ViewFrame : public QWidget {
  Q_OBJECT

 public:
  // Pixel places that do not come from the templates.
  static constexpr int kListTop = 155;
  static constexpr int kListBottomGap = 6;
  static constexpr int kRowFontHeight = 16;
  static constexpr const char* kPickerFormat = "yyyy-MM-dd HH:mm:ss";

  // Places the list under the controls, across the view's width; called once, after placing. A
  // view with more under its controls (the timeline's chart) places that too.
  virtual void LayoutList();

  int templateId() const { return templateId_; }

  // The folder the view reads its files from; empty (the default) is the working directory.
  // Setting it empties the list and the notice; side, pickers and filter request stay.
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& folder() const { return m_folder; }
  // Where the user's choices outlive the program (the folder the last export went to); none in a
  // frame made without the main window.
  void SetSettings(QSettings* settings) { m_settings = settings; }
  QSettings* settings() const { return m_settings; }

  CListCtrlH* list() const { return m_list; }
  QComboBox* sideCombo() const { return m_side; }  // nullptr in a view of both sides
  QDateTimeEdit* startPicker() const { return m_start; }  // nullptr without date filter
  QDateTimeEdit* endPicker() const { return m_end; }
  QPushButton* queryButton() const { return m_query; }
  QPushButton* filterButton() const { return m_filter; }  // nullptr without date filter
  QLabel* noticeLabel() const { return m_notice; }
  QLabel* headingLabel() const { return m_heading; }

  // The side chosen in the selector: "A" or "B" (A in a view without one).
  std::string_view side() const;

  // "在新窗口中打开" in the list's menu (Ctrl+N in the list), enabled while rows are listed;
  // nullptr in a view whose rows open in no window of their own.
  QAction* newWindowAction() const { return m_newWindowAction; }

  MessagePresenter& messages() const { return messages_; }

 public slots:
  virtual void OnQuery() = 0;

 signals:
  // The user asked to see a record of a side's file of that kind in the view of its kind (the
  // timeline's events, the faults around a delivery); with inRecordWindow, in its record window
  // too.
  void recordOpened(vesk::ViewKind kind, const QString& side, std::size_t record, bool inRecordWindow);

 protected:
  // A hidden view with the template's controls and a list of the given columns.
  ViewFrame(int templateId, std::span<const ControlPlacement> controls, const QString& heading,
            std::span<const std::string_view> columnTitles, ColumnWidths widths, MessagePresenter& messages,
            QWidget* parent);

  // Makes the row the list's current and only selected one, and scrolls it into sight: the cell
  // of `column`, or without one, of the column current before (the first when none was).
  void SelectRow(int row, int column = -1);

  // Gives a list the look of the frame's own: white rows, no stripes, the rows' font. For a view
  // with more than one list.
  static void StyleList(CListCtrlH& list);

  // Empties the list and the notice; a view that keeps more of a query forgets it too.
  virtual void ForgetRows();

  // Gives the list "在新窗口中打开", which calls open.
  void AddNewWindowAction(std::function<void()> open);

 private:
  void CreateControls(std::span<const ControlPlacement> controls, const QString& heading);
  void SetUpList(std::span<const std::string_view> columnTitles, ColumnWidths widths);

  const int templateId_;
  MessagePresenter& messages_;
  std::filesystem::path m_folder;
  QSettings* m_settings = nullptr;

  CListCtrlH* m_list = nullptr;
  QComboBox* m_side = nullptr;
  QDateTimeEdit* m_start = nullptr;
  QDateTimeEdit* m_end = nullptr;
  QPushButton* m_query = nullptr;
  QPushButton* m_filter = nullptr;
  QLabel* m_heading = nullptr;
  QLabel* m_notice = nullptr;
  QAction* m_newWindowAction = nullptr;
};

}  // namespace vesk::ui
