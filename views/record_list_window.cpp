/*
 * Shows the rows of a record view in a window of their own, which takes what it needs from the
 * view when constructed. Opening a row leads through ShowRecord to a single record window, made on
 * first use, whose step requests come back to ShowRecord. Row numbers here are those of the row
 * model; the sorted model translates them to and from places on screen. Exporting asks for a
 * target and then writes the rows as shown.
 */
#include "record_list_window.h"

#include <QDir>
#include <QLabel>
#include <QStringList>
#include <QTableView>

#include "export_folder.h"
#include "list_ctrl_h.h"
#include "message_presenter.h"
#include "path_text.h"
#include "record_view.h"
#include "record_window.h"
#include "row_export.h"
#include "sorted_rows_model.h"
#include "translated_text.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

// Empty for a view without a date filter, which also keeps the filter out of the window's title.
QString FilterWords(const RecordView& view) {
  if (!view.descriptor().hasDateFilter()) return {};
  return view.rowsFilter().isEmpty() ? RecordListWindow::tr("全部记录") : view.rowsFilter();
}

}  // namespace

RecordListWindow::RecordListWindow(const RecordView& view)
    : ListWindow(*view.list(),
                 [&descriptor = view.descriptor()](std::size_t row, std::size_t column) {
                   return descriptor.cellType(row, column);
                 },
                 FromUtf8(view.descriptor().cliName), view.settings(), FilterWords(view), const_cast<RecordView*>(&view)),
      descriptor_(view.descriptor()),
      messages_(view.messages()),
      bytes_(view.loadedBytes().begin(), view.loadedBytes().end()),
      findings_(view.findings()),
      folder_(view.folder()),
      side_(view.rowsSide()),
      exportFolder_(view.ExportFolder()) {
  const QString folder = folder_.empty() ? QDir::currentPath() : FromUtf8(PathText(folder_));
  QStringList title{view.headingLabel()->text(), tr("加油点 %1").arg(FromUtf8(side_))};
  if (!filterText().isEmpty()) title << filterText();
  title << QDir::toNativeSeparators(folder);
  setWindowTitle(title.join(QStringLiteral(" — ")));
}

void RecordListWindow::OpenRow(int row) {
  // The field of the current cell, as a double-click or Enter in the view opens it.
  const QModelIndex current = table()->currentIndex();
  // The current index is a place in the sorted order, so it is translated before the comparison.
  // It is read before ShowRecord changes the selection.
  const FieldDef* field = current.isValid() && sortedModel()->SourceRow(current.row()) == row
                              ? descriptor_.cellField(static_cast<std::size_t>(row), static_cast<std::size_t>(current.column()))
                              : nullptr;
  ShowRecord(row);
  if (field != nullptr && recordWindow_ != nullptr) {
    // The subtraction gives an index only because cellField points into the descriptor's own field
    // table.
    recordWindow_->SelectField(static_cast<std::size_t>(field - descriptor_.fields().data()));
  }
}

void RecordListWindow::ShowRecord(int row) {
  const RowTable& rows = rowModel()->rows();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.rowCount()) return;
  SelectRow(row);
  // The connections are made only along with the window, so showing further rows does not repeat
  // them.
  if (recordWindow_ == nullptr) {
    recordWindow_ = new RecordWindow(descriptor_, this);
    connect(recordWindow_, &RecordWindow::rowRequested, this, &RecordListWindow::ShowRecord);
    // Up and Down step in the order the window shows, wherever the file put the record.
    recordWindow_->SetNeighbourOf([sorted = sortedModel()](std::size_t shown, int step) {
      // With rows shown in the order 5, 2, 9, a step of 1 from row 2 goes from place 1 to place 2
      // and gives row 9.
      const int place = sorted->PlaceOf(static_cast<int>(shown));
      return place < 0 ? -1 : sorted->SourceRow(place + step);
    });
    // Sorting again changes the shown record's neighbours though not the record, so the buttons
    // must be worked out anew.
    connect(sortedModel(), &QAbstractItemModel::layoutChanged, recordWindow_, &RecordWindow::UpdateStepButtons);
    connect(recordWindow_, &RecordWindow::recordOpened, this, &RecordListWindow::recordOpened);
    recordWindow_->SetOrigin(folder_, side_);
    recordWindow_->SetFindings(&findings_);
  }
  recordWindow_->ShowRow(rows, ByteSpan(bytes_.data(), bytes_.size()), static_cast<std::size_t>(row));
  recordWindow_->show();
  recordWindow_->raise();
  recordWindow_->activateWindow();
}

bool RecordListWindow::ExportTo(const QString& path, const OutputForm& form) {
  // The qualifier is needed: the member ExportRows hides the free function of that name.
  const QString failure = ui::ExportRows(path, form, descriptor_, RowsAsShown());
  if (failure.isEmpty()) {
    // Remembered only after a successful write, so a path that failed does not become the next
    // starting folder.
    RememberExportFolder(settings(), path);
    return true;
  }
  messages_.ShowMessage(this, TranslatedText("vesk::ui::RecordView", "无法写入文件 %1：%2").arg(path, failure));
  return false;
}

void RecordListWindow::ExportRows() {
  if (rowModel()->rows().empty()) return;
  const QString start = ExportFolder(settings(), exportFolder_);
  const QString suggested = start + QStringLiteral("/%1_%2.csv").arg(FromUtf8(descriptor_.cliName), FromUtf8(side_));
  const ExportTarget target = AskExportTarget(this, suggested);
  // An empty path means no target was chosen, so the form is dereferenced only after this test.
  // ExportTo reports a failure itself, hence the unused result.
  if (!target.path.isEmpty()) ExportTo(target.path, *target.form);
}

}  // namespace vesk::ui
