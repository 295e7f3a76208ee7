#include "record_window.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <QAction>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "around.h"
#include "core_text_language.h"
#include "event_columns.h"
#include "finding_notes.h"
#include "list_ctrl_h.h"
#include "load_log_file.h"
#include "path_text.h"
#include "record_fields.h"
#include "record_window_cell_delegate.h"
#include "record_window_models.h"
#include "timeline_rows.h"
#include "translated_text.h"
#include "view_frame.h"
#include "utf8_text.h"

namespace vesk::ui {
namespace {

QTableView* NewTable(QAbstractItemModel* model, QWidget* parent) {
  auto* table = new QTableView(parent);
  table->setModel(model);
  table->setItemDelegate(new RecordCellDelegate(table));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setWordWrap(false);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  return table;
}

// Once the table's font is final: a row is a line of it and a little air.
void FitRowsToFont(QTableView* table) {
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
}

// The platform's fixed face, then widespread monospaced ones: Wine has no Courier New, and Qt's
// fallback for a missing face is not monospaced there.
QFont DumpFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamilies({font.family(), QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                    QStringLiteral("DejaVu Sans Mono")});
  font.setStyleHint(QFont::Monospace);
  return font;
}

// The timeline's kind of a view's records, for the deliveries' views.
std::optional<timeline::EventKind> DeliveryKindOf(const ViewDescriptor& view) {
  if (view.kind == ViewKind::Offline) return timeline::EventKind::Offline;
  if (view.kind == ViewKind::Transactions) return timeline::EventKind::Delivery;
  return std::nullopt;
}

}  // namespace

