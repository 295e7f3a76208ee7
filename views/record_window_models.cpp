/*
 * Serves two tables about one record: its fields with the findings about them, and its bytes as a
 * hex dump with a text column. SetFields and SetRecord swap the contents inside a model reset, so
 * views drop their indexes and read anew. OffsetAt and IndexOf convert between hex cells and
 * record offsets, with the record's size standing for no byte.
 */
#include "record_window_models.h"

#include <QBrush>
#include <QColor>

#include "list_ctrl_h.h"
#include "row_table_model.h"
#include "utf8_text.h"

namespace vesk::ui {

RecordFieldsModel::RecordFieldsModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordFieldsModel::SetFields(std::vector<RecordField> fields, std::vector<QString> findings) {
  beginResetModel();
  fields_ = std::move(fields);
  findings_ = std::move(findings);
  // Cut or padded to one entry per field, so data can index it by row unchecked: three fields with
  // no findings given get three empty texts.
  findings_.resize(fields_.size());
  endResetModel();
}

int RecordFieldsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

int RecordFieldsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RecordFieldsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const RecordField& field = fields_[static_cast<std::size_t>(index.row())];
  if (role == Qt::TextAlignmentRole) {
    const bool number = index.column() == Offset || index.column() == Length;
    return static_cast<int>(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
  }
  const QString& found = findings_[static_cast<std::size_t>(index.row())];
  if (role == Qt::ForegroundRole) {
    // Only the value and flags cells take the flag colour, while the finding colour below fills
    // the field's whole row; one field can show both.
    const bool flaggedCell = !field.flags.empty() && (index.column() == Value || index.column() == Flags);
    // In the colour of a flagged cell of the list.
    return flaggedCell ? QVariant(QBrush(ToQColor(RowTableModel::kFlaggedTextColor))) : QVariant();
  }
  // A field the checks found something about has the list's mark of such a row.
  if (role == Qt::BackgroundRole && !found.isEmpty()) return QBrush(ToQColor(CListCtrlH::kFindingRowColor));
  if (role == Qt::ToolTipRole && index.column() == Findings && !found.isEmpty()) return found;
  if (role != Qt::DisplayRole) return {};
  switch (static_cast<Column>(index.column())) {
    case Name: return FromUtf8(field.name);
    case Offset: return QString::number(field.offset);
    case Length: return QString::number(field.length);
    case Hex: return FromUtf8(field.hex);
    case Value: return FromUtf8(field.value);
    case Flags: return FromUtf8(field.flags);
    // Several findings of a field on one line; the tooltip has them one a line.
    case Findings: return QString(found).replace(QLatin1Char('\n'), QStringLiteral("; "));
    case ColumnCount: break;
  }
  return {};
}

QVariant RecordFieldsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  switch (static_cast<Column>(section)) {
    case Name: return tr("字段");
    case Offset: return tr("偏移");
    case Length: return tr("长度");
    case Hex: return tr("字节");
    case Value: return tr("数值");
    case Flags: return tr("标志");
    case Findings: return tr("数据检查");
    case ColumnCount: break;
  }
  return {};
}

HexDumpModel::HexDumpModel(QObject* parent) : QAbstractTableModel(parent) {}

void HexDumpModel::SetRecord(const RecordExtent& record, std::span<const FieldDef> fields) {
  beginResetModel();
  record_ = record;
  lineTexts_.clear();
  // Split at the same width as the byte columns, so entry n belongs to row n.
  for (const std::string& line : DumpLineTexts(record, fields, kBytesPerLine)) lineTexts_.push_back(FromUtf8(line));
  highlightBegin_ = highlightLength_ = 0;
  endResetModel();
}

void HexDumpModel::Highlight(std::size_t offset, std::size_t length) {
  highlightBegin_ = offset;
  highlightLength_ = length;
  // The whole byte area is announced, not just the new range, so that cells highlighted before are
  // repainted as well. An empty record has no cells to name.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kBytesPerLine - 1), {Qt::BackgroundRole});
}

// Row 2, column 5 is offset 2 * 16 + 5 = 37. In a record of 40 bytes, row 2, column 8 gives 40 and
// is past the end; the text column and an invalid index get the same answer.
std::size_t HexDumpModel::OffsetAt(const QModelIndex& index) const {
  if (!index.isValid() || index.column() >= kBytesPerLine) return record_.size;
  const std::size_t offset = static_cast<std::size_t>(index.row()) * kBytesPerLine + static_cast<std::size_t>(index.column());
  return offset < record_.size ? offset : record_.size;
}

QModelIndex HexDumpModel::IndexOf(std::size_t offset) const {
  if (offset >= record_.size) return {};
  return index(static_cast<int>(offset / kBytesPerLine), static_cast<int>(offset % kBytesPerLine));
}

int HexDumpModel::rowCount(const QModelIndex& parent) const {
  // Rounds up: 40 bytes take (40 + 15) / 16 = 3 lines, 32 take 2, none take 0.
  return parent.isValid() ? 0 : static_cast<int>((record_.size + kBytesPerLine - 1) / kBytesPerLine);
}

int HexDumpModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kBytesPerLine + 1; }

QVariant HexDumpModel::data(const QModelIndex& index, int role) const {
  // Handled before the offset check, because OffsetAt answers past the end for this column.
  if (index.isValid() && index.column() == kTextColumn) {
    const auto line = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole && line < lineTexts_.size()) return lineTexts_[line];
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
  }
  const std::size_t offset = OffsetAt(index);
  // Leaves the unused cells of a short last line empty. Below this the offset lies in the record,
  // though present may hold fewer bytes than record_.size.
  if (offset >= record_.size) return {};
  switch (role) {
    case Qt::DisplayRole:
      // A byte past the file's end is missing, not zero.
      return offset < record_.present.size() ? QString::asprintf("%02X", record_.present[offset])
                                             : QString::fromLatin1(kMissingByte.data(), static_cast<qsizetype>(kMissingByte.size()));
    // IsHighlighted subtracts unsigned: for 4 bytes from 20, offset 23 gives 3 and matches, while
    // 19 wraps to a huge number and does not, so one comparison covers both ends.
    case Qt::BackgroundRole:
      return IsHighlighted(offset) ? QVariant(QBrush(QColor::fromRgb(kHighlight))) : QVariant();
    case Qt::TextAlignmentRole: return static_cast<int>(Qt::AlignCenter);
    default: return {};
  }
}

QVariant HexDumpModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // Columns are the low digit of the offset, lines the offset of their first byte in the record.
  if (orientation == Qt::Horizontal) {
    return section == kTextColumn ? tr("文本") : QString::number(section, 16).toUpper();
  }
  // Row 11 starts at 176, shown as 00B0; the 4 is a minimum width, so larger offsets keep all
  // their digits.
  return QStringLiteral("%1").arg(section * kBytesPerLine, 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace vesk::ui
