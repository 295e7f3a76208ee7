#pragma once
// The rows of a RowTableModel in the order the user sorted them by a column (row_order.h), for a
// table view with a clickable header. Sorting reads each cell of the column once into a key and
// keeps the keys, so sorting the same column the other way, or again, reads none; column -1 is the
// file's order. Rows the checks found something about take the lists' pale amber.
#include <cstdint>
#include <vector>

#include <QAbstractProxyModel>

#include "row_order.h"
#include "row_table_model.h"

namespace vesk::ui {

class SortedRowsModel final : public QAbstractProxyModel {
  Q_OBJECT

 public:
  // The source must outlive the model; its rows stay as they are while the model shows them (a
  // reset of the source puts the rows back in its order).
  SortedRowsModel(RowTableModel* source, CellTypeOf typeOf, QObject* parent = nullptr);

  RowTableModel* rowModel() const { return source_; }
  // The source row at each place; empty while in the file's order.
  const std::vector<std::uint32_t>& order() const { return order_; }
  int SourceRow(int place) const;
  int PlaceOf(int sourceRow) const;

  // The column sorted by, -1 for the file's order.
  int sortColumn() const { return sortColumn_; }
  Qt::SortOrder sortOrder() const { return sortOrder_; }

  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  void ForgetOrder();

  RowTableModel* source_;
  CellTypeOf typeOf_;
  std::vector<std::uint32_t> order_;     // place -> source row
  std::vector<std::uint32_t> placeOf_;   // source row -> place
  std::vector<std::vector<CellSortKey>> keys_;  // by column, read on its first sort
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace vesk::ui
