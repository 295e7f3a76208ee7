#pragma once
// The main window: the navigation buttons on the left and, right of them, the view area in which
// exactly one view is shown. Each view is made on the first press of its button and then only
// hidden and shown again, keeping its rows, side, pickers and filter request. The checks view
// ("数据检查") is one of them; opening one of its findings shows the finding's record in the view
// of its file. So is the timeline ("时间线"): opening one of its events, or a fault around a
// delivery in a record window, shows that record in the view of its file. So is the comparison
// ("对比…"), which first asks for the other dump's folder; a difference in the folder open is shown
// in the view of its file. So is the overview ("概览"), shown whenever the user opens a folder
// (the command line's folder, "打开目录…", Ctrl+O, a drop); opening one of its files shows that
// file in its view.
// Every view reads from one folder, chosen with "打开目录…", Ctrl+O or by dropping a folder (or a
// file of it) on the window, and shown in the caption.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <QDialog>
#include <QIcon>
#include <QString>

#include "dialog_units.h"
#include "finding.h"
#include "view_kinds.h"

class QPushButton;
class QSettings;

namespace vesk::ui {

class CCheckDlg;
class CCompareDlg;
class COverviewDlg;
class CTimelineDlg;
class MessagePresenter;
class ReportMaker;
class RecordView;
class ViewFrame;

class CVeskLogViewerDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CVeskLogViewerDlg(MessagePresenter& messages, QWidget* parent = nullptr);

  // The client size of the template in pixels.
  static QSize TemplateClientSize();

  // Measured once, when the window was made; resizing the window moves nothing.
  QRect viewArea() const { return m_viewArea; }
  // Every view made so far, in the order of first use.
  const std::vector<RecordView*>& views() const { return m_views; }
  // The view of a kind, or nullptr before its button was first pressed.
  RecordView* view(ViewKind kind) const { return m_slots[static_cast<std::size_t>(kind)]; }
  // The checks view, or nullptr before "数据检查" was first pressed.
  CCheckDlg* checksView() const { return m_checks; }
  // The timeline, or nullptr before "时间线" was first pressed.
  CTimelineDlg* timelineView() const { return m_timeline; }
  // The comparison, or nullptr before a folder was first chosen for it.
  CCompareDlg* compareView() const { return m_compare; }
  // The overview, or nullptr before it was first shown.
  COverviewDlg* overviewView() const { return m_overview; }
  // nullptr for an id that is neither a navigation button, "数据检查" (1014), "概览" (1017),
  // "时间线" (1015), "对比…" (1016), "报告…" (1018) nor "打开目录…" (1013).
  QPushButton* button(int id) const;

  // What every navigation button does for its view; also reachable for the hidden button 1005.
  void OpenView(ViewKind kind);
  // What "数据检查" does.
  void OpenChecks();
  // Opens the view of the finding's file on its side, runs its query without the date filter and
  // selects the finding's record (for the totalizer file, the field's row). A file that cannot be
  // loaded has no record: its view shows the loading message, as its own query would.
  void ShowFinding(const checks::Finding& finding);
  // What "概览" does, and what follows opening a folder: shows the overview, reading the folder
  // when it has nothing of it yet.
  void OpenOverview();
  // What "时间线" does.
  void OpenTimeline();
  // Opens the view of a kind on the side, runs its query without the date filter and selects the
  // record, as for a finding; with inRecordWindow, opens its record window too.
  void ShowRecordOf(ViewKind kind, const QString& side, std::size_t record, bool inRecordWindow);
  // What "对比…" does: asks for the other dump's folder and compares with it; cancelling shows the
  // last comparison again, if there is one.
  void ChooseCompareFolder();
  // What "报告…" and Ctrl+P do: asks where to save the report of the folder open, with the dump
  // it is compared with when the comparison is open, and makes it.
  void MakeReport();
  ReportMaker& reportMaker() const { return *m_report; }
  // Shows the comparison of the folder open with another dump's folder, compared now.
  void CompareWith(const QString& otherFolder);
  // Opens the view of a kind on the side and selects the row, or only queries without one.
  void ShowRowOf(ViewKind kind, const QString& side, std::optional<std::size_t> row);

  // Asks the user for a folder and opens it with its overview, as "打开目录…" and Ctrl+O do;
  // cancelling keeps the folder open now.
  void ChooseFolder();
  // Makes every view read from folder, empties their lists, shows the folder in the caption and
  // remembers it; a folder without any log file is opened with a message saying so, and not
  // remembered. A folder that does not exist or cannot be read gives "打开目录失败！" with its
  // path, and nothing changes; returns whether the folder was opened. The view shown stays: the
  // user's ways of opening a folder show the overview after it (OpenFolderWithOverview).
  bool OpenFolder(const QString& folder);
  // OpenFolder, then the overview of the folder when it was opened.
  bool OpenFolderWithOverview(const QString& folder);
  // The working directory as the folder, unchecked and not remembered: where the viewer reads
  // when it has no better folder.
  void OpenWorkingDirectory();
  // The folder open now, absolute, with '/' separators; empty until one is opened (the views
  // then read the working directory).
  const QString& folder() const { return m_folder; }

  // Where the last folder is remembered; nullptr (the default) remembers nothing.
  void SetSettings(QSettings* settings) { m_settings = settings; }
  QSettings* settings() const { return m_settings; }
  // The folder question; by default the platform's folder dialog. Returns an empty text when
  // the user cancels.
  using FolderChooser = std::function<QString(QWidget* owner, const QString& current)>;
  void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
  // The question for the folder to compare with; by default the platform's folder dialog.
  void SetCompareFolderChooser(FolderChooser chooser) { m_chooseCompareFolder = std::move(chooser); }

 protected:
  // Enter on a focused push button presses it, as in a dialog of the board's tools.
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // A button of the left column, after the ones added before it in tab order.
  QPushButton* AddButton(int id, const QString& text, const DluRect& rect);
  void UseFolder(const QString& folder);
  void HideViews();
  // A view made on first use: placed on the view area, reading the folder open now.
  void PlaceNewView(ViewFrame& view);

  QIcon m_hIcon;
  QRect m_viewArea;
  MessagePresenter& m_messages;
  std::vector<RecordView*> m_views;
  std::array<RecordView*, static_cast<std::size_t>(ViewKind::Count)> m_slots{};
  CCheckDlg* m_checks = nullptr;
  CTimelineDlg* m_timeline = nullptr;
  CCompareDlg* m_compare = nullptr;
  ReportMaker* m_report = nullptr;
  COverviewDlg* m_overview = nullptr;
  std::vector<std::pair<int, QPushButton*>> m_buttons;
  QString m_folder;
  QSettings* m_settings = nullptr;
  FolderChooser m_chooseFolder;
  FolderChooser m_chooseCompareFolder;
};

// The font of the main window and its views.
QFont DialogFont();

// The application icon, resource 128, in all its sizes.
QIcon ApplicationIcon();

}  // namespace vesk::ui
