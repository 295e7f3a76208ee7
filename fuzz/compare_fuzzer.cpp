// Compares two damaged dumps of side A and checks what the comparison's readers rely on:
//  - every difference lies where it says: its dumps are the two given, its record is a row of the
//    later file of its kind and its offset inside that file's bytes;
//  - a configuration or identification difference has its field's class and the check its class
//    means; nothing else has a class;
//  - no difference reads a flagged value: a field difference's field is not flagged in either
//    file, and an altered record's is not flagged in the later one;
//  - a dump compared with itself has no finding;
//  - the rows vesklog compare writes are one per difference, in valid UTF-8.
// The input: for each dump its offline, trans, error, config, total and info files, each after a
// little-endian 16-bit length in bytes (cut to what is left), the very last taking the rest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compare_dumps.h"
#include "difference_columns.h"
#include "fuzz_check.h"
#include "input_parts.h"

namespace {

using namespace vesk;
using namespace vesk::compare;

#define CHECK(condition) \
  if (!(condition)) ::vesk::fuzz::Fail(#condition, __FILE__, __LINE__)

CompareOptions AsGiven() {
  CompareOptions options;
  options.asGiven = true;
  return options;
}

// The row of a one-record file that shows the field, or its rowCount when none does.
std::size_t FieldRow(const RowTable& rows, std::string_view field) {
  const std::size_t name = rows.columnCount() - 2;
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    if (rows.cell(row, name) == field) return row;
  }
  return rows.rowCount();
}

bool ValueFlagged(const RowTable& rows, std::size_t row) {
  return (rows.flagKinds(row) & (kFlagErased | kFlagCut)) != 0 || (rows.flaggedColumns(row) >> (rows.columnCount() - 1) & 1u) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteSpan input(data, size);
  std::vector<Dump> dumps(2);
  for (std::size_t d = 0; d < dumps.size(); ++d) {
    for (std::size_t k = 0; k < kComparedKinds.size(); ++k) {
      const ByteSpan part = vesk::fuzz::TakePart(input, d + 1 == dumps.size() && k + 1 == kComparedKinds.size());
      if (!part.empty()) dumps[d].SetFile("A", kComparedKinds[k], part);
    }
  }
  // Each dump compared with itself first: nothing of it may be a finding.
  for (const Dump& dump : dumps) {
    std::vector<Dump> same(2);
    for (const ViewKind kind : kComparedKinds) {
      if (const DumpFile* file = dump.file("A", kind)) {
        same[0].SetFile("A", kind, file->bytes);
        same[1].SetFile("A", kind, file->bytes);
      }
    }
    CHECK(!CompareDumps(std::move(same), AsGiven()).anyFinding());
  }

  const Comparison comparison = CompareDumps(std::move(dumps), AsGiven());
  const Dump& earlier = comparison.dumps[0];
  const Dump& later = comparison.dumps[1];
  for (const Difference& d : comparison.differences) {
    CHECK(d.side == "A" && d.earlierDump == 0 && d.laterDump == 1);
    const DumpFile* file = later.file("A", d.kind);
    CHECK(file != nullptr || d.check == DifferenceCheck::NotReconcilable);
    if (d.record) CHECK(file != nullptr && *d.record < file->rowCount());
    if (d.offset) CHECK(file != nullptr && *d.offset < file->bytes.size());
    const bool oneRecordFile = d.kind == ViewKind::Config || d.kind == ViewKind::CalculatorInfo;
    CHECK((d.fieldClass != FieldClass::None) == oneRecordFile);
    if (oneRecordFile) {
      const DumpFile* before = earlier.file("A", d.kind);
      CHECK(before != nullptr && file != nullptr);
      const std::size_t row = FieldRow(file->rows, d.field);
      CHECK(row < file->rows.rowCount() && !ValueFlagged(file->rows, row) && !ValueFlagged(before->rows, row));
      CHECK(d.earlier != d.later);
      const bool identity = d.fieldClass == FieldClass::Identity;
      CHECK(identity == (d.check == DifferenceCheck::BoardChanged || d.check == DifferenceCheck::SoftwareChanged));
      CHECK((d.fieldClass == FieldClass::Metrological) == (d.check == DifferenceCheck::MetrologicalChange));
    }
    if (d.check == DifferenceCheck::AlteredRecord) {
      CHECK(d.record.has_value());
      const auto& fields = Describe(d.kind).fields();
      const auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldDef& f) { return f.name == d.field; });
      if (field != fields.end()) {
        const auto column = static_cast<std::size_t>(field - fields.begin());
        CHECK((file->records[*d.record].flagged >> column & 1u) == 0);
      } else {
        CHECK(d.field.rfind("bytes ", 0) == 0);
      }
    }
  }
  const RowTable rows = DifferenceRows(comparison);
  CHECK(rows.rowCount() == comparison.differences.size());
  CHECK(vesk::fuzz::IsValidUtf8(rows.allText()));
  return 0;
}
