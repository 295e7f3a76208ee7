#pragma once
// "概览": what the folder the views read holds, both sides at once, shown when a folder is opened.
// The list of files (one row per side and kind: size, records, first and last date, flagged
// records, the checks' findings, and why a file is missing or not loaded), the board's identity
// as the configuration and the identification file give it, a difference marked, and the
// totalizers of both sides. The numbers come from the overview library, which reads the files
// through the same decode and checks as the other views. Opening a file's row (a click, a
// double-click or Enter) asks the owner to show that file in its view, on its side.
#include <cstddef>
#include <optional>

#include <QString>
#include <QTimer>

#include "colorref.h"
#include "folder_overview.h"
#include "view_frame.h"

namespace vesk::ui {

class COverviewDlg final : public ViewFrame {
  Q_OBJECT

 public:
  // The columns of the list of files.
  enum class FileColumn { Side, Kind, Name, Size, Records, First, Last, Flagged, Findings, State, Count };
  enum class IdentityColumn { Side, Field, Config, Info, Mismatch, Count };
  enum class TotalsColumn { Field, SideA, SideB, Count };

  // Row backgrounds: a file the folder lacks, a file that could not be loaded, an identity field
  // whose two files disagree.
  static constexpr COLORREF kMissingRow = Rgb(236, 236, 236);
  static constexpr COLORREF kNotLoadedRow = Rgb(255, 224, 224);
  static constexpr COLORREF kMismatchRow = Rgb(255, 224, 224);

  explicit COverviewDlg(MessagePresenter& messages, QWidget* parent = nullptr);

  // The files' list is the frame's list; these are the two below it.
  CListCtrlH* identityList() const { return m_identity; }
  CListCtrlH* totalsList() const { return m_totals; }
  // The overview listed; nullptr before a query or after the folder changed.
  const overview::FolderOverview* overview() const { return m_overview ? &*m_overview : nullptr; }
  // The file a row of the files' list shows.
  const overview::FileSummary* FileOfRow(int row) const;

  void LayoutList() override;

 public slots:
  void OnQuery() override;
  // Emits fileOpened for the row's file.
  void OpenFile(int row);

 signals:
  // The user wants to see the file of a kind on a side in its view.
  void fileOpened(vesk::ViewKind kind, const QString& side);

 protected:
  void ForgetRows() override;

 private:
  void ShowNotice();
  void PlaceIdentityAndTotals();
  void FitStateColumn();

  CListCtrlH* m_identity = nullptr;
  CListCtrlH* m_totals = nullptr;
  int m_belowTop = 0;  // where the identity and the totals start, under the files
  std::optional<overview::FolderOverview> m_overview;
  // A single click opens its row once the time for a double-click has passed, so that the second
  // click of a double-click does not land on the view that the first one opened.
  QTimer m_clickTimer;
  int m_clickedRow = -1;
};

}  // namespace vesk::ui