RecordWindow::RecordWindow(const ViewDescriptor& view, QWidget* parent)
    : QDialog(parent),
      view_(view),
      fields_(new RecordFieldsModel(this)),
      dump_(new HexDumpModel(this)),
      fieldsView_(NewTable(fields_, this)),
      dumpView_(NewTable(dump_, this)),
      caption_(new QLabel(this)),
      previous_(new QPushButton(tr("上一条"), this)),
      next_(new QPushButton(tr("下一条"), this)) {
  setModal(false);
  setWindowTitle(LogText(view.heading));
  // A window does not take its parent's font as a child widget does: without this the table and
  // the caption would be in the platform's default face (a serif one under Wine), not the dialog's.
  if (parent != nullptr) setFont(parent->font());

  fieldsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  fieldsView_->verticalHeader()->hide();
  fieldsView_->horizontalHeader()->setStretchLastSection(true);
  // Narrow enough that the flags column stays in view beside the dump on a 1280-pixel screen,
  // where the window cannot take the width it asks for.
  fieldsView_->setColumnWidth(RecordFieldsModel::Name, 190);
  fieldsView_->setColumnWidth(RecordFieldsModel::Offset, 50);
  fieldsView_->setColumnWidth(RecordFieldsModel::Length, 50);
  fieldsView_->setColumnWidth(RecordFieldsModel::Hex, 120);
  fieldsView_->setColumnWidth(RecordFieldsModel::Value, 160);
  fieldsView_->setColumnWidth(RecordFieldsModel::Flags, 110);
  FitRowsToFont(fieldsView_);

  // The dump is read, not selected: the field's bytes are highlighted by the model.
  dumpView_->setSelectionMode(QAbstractItemView::NoSelection);
  dumpView_->setFont(DumpFont());
  FitRowsToFont(dumpView_);
  QHeaderView* byteColumns = dumpView_->horizontalHeader();
  byteColumns->setSectionResizeMode(QHeaderView::Fixed);
  // A header's sections are otherwise at least as wide as its font's widest glyph, which Windows
  // reports for a monospaced face too: 58 pixels a column under Wine, a dump wider than the window.
  const int byteWidth = dumpView_->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 8;
  byteColumns->setMinimumSectionSize(byteWidth);
  byteColumns->setDefaultSectionSize(byteWidth);
  const int textWidth = dumpView_->fontMetrics().horizontalAdvance(QString(HexDumpModel::kBytesPerLine, QLatin1Char('W'))) + 12;
  byteColumns->resizeSection(HexDumpModel::kTextColumn, textWidth);
  dumpView_->setFixedWidth(byteWidth * HexDumpModel::kBytesPerLine + textWidth +
                           dumpView_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 40);

  for (QPushButton* button : {previous_, next_}) button->setAutoDefault(false);
  // Up and Down step through the list's rows wherever the focus is in the window.
  auto* up = new QAction(this);
  up->setShortcut(Qt::Key_Up);
  auto* down = new QAction(this);
  down->setShortcut(Qt::Key_Down);
  addAction(up);
  addAction(down);
  connect(up, &QAction::triggered, this, [this] { Step(-1); });
  connect(down, &QAction::triggered, this, [this] { Step(1); });
  connect(previous_, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(next_, &QPushButton::clicked, this, [this] { Step(1); });
  connect(fieldsView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RecordWindow::OnFieldChanged);
  connect(dumpView_, &QTableView::pressed, this, &RecordWindow::OnDumpPressed);

  auto* panes = new QHBoxLayout;
  panes->addWidget(fieldsView_, 1);
  panes->addWidget(dumpView_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(caption_, 1);
  buttons->addWidget(previous_);
  buttons->addWidget(next_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(panes, 1);
  if (DeliveryKindOf(view_)) {
    aroundLabel_ = new QLabel(this);
    around_ = new CListCtrlH(this);
    around_->m_bStripedRows = false;
    around_->m_nRowFontHeight = ViewFrame::kRowFontHeight;
    around_->RemeasureRows();
    for (std::size_t column = 0; column < timeline::kEventColumns.size(); ++column) {
      around_->InsertColumn(static_cast<int>(column), FromUtf8(timeline::kEventColumns[column]), Qt::AlignLeft,
                            kEventColumnPixels[column]);
    }
    FitTimeColumn(*around_);
    // A few lines: it is a glance at the delivery's surroundings, not another view.
    around_->setFixedHeight(around_->header()->sizeHint().height() + 5 * around_->RowHeight() + 6);
    connect(around_, &CListCtrlH::rowOpened, this, &RecordWindow::OpenAround);
    layout->addWidget(aroundLabel_);
    layout->addWidget(around_);
  }
  layout->addLayout(buttons);
  // Wide enough for the fields pane to show every column beside the dump's fixed width, its text
  // column included, where the screen has room; on a 1280-pixel screen the fields pane's columns
  // still fit (their widths above), and a window wider than its screen would hide its buttons.
  int width = 1280 + dumpView_->horizontalHeader()->sectionSize(HexDumpModel::kTextColumn);
  if (const QScreen* shown = screen(); shown != nullptr) {
    width = std::min(width, std::max(1280, shown->availableGeometry().width()));
  }
  resize(width, 600);
}

void RecordWindow::ShowRow(const RowTable& rows, ByteSpan file, std::size_t row) {
  const std::size_t keep = rows_ == &rows && view_.rowPerRecord() ? selectedField() : view_.fields().size();
  rows_ = &rows;
  row_ = row;
  const RecordExtent record = RecordOf(view_, rows, row, file);
  dump_->SetRecord(record, view_.fields());
  // The findings of this record: by its offset in a history, any of the file's in a one-record
  // file; on their field's line, or in the caption when they are about the whole record.
  std::vector<RecordField> fieldList = RecordFields(view_, rows, row, file);
  std::vector<QString> found(fieldList.size());
  QString recordFindings;
  if (findings_ != nullptr) {
    for (const checks::Finding& finding : *findings_) {
      if (finding.kind != view_.kind || !finding.offset) continue;
      if (view_.rowPerRecord() && *finding.offset != record.fileOffset) continue;
      QString* text = &recordFindings;
      for (std::size_t i = 0; i < fieldList.size() && !finding.field.empty(); ++i) {
        if (fieldList[i].name == finding.field) text = &found[i];
      }
      if (!text->isEmpty()) text->append(QLatin1Char('\n'));
      text->append(FindingText(finding));
    }
  }
  fields_->SetFields(std::move(fieldList), std::move(found));
  // Stepping through a history keeps the field in view; opening a row selects its own field.
  SelectField(keep < view_.fields().size() ? keep : FieldOfRow(view_, row));

  // A record is named as the export, the checks and `vesklog` name it: its index in the file
  // (counted from 0, whatever the date filter left in the list) and its decimal offset, with the
  // hex offset beside it for the dump.
  const QString hex = QStringLiteral("0x") + QString::number(record.fileOffset, 16).toUpper();
  // The title names the view, the file and the record, for a user with several windows open.
  QString title = LogText(view_.heading);
  if (!side_.empty()) title += QStringLiteral(" · ") + FromUtf8(PathText(LogFilePath({}, view_.prefix, side_).filename()));
  if (folderInTitle_) title += QStringLiteral(" · ") + QDir::toNativeSeparators(FromUtf8(PathText(folder_)));
  if (view_.rowPerRecord()) {
    const std::size_t index = record.fileOffset / view_.recordSize();
    caption_->setText(tr("记录 %1，文件偏移 %2（%3）；列表共 %4 条")
                          .arg(index)
                          .arg(record.fileOffset)
                          .arg(hex)
                          .arg(rows.rowCount()));
    title += QStringLiteral(" · ") + tr("记录 %1").arg(index);
  } else {
    caption_->setText(tr("第 %1 项，共 %2 项").arg(row + 1).arg(rows.rowCount()));
  }
  if (!recordFindings.isEmpty()) {
    caption_->setText(caption_->text() + QLatin1Char('\n') +
                      tr("数据检查：%1").arg(recordFindings.replace(QLatin1Char('\n'), QStringLiteral("; "))));
  }
  setWindowTitle(title);
  UpdateStepButtons();
  if (around_ != nullptr) ShowAround(record.fileOffset / view_.recordSize());
}

void RecordWindow::SetOrigin(const std::filesystem::path& folder, const std::string& side) {
  if (folder == folder_ && side == side_) return;
  folder_ = folder;
  side_ = side;
  aroundSide_.reset();
}

void RecordWindow::ShowAround(std::size_t record) {
  aroundEvents_.clear();
  const auto kind = DeliveryKindOf(view_);
  if (!side_.empty()) {
    if (aroundSide_ == nullptr) {
      // Read without the date filter: the faults of a delivery's minutes are wanted whatever the
      // view lists.
      const timeline::KindSet kinds = static_cast<timeline::KindSet>(
          1u << timeline::IndexOf(*kind) | 1u << timeline::IndexOf(timeline::EventKind::Fault) |
          1u << timeline::IndexOf(timeline::EventKind::Debug));
      aroundSide_ = std::make_unique<timeline::LoadedSide>(timeline::LoadSide(folder_, side_, kinds, nullptr));
    }
    const timeline::SideTimeline& side = aroundSide_->timeline;
    for (const timeline::Event& event : side.events()) {
      if (event.kind == *kind && event.record == record) {
        aroundEvents_ = timeline::Around(side, event);
        break;
      }
    }
  }
  RowTable rows(timeline::kEventColumns.size());
  if (aroundSide_ != nullptr) {
    for (const timeline::Event& event : aroundEvents_) {
      timeline::AppendEventRow(aroundSide_->timeline, event, CoreTextLanguage(), rows);
    }
  }
  around_->SetRows(std::move(rows));
  aroundLabel_->setText(tr("前后 %1 分钟内的故障和调试记录：%2 条")
                            .arg(timeline::kDefaultAroundMinutes)
                            .arg(aroundEvents_.size()));
}

void RecordWindow::OpenAround(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= aroundEvents_.size()) return;
  const timeline::Event& event = aroundEvents_[static_cast<std::size_t>(row)];
  emit recordOpened(timeline::ViewOf(event.kind), FromUtf8(side_), event.record);
}

void RecordWindow::Forget() {
  hide();
  rows_ = nullptr;
  // The files may change before the next query.
  aroundSide_.reset();
  aroundEvents_.clear();
  if (around_ != nullptr) around_->DeleteAllItems();
  fields_->SetFields({});
  dump_->SetRecord({});
}

std::size_t RecordWindow::selectedField() const {
  const QModelIndex current = fieldsView_->selectionModel()->currentIndex();
  return current.isValid() ? static_cast<std::size_t>(current.row()) : view_.fields().size();
}

void RecordWindow::SelectField(std::size_t field) {
  if (field >= fields_->fields().size()) {
    fieldsView_->selectionModel()->clear();
    dump_->Highlight(0, 0);
    return;
  }
  const QModelIndex index = fields_->index(static_cast<int>(field), 0);
  fieldsView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  fieldsView_->scrollTo(index);
  OnFieldChanged();
}

void RecordWindow::OnFieldChanged() {
  const std::size_t field = selectedField();
  if (field >= fields_->fields().size()) return;
  const RecordField& selected = fields_->fields()[field];
  dump_->Highlight(selected.offset, selected.length);
  dumpView_->scrollTo(dump_->IndexOf(selected.offset));
}

void RecordWindow::OnDumpPressed(const QModelIndex& index) {
  // A byte no field names (a history's unused bytes) leaves the selection as it is.
  const std::size_t field = FieldAt(view_.fields(), dump_->OffsetAt(index));
  if (field < fields_->fields().size()) SelectField(field);
}

void RecordWindow::SetNeighbourOf(NeighbourOf neighbourOf) {
  neighbourOf_ = std::move(neighbourOf);
  UpdateStepButtons();
}

void RecordWindow::UpdateStepButtons() {
  previous_->setEnabled(Neighbour(-1) >= 0);
  next_->setEnabled(Neighbour(1) >= 0);
}

int RecordWindow::Neighbour(int step) const {
  if (rows_ == nullptr) return -1;
  if (neighbourOf_) return neighbourOf_(row_, step);
  if (step < 0) return row_ > 0 ? static_cast<int>(row_) - 1 : -1;
  return row_ + 1 < rows_->rowCount() ? static_cast<int>(row_) + 1 : -1;
}

void RecordWindow::Step(int delta) {
  const int row = Neighbour(delta < 0 ? -1 : 1);
  if (row >= 0) emit rowRequested(row);
}

}  // namespace vesk::ui
