/*
 * Stands between a RowTableModel and a view and changes only where rows appear, copying no cell.
 * Two vectors, each the inverse of the other, translate places to source rows and back; both empty
 * means the source's own order. sort() rebuilds them from keys cached by column, and the mapping
 * methods, and through them the inherited data(), follow. The source's signals are passed on, and
 * a reset of the source drops order and keys.
 */
#include "sorted_rows_model.h"

#include <QBrush>

#include "list_ctrl_h.h"

namespace vesk::ui {

SortedRowsModel::SortedRowsModel(RowTableModel* source, CellTypeOf typeOf, QObject* parent)
    : QAbstractProxyModel(parent), source_(source), typeOf_(std::move(typeOf)) {
  setSourceModel(source);
  // The window's rows are its own and never change; a reset would be a new set of rows all the
  // same, and the keys and order of the old ones mean nothing for it.
  connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &SortedRowsModel::beginResetModel);
  // The matching begin call runs on modelAboutToBeReset, so order and keys are dropped while views
  // are still barred from reading. An old order could point past the end of a shorter new table.
  connect(source, &QAbstractItemModel::modelReset, this, [this] {
    ForgetOrder();
    keys_.clear();
    endResetModel();
  });
  connect(source, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // Neighbouring source rows may lie far apart once sorted, so a changed range has no
            // single counterpart here and the whole table is announced, with the same roles.
            if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), roles);
          });
  connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
  connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this,
          [this](const QModelIndex&, int first, int last) { beginInsertColumns(QModelIndex(), first, last); });
  connect(source, &QAbstractItemModel::columnsInserted, this, [this] {
    // Keys are stored by column number, and an insertion shifts the numbers of the columns behind
    // it.
    keys_.clear();
    endInsertColumns();
  });
}

void SortedRowsModel::ForgetOrder() {
  order_.clear();
  placeOf_.clear();
  sortColumn_ = -1;
  sortOrder_ = Qt::AscendingOrder;
}

int SortedRowsModel::SourceRow(int place) const {
  if (place < 0 || place >= rowCount()) return -1;
  return order_.empty() ? place : static_cast<int>(order_[static_cast<std::size_t>(place)]);
}

int SortedRowsModel::PlaceOf(int sourceRow) const {
  if (sourceRow < 0 || sourceRow >= rowCount()) return -1;
  return placeOf_.empty() ? sourceRow : static_cast<int>(placeOf_[static_cast<std::size_t>(sourceRow)]);
}

void SortedRowsModel::sort(int column, Qt::SortOrder order) {
  // Only columns too far right are refused; a negative one passes and restores the source's order.
  if (column >= columnCount()) return;
  if (column == sortColumn_ && order == sortOrder_) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The selection and the current cell follow their rows to their new places.
  const QModelIndexList before = persistentIndexList();
  // Persistent indexes know only their place, so their source rows must be noted while the old
  // order still stands.
  std::vector<int> sourceRows;
  sourceRows.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& held : before) sourceRows.push_back(SourceRow(held.row()));

  if (column < 0) {
    ForgetOrder();
  } else {
    const auto at = static_cast<std::size_t>(column);
    if (keys_.size() <= at) keys_.resize(at + 1);
    const RowTable& rows = source_->rows();
    // A column not yet read has no keys, so a differing size means they must be built. Either
    // direction uses the same keys.
    if (keys_[at].size() != rows.rowCount()) keys_[at] = ColumnSortKeys(rows, at, typeOf_);
    order_ = SortedRowOrder(rows, at, keys_[at],
                            order == Qt::AscendingOrder ? SortDirection::Ascending : SortDirection::Descending);
    // Inverts the order: places holding rows {2, 0, 1} give row 0 place 1, row 1 place 2 and row 2
    // place 0, so {1, 2, 0}.
    placeOf_.assign(order_.size(), 0);
    for (std::size_t place = 0; place < order_.size(); ++place) placeOf_[order_[place]] = static_cast<std::uint32_t>(place);
    sortColumn_ = column;
    sortOrder_ = order;
  }

  QModelIndexList after;
  after.reserve(before.size());
  for (qsizetype i = 0; i < before.size(); ++i) {
    // PlaceOf() already answers from the new order here. Entry i of both lists must describe the
    // same cell, as Qt pairs them by position.
    after.append(index(PlaceOf(sourceRows[static_cast<std::size_t>(i)]), before[i].column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex SortedRowsModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
  return createIndex(row, column);
}

QModelIndex SortedRowsModel::parent(const QModelIndex&) const { return {}; }

int SortedRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_->rowCount(); }

int SortedRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : source_->columnCount();
}

QModelIndex SortedRowsModel::mapToSource(const QModelIndex& proxyIndex) const {
  if (!proxyIndex.isValid()) return {};
  return source_->index(SourceRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex SortedRowsModel::mapFromSource(const QModelIndex& sourceIndex) const {
  if (!sourceIndex.isValid()) return {};
  return index(PlaceOf(sourceIndex.row()), sourceIndex.column());
}

QVariant SortedRowsModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::BackgroundRole) {
    const int row = SourceRow(index.row());
    // A row without findings returns no brush, leaving the background to the view. An invalid
    // index has row -1 and ends here too.
    if (row < 0 || source_->RowFindings(row).isEmpty()) return {};
    return QBrush(ToQColor(CListCtrlH::kFindingRowColor));
  }
  return QAbstractProxyModel::data(index, role);
}

}  // namespace vesk::ui
