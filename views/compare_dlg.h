#pragma once
// "对比": the folder the views read against another dump of the same dispenser, read at another
// visit. Both are compared by the comparison library as `vesklog compare` compares them (by time,
// both sides), and the differences are listed under its columns, findings first, with the classes
// and checks in words. The notice line names the two dumps, which is the earlier and which the
// later. Opening a difference (a double-click, Enter) shows the record or field it names in the
// dump it comes from: in the folder open, through the owner's view of its file; in the other dump,
// in a record window of that dump's file whose title names the folder.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "compare_dumps.h"
#include "row_table.h"
#include "view_frame.h"

namespace vesk::ui {

class RecordWindow;

class CCompareDlg final : public ViewFrame {
  Q_OBJECT

 public:
  explicit CCompareDlg(MessagePresenter& messages, QWidget* parent = nullptr);

  // The other dump's folder; "查询" compares the folder open with it. Setting it empties the list.
  void SetOtherFolder(const std::filesystem::path& folder);
  const std::filesystem::path& otherFolder() const { return m_other; }

  // The comparison listed (its differences in list order); nullptr before a query.
  const compare::Comparison* comparison() const { return m_comparison ? &*m_comparison : nullptr; }
  // The record window of the other dump's file of a kind; nullptr until one of its rows was opened.
  RecordWindow* otherRecordWindow(ViewKind kind) const { return m_windows[static_cast<std::size_t>(kind)]; }

 public slots:
  void OnQuery() override;
  // Shows the row's difference where it lies: openInView for the folder open, a record window for
  // the other dump.
  void OpenDifference(int row);

 signals:
  // The user wants to see the row of a side's file in the view of its kind (no row: the file only).
  void openInView(vesk::ViewKind kind, const QString& side, std::optional<std::size_t> row);

 protected:
  void ForgetRows() override;

 private:
  // The notice: the two dumps in time order, what was found, and the files that could not be read.
  void ShowNotice();
  // The row of the difference's record or field in its file; none when it names neither.
  std::optional<std::size_t> RowOf(const compare::Difference& difference) const;
  // The other dump's record window of the kind, showing the row of the side's file.
  void ShowInOtherDump(ViewKind kind, std::string_view side, std::size_t row, std::string_view field);

  std::filesystem::path m_other;
  std::optional<compare::Comparison> m_comparison;
  // The other dump's files as their views decode them, for the record windows, each with its side.
  struct DecodedFile {
    std::string side;
    RowTable rows;
  };
  std::array<std::optional<DecodedFile>, static_cast<std::size_t>(ViewKind::Count)> m_decoded;
  std::array<RecordWindow*, static_cast<std::size_t>(ViewKind::Count)> m_windows{};
};

}  // namespace vesk::ui
