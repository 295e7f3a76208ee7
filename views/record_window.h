#pragma once
// The bytes behind a row: a non-modal window beside a view, with the record's fields on one side
// (name, offset, length, bytes, value) and its bytes sixteen to a line on the other. Selecting a
// field in either pane selects it in the other. Up, Down, "上一条" and "下一条" ask the owner for
// the neighbouring row; the owner moves the list and shows that row here.
#include <cstddef>

#include <QDialog>

#include "bytes.h"
#include "row_table.h"
#include "view_kinds.h"

class QLabel;
class QPushButton;
class QTableView;

namespace vesk::ui {

class HexDumpModel;
class RecordFieldsModel;

class RecordWindow final : public QDialog {
  Q_OBJECT

 public:
  RecordWindow(const ViewDescriptor& view, QWidget* parent);

  // Shows row `row` of rows that the view decoded from `file`, and selects the field the row stands
  // for. Both must stay alive and unchanged while the window shows them: the owner calls Forget
  // before it replaces them.
  void ShowRow(const RowTable& rows, ByteSpan file, std::size_t row);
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

 signals:
  // The user asked for another row of the list.
  void rowRequested(int row);

 private:
  void Step(int delta);
  void OnDumpPressed(const QModelIndex& index);
  void OnFieldChanged();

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
};

}  // namespace vesk::ui
