#pragma once
// The bytes behind a row: a non-modal window beside a view, with the record's fields on one side
// (name, offset, length, bytes, value) and its bytes sixteen to a line on the other. Selecting a
// field in either pane selects it in the other. Up, Down, "上一条" and "下一条" ask the owner for
// the neighbouring row in the order its list shows them (the rows' own order unless the owner
// says otherwise); the owner moves the list and shows that row here.
// A delivery's window lists below that the side's faults and debug records around it (Around);
// opening one asks the owner to show it in its own view.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "bytes.h"
#include "finding.h"
#include "load_side.h"
#include "row_table.h"
#include "side_timeline.h"
#include "view_kinds.h"

class QLabel;
class QPushButton;
class QTableView;

namespace vesk::ui {

class CListCtrlH;
class HexDumpModel;
class RecordFieldsModel;

class RecordWindow final : public QDialog {
  Q_OBJECT

 public:
  // The row shown before (step -1) or after (step 1) `row` in the owner's list, or -1 where the
  // list ends.
  using NeighbourOf = std::function<int(std::size_t row, int step)>;

  RecordWindow(const ViewDescriptor& view, QWidget* parent);

  // Shows row `row` of rows that the view decoded from `file`, and selects the field the row stands
  // for. Both must stay alive and unchanged while the window shows them: the owner calls Forget
  // before it replaces them.
  void ShowRow(const RowTable& rows, ByteSpan file, std::size_t row);
  // The folder and side the rows were read from: a delivery's window reads the side's faults and
  // debug records there (once, until Forget) to list those around it. Without it, none are listed.
  void SetOrigin(const std::filesystem::path& folder, const std::string& side);
  // Whether the title names the origin's folder too: a window on a dump other than the folder the
  // views read (a comparison's other dump) must say which one it reads.
  void SetFolderInTitle(bool shown) { folderInTitle_ = shown; }
  // What the checks found on the side of the rows (the owner's, alive until Forget): the field
  // list shows, by field, the findings of the record shown, and the caption those about the whole
  // record. nullptr: none.
  void SetFindings(const std::vector<checks::Finding>* findings) { findings_ = findings; }
  // For an owner whose list shows the rows in an order of its own (sorted by a column): stepping
  // follows that order, and stops only at the first and last row shown. Without it, stepping
  // follows the rows' order.
  void SetNeighbourOf(NeighbourOf neighbourOf);
  // Enables "上一条" and "下一条" for the row shown where the owner's order has one before or after
  // it; the owner calls it when it reorders its list under the window.
  void UpdateStepButtons();
  // Hides the window and lets go of the rows and bytes.
  void Forget();

  std::size_t row() const { return row_; }
  // The selected field, or none (the layout's field count).
  std::size_t selectedField() const;
  void SelectField(std::size_t field);

  QTableView* fieldsView() const { return fieldsView_; }
  QTableView* dumpView() const { return dumpView_; }
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }
  QLabel* captionLabel() const { return caption_; }
  // The faults and debug records around the delivery shown, in time order, as listed below it;
  // nullptr in the window of any other kind.
  CListCtrlH* aroundList() const { return around_; }
  const std::vector<timeline::Event>& aroundEvents() const { return aroundEvents_; }
  QLabel* aroundLabel() const { return aroundLabel_; }

 signals:
  // The user asked for another row of the list.
  void rowRequested(int row);
  // The user opened a record of the side's file of that kind from the list around a delivery.
  void recordOpened(vesk::ViewKind kind, const QString& side, std::size_t record);

 private:
  void Step(int delta);
  int Neighbour(int step) const;
  void OnDumpPressed(const QModelIndex& index);
  void OnFieldChanged();
  void ShowAround(std::size_t record);
  void OpenAround(int row);

  const ViewDescriptor& view_;
  const RowTable* rows_ = nullptr;
  std::size_t row_ = 0;
  RecordFieldsModel* fields_;
  HexDumpModel* dump_;
  QTableView* fieldsView_;
  QTableView* dumpView_;
  QLabel* caption_;
  QPushButton* previous_;
  QPushButton* next_;
  // A delivery's surroundings: the side's timeline of its kind, faults and debug records.
  CListCtrlH* around_ = nullptr;
  QLabel* aroundLabel_ = nullptr;
  std::filesystem::path folder_;
  std::string side_;
  bool folderInTitle_ = false;
  const std::vector<checks::Finding>* findings_ = nullptr;
  NeighbourOf neighbourOf_;
  std::unique_ptr<timeline::LoadedSide> aroundSide_;
  std::vector<timeline::Event> aroundEvents_;
};

}  // namespace vesk::ui
