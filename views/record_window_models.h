#pragma once
// The two panes of the record window as thin models: the record's fields, a column per property,
// and its bytes sixteen to a line with the selected field's bytes highlighted.
#include <cstddef>
#include <vector>

#include <QAbstractTableModel>
#include <QColor>

#include "record_fields.h"

namespace vesk::ui {

class RecordFieldsModel final : public QAbstractTableModel {
  Q_OBJECT

 public:

  // The columns, in order; a new property is one more id and title.
  enum Column { Name, Offset, Length, Hex, Value, Flags, Findings, ColumnCount };

  explicit RecordFieldsModel(QObject* parent = nullptr);

  // The fields and, by field, what the checks found about it (one finding a line; empty for none).
  void SetFields(std::vector<RecordField> fields, std::vector<QString> findings = {});
  const std::vector<RecordField>& fields() const { return fields_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<RecordField> fields_;
  std::vector<QString> findings_;
};

class HexDumpModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kBytesPerLine = 16;
  // After the bytes, the line as text (DumpLineTexts).
  static constexpr int kTextColumn = kBytesPerLine;
  // The background of the highlighted field's bytes.
  static constexpr QRgb kHighlight = 0xFFFFD966;

  explicit HexDumpModel(QObject* parent = nullptr);

  // The record and the fields laid out in it (for the text column's code page 936 texts).
  void SetRecord(const RecordExtent& record, std::span<const FieldDef> fields = {});
  // Highlights `length` bytes from `offset` of the record; a length of 0 highlights none.
  void Highlight(std::size_t offset, std::size_t length);
  bool IsHighlighted(std::size_t offset) const { return offset - highlightBegin_ < highlightLength_; }
  // The record offset a cell shows, or the record's size for a cell past its end.
  std::size_t OffsetAt(const QModelIndex& index) const;
  QModelIndex IndexOf(std::size_t offset) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  RecordExtent record_;
  std::vector<QString> lineTexts_;
  std::size_t highlightBegin_ = 0;
  std::size_t highlightLength_ = 0;
};

}  // namespace vesk::ui
