#include "side_deliveries.h"

#include <algorithm>

#include "transaction_layout.h"
#include "value_type.h"

namespace vesk::compare {
namespace {

constexpr std::size_t ColumnOf(std::string_view name) {
  std::size_t column = 0;
  while (column < kTransactionFields.size() && kTransactionFields[column].name != name) ++column;
  return column;
}
constexpr std::size_t kEnd = ColumnOf("END_DATETIME");
constexpr std::size_t kNumber = ColumnOf("TR_GEN_SEQUENCE_NUMBER");
constexpr std::size_t kVolume = ColumnOf("TR_VOLUME");
constexpr std::size_t kAmount = ColumnOf("TR_AMOUNT");

std::int64_t ValueOf(const RowTable& rows, std::size_t row, std::size_t column, std::uint64_t flagged) {
  if ((flagged >> column & 1u) != 0) return -1;
  const FieldDef& field = kTransactionFields[column];
  const auto value = ParseCellValue(rows.cell(row, column), ValueTypeOf(field.encoding));
  return value ? value->number : -1;
}

}  // namespace

std::vector<PlacedDelivery> PlacedDeliveries(const Dump& dump, std::string_view side) {
  std::vector<PlacedDelivery> deliveries;
  for (const ViewKind kind : {ViewKind::Offline, ViewKind::Transactions}) {
    const DumpFile* file = dump.file(side, kind);
    if (file == nullptr) continue;
    const RowTable& rows = file->rows;
    deliveries.reserve(deliveries.size() + rows.rowCount());
    const auto flaggedRows = rows.flaggedRows();
    auto flags = flaggedRows.begin();
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
      std::uint64_t flagged = 0;
      if (flags != flaggedRows.end() && flags->row == row) {
        flagged = (flags->kinds & kFlagErased) != 0 ? ~std::uint64_t{0} : flags->columns;
        ++flags;
      }
      if ((flagged >> kEnd & 1u) != 0) continue;
      const auto key = MomentKey(rows.cell(row, kEnd));
      if (!key) continue;
      deliveries.push_back({*key, ValueOf(rows, row, kNumber, flagged), ValueOf(rows, row, kVolume, flagged),
                            ValueOf(rows, row, kAmount, flagged), kind, static_cast<std::uint32_t>(row),
                            static_cast<std::uint32_t>(rows.sourceOffset(row))});
    }
  }
  std::stable_sort(deliveries.begin(), deliveries.end(), OrderedBefore);
  return deliveries;
}

}  // namespace vesk::compare
