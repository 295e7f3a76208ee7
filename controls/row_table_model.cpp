/*
 * Keeps columns and rows apart: the columns are inserted one by one and stay, while the rows are
 * replaced as a whole. The column count a view sees comes from the inserted columns and the row
 * count from the table, so the two can disagree on width. Item data and findings are tied to row
 * numbers and go with the rows; translations are tied to column numbers and outlast them. Views
 * read it all through data(), which builds its answer on each call.
 */
#include "row_table_model.h"

#include <algorithm>
#include <utility>

#include <QBrush>

namespace vesk::ui {

RowTableModel::RowTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void RowTableModel::InsertColumn(int index, const QString& title, Qt::Alignment alignment) {
  // An index out of range is pulled to the nearest end: with 3 columns, -1 inserts at the front
  // and 9 appends. The begin call needs the final position.
  const int at = std::clamp(index, 0, columnCount());
  beginInsertColumns(QModelIndex(), at, at);
  columns_.insert(columns_.begin() + at, Column{title, alignment});
  endInsertColumns();
}

void RowTableModel::SetRows(RowTable rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // Both are keyed by row number, so kept entries would colour or mark unrelated new rows. They
  // are cleared inside the reset, before views read again.
  itemData_.clear();
  findings_.clear();
  endResetModel();
}

void RowTableModel::DeleteAllItems() {
  // With nothing to drop no reset goes out, so views keep their state.
  if (rows_.empty() && itemData_.empty() && findings_.empty()) return;
  SetRows(RowTable(rows_.columnCount()));
}

void RowTableModel::SetItemData(int row, COLORREF value) {
  if (row < 0 || row >= rowCount()) return;
  const auto at = static_cast<std::size_t>(row);
  // Rows skipped on the way get 0, the value data() also gives for rows past the end: setting row
  // 5 first makes six entries, five of them 0.
  if (itemData_.size() <= at) itemData_.resize(at + 1, 0);
  itemData_[at] = value;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1), {ItemDataRole});
}

void RowTableModel::SetRowFindings(std::vector<RowNote> notes) {
  // Kept in the order given, without sorting; RowFindings() searches by halves and relies on
  // ascending rows.
  findings_ = std::move(notes);
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {FindingRole, Qt::ToolTipRole});
}

QString RowTableModel::RowFindings(int row) const {
  if (row < 0) return {};
  // Finds the first note at or after the row, which may belong to a later one: with notes for rows
  // 3 and 8, asking for 5 lands on 8, and the comparison below turns that into an empty text.
  const auto at = std::lower_bound(findings_.begin(), findings_.end(), static_cast<std::size_t>(row),
                                   [](const RowNote& note, std::size_t r) { return note.row < r; });
  return at != findings_.end() && at->row == static_cast<std::size_t>(row) ? at->text : QString();
}

void RowTableModel::SetColumnTranslation(int column, CellTranslation translate) {
  if (column < 0) return;
  const auto at = static_cast<std::size_t>(column);
  // Columns in between get nullptr, which data() takes as no translation. No change signal is sent
  // here; a translation set before SetRows() is picked up by its reset.
  if (translations_.size() <= at) translations_.resize(at + 1, nullptr);
  translations_[at] = translate;
}

int RowTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.rowCount());
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
  // Turns away invalid indexes, those of another model and those out of range, so the row and
  // column below need no further check against this model's counts.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const auto column = static_cast<std::size_t>(index.column());
  switch (role) {
    case Qt::DisplayRole: {
      // A view may show more columns than its rows carry; those cells are empty.
      if (column >= rows_.columnCount()) return QString();
      const auto text = rows_.cell(row, column);
      if (column < translations_.size() && translations_[column] != nullptr) return translations_[column](text);
      return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(columns_[column].alignment | Qt::AlignVCenter);
    case ItemDataRole:
      return row < itemData_.size() ? itemData_[row] : COLORREF{0};
    case Qt::ForegroundRole:
      // Only flagged cells have a colour of their own; the rest are drawn in the list's.
      if (!IsFlagged(index.row(), index.column())) return {};
      return QBrush(ToQColor(kFlaggedTextColor));
    case FindingRole: return RowFindings(index.row());
    case Qt::ToolTipRole: {
      // Every cell of a flagged row names the row's flags, whichever of them is pointed at, and
      // every cell of a row with findings names those.
      const std::string flags = rows_.flagsText(row);
      QString tip;
      if (!flags.empty()) {
        // The space after each separator lets a long list of flags wrap: "a;b" is shown as "a; b".
        tip = tr("标志：%1").arg(QString::fromUtf8(flags.data(), static_cast<qsizetype>(flags.size()))
                                    .replace(QLatin1Char(';'), QStringLiteral("; ")));
      }
      const QString found = RowFindings(index.row());
      if (!found.isEmpty()) {
        if (!tip.isEmpty()) tip += QLatin1Char('\n');
        tip += tr("数据检查：%1").arg(found);
      }
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
      return {};
  }
}

bool RowTableModel::IsFlagged(int row, int column) const {
  // The upper bound also limits the shift below. Bit n of the mask stands for column n: a mask of
  // 5 (binary 101) flags columns 0 and 2.
  if (row < 0 || column < 0 || static_cast<std::size_t>(column) >= kMaxFlaggedColumns) return false;
  return (rows_.flaggedColumns(static_cast<std::size_t>(row)) >> column & 1u) != 0;
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const auto& column = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return column.title;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags RowTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Never editable: the rows show what the file holds.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace vesk::ui
