#pragma once
// The thin model under every list: the column titles and alignments a view inserted, and the rows
// of its last query exactly as the decoding core produced them. A query hands over the whole
// RowTable in one reset; a cell becomes a QString only when the list asks for it.
#include <string_view>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "colorref.h"
#include "row_table.h"

namespace vesk::ui {

class RowTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The row's background colour when the list is not striped (0: white), as a COLORREF.
  static constexpr int ItemDataRole = Qt::UserRole;
  // What the checks found about the row, one finding a line (a QString), or nothing.
  static constexpr int FindingRole = Qt::UserRole + 1;
  // The text colour of a cell whose value is flagged: the bytes are not a valid value of the field.
  static constexpr COLORREF kFlaggedTextColor = Rgb(255, 0, 0);

  explicit RowTableModel(QObject* parent = nullptr);

  // index == columnCount() appends. Titles and alignments are the header's; widths live there too.
  void InsertColumn(int index, const QString& title, Qt::Alignment alignment);
  // Replaces every row by the given ones in one reset.
  void SetRows(RowTable rows);
  void DeleteAllItems();
  void SetItemData(int row, COLORREF value);
  // Shows the cells of a column through translate: for a column whose texts come from the program
  // (a layout's group headings, a loading message), not from the log file. Copies and exports
  // keep the cells as decoded.
  using CellTranslation = QString (*)(std::string_view cell);
  void SetColumnTranslation(int column, CellTranslation translate);
  // Marks rows that the checks found something about, with the findings' text (FindingRole; the
  // tooltip names them too). Given in row order; a new SetRows drops them.
  struct RowNote {
    std::size_t row;
    QString text;
  };
  void SetRowFindings(std::vector<RowNote> notes);
  // The row's findings' text, empty for a row without any.
  QString RowFindings(int row) const;
  // Every row's findings, in row order (another list of the same rows takes them over).
  const std::vector<RowNote>& rowFindings() const { return findings_; }
  // The translation a column's cells are shown through, nullptr for none.
  CellTranslation columnTranslation(int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < translations_.size() ? translations_[static_cast<std::size_t>(column)] : nullptr;
  }

  const RowTable& rows() const { return rows_; }
  // True when the row's flags name the value in `column` (RowTable::flaggedColumns).
  bool IsFlagged(int row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Column {
    QString title;
    Qt::Alignment alignment;
  };

  std::vector<Column> columns_;
  RowTable rows_;
  std::vector<COLORREF> itemData_;  // grows only when a row is given item data
  std::vector<CellTranslation> translations_;  // by column; grows only when one is set
  std::vector<RowNote> findings_;               // in row order; a few rows of thousands
};

}  // namespace vesk::ui
