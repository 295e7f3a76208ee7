/*
 * Changes finished log bytes so that a consistency check has known faults to find, and lists where
 * they are. PlantedFaults and PlantedFaultTimes describe the faults, PlantFaults and
 * PlantFaultTimes produce them. Both halves derive their record positions from the number of
 * records alone, so list and bytes agree without passing anything between them, and a change to a
 * fault has to be made in both. PlantFaults edits BCD fields in place and depends on the order of
 * its steps.
 */
#include "planted_faults.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "field_writer.h"
#include "sides.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"

namespace vesk::samplegen {
namespace {

struct Places {
  std::size_t amount, skip, repeat, backwards, jump, flag;
};

// Divisions round down: 16 records give places 4, 6, 8, 10, 12 and 14, and 100 give 25, 37, 50,
// 62, 75 and 87. The minimum keeps neighbouring places at least two records apart.
Places PlacesFor(std::size_t records) {
  if (records < kFewestRecordsToPlant) {
    throw std::invalid_argument("planting faults needs at least " + std::to_string(kFewestRecordsToPlant) +
                                " deliveries");
  }
  return {records / 4, records * 3 / 8, records / 2, records * 5 / 8, records * 3 / 4, records * 7 / 8};
}

constexpr const FieldDef& kSequence = FieldNamed(kTransactionFields, "TR_GEN_SEQUENCE_NUMBER");
constexpr const FieldDef& kPrice = FieldNamed(kTransactionFields, "TR_UNIT_PRICE");
constexpr const FieldDef& kAmount = FieldNamed(kTransactionFields, "TR_AMOUNT");
constexpr const FieldDef& kTotalVolume = FieldNamed(kTransactionFields, "TOT_VOLUME");

// The value of a BCD field (a scaled one without its first byte), as the generator wrote it.
std::uint64_t ReadNumber(std::span<const std::uint8_t> record, const FieldDef& field) {
  std::size_t offset = field.offset, length = field.length;
  if (field.encoding == CellEncoding::ScaledBcd) ++offset, --length;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t byte = record[offset + i];
    // Each byte holds two digits, the high nibble first: 0x12 0x34 gives 12 and then 12 * 100 + 34
    // = 1234.
    value = value * 100 + (byte >> 4) * 10u + (byte & 0x0Fu);
  }
  return value;
}

void AddTo(std::span<std::uint8_t> record, const FieldDef& field, std::int64_t delta) {
  PutNumber(record, field, static_cast<std::uint64_t>(static_cast<std::int64_t>(ReadNumber(record, field)) + delta));
}

// The board's numbers run 1 … 9999.
std::uint64_t Wrapped(std::int64_t number) { return static_cast<std::uint64_t>(((number - 1) % 9999 + 9999) % 9999 + 1); }

}  // namespace

std::vector<PlantedFault> PlantedFaults(std::size_t records) {
  const Places at = PlacesFor(records);
  std::vector<PlantedFault> faults;
  for (const std::string_view side : kSides) {
    const auto record = [](std::size_t index) { return static_cast<std::ptrdiff_t>(index); };
    faults.push_back({side, "offline", -1, "file", ""});
    faults.push_back({side, "trans", record(at.amount), "amount", "TR_AMOUNT"});
    faults.push_back({side, "trans", record(at.skip), "sequence", "TR_GEN_SEQUENCE_NUMBER"});
    faults.push_back({side, "trans", record(at.repeat), "sequence", "TR_GEN_SEQUENCE_NUMBER"});
    faults.push_back({side, "trans", record(at.backwards), "sequence", "TR_GEN_SEQUENCE_NUMBER"});
    faults.push_back({side, "trans", record(at.jump), "totalizer", "TOT_VOLUME"});
    faults.push_back({side, "trans", record(at.flag), "flag", "TR_AMOUNT"});
    // For total_X.bin the entry carries the field's position in the table in place of a record
    // index. The subtraction needs FieldNamed to return a reference into kTotalizerFields itself.
    const auto lastNumber = static_cast<std::ptrdiff_t>(&FieldNamed(kTotalizerFields, "TOT_LAST_TRANSACTION_NB") -
                                                        kTotalizerFields.data());
    faults.push_back({side, "total", lastNumber, "totals-file", "TOT_LAST_TRANSACTION_NB"});
  }
  return faults;
}

void PlantFaults(std::vector<std::uint8_t>& deliveries, std::vector<std::uint8_t>& totalizer) {
  constexpr std::size_t kSize = kTransactionRecordSize;
  const Places at = PlacesFor(deliveries.size() / kSize);
  // Built anew on every call, because the insert and erase below move the bytes and a span kept
  // across them would be stale.
  const auto record = [&](std::size_t index) { return std::span<std::uint8_t>(deliveries).subspan(index * kSize, kSize); };
  const auto count = [&] { return deliveries.size() / kSize; };
  const std::span<std::uint8_t> totals(totalizer);
  const auto totalsField = [](std::string_view name) -> const FieldDef& {
    for (const auto& field : kTotalizerFields) {
      if (field.name == name) return field;
    }
    throw std::logic_error("no totalizer field " + std::string(name));
  };

  // From the last place to the first, so that each place is still where it was counted: the
  // repeat adds a copy after its place and the skip then takes a record away before it, so the
  // copy ends up at the repeat's place and every later place is where it was.
  auto flagged = record(at.flag);
  flagged[kAmount.offset + 2] = static_cast<std::uint8_t>((flagged[kAmount.offset + 2] & 0x0F) | 0xA0);

  // Raising all later records as well leaves a single jump, between this record and the one before
  // it. The two totals follow, so that they carry on from the last delivery.
  for (std::size_t i = at.jump; i < count(); ++i) AddTo(record(i), kTotalVolume, 100);
  AddTo(totals, totalsField("TOT_VOLUME"), 100);
  AddTo(totals, totalsField("TOT_ONLINE_VOLUME"), 100);

  for (std::size_t i = at.backwards; i < count(); ++i) {
    // Wrapped keeps the result within the board's numbers: 250 becomes 150, and 5 becomes 9904.
    PutNumber(record(i), kSequence, Wrapped(static_cast<std::int64_t>(ReadNumber(record(i), kSequence)) - 100));
  }
  const FieldDef& lastNumber = totalsField("TOT_LAST_TRANSACTION_NB");
  PutNumber(totals, lastNumber, Wrapped(static_cast<std::int64_t>(ReadNumber(totals, lastNumber)) - 100));

  const auto repeated = deliveries.begin() + static_cast<std::ptrdiff_t>(at.repeat * kSize);
  // Copied out first, because vector::insert must not be given a range from the vector itself.
  const std::vector<std::uint8_t> copy(repeated, repeated + kSize);
  deliveries.insert(repeated + kSize, copy.begin(), copy.end());

  const auto skipped = deliveries.begin() + static_cast<std::ptrdiff_t>(at.skip * kSize);
  // One record in and one out restores the count. With 16 records, the original of record 8 ends
  // up at 7, its copy at 8, and record 9 is at 9 again.
  deliveries.erase(skipped, skipped + kSize);

  AddTo(record(at.amount), kPrice, 50);

  // Comes on top of the lowering by 100: a last delivery numbered 250 stands at 150 by now, and
  // the totals file at 151.
  PutNumber(totals, lastNumber, Wrapped(static_cast<std::int64_t>(ReadNumber(totals, lastNumber)) + 1));
}

std::vector<PlantedFaultTime> PlantedFaultTimes(std::size_t records) {
  PlacesFor(records);  // the same least number of deliveries
  const std::size_t faults = std::max<std::size_t>(records / 20, 3);
  const std::size_t near = (faults + 1) / 2;
  // Deliveries 1 ... N/4 - 1 keep their place and times whatever is planted after them.
  const std::size_t span = records / 4 - 1;
  std::vector<PlantedFaultTime> times;
  for (std::size_t i = 0; i < faults; ++i) {
    // With 100 records there are 5 faults, near is 3 and span 24, so faults 0, 2 and 4 go to
    // deliveries 1, 9 and 17. As i / 2 stays below near, the result never exceeds N/4 - 1.
    const auto delivery = static_cast<std::ptrdiff_t>(1 + (i / 2) * span / near);
    times.push_back({i, i % 2 == 0 ? delivery : -1});
  }
  return times;
}

std::vector<std::int64_t> PlantFaultTimes(std::size_t records, const std::vector<std::int64_t>& starts,
                                          const std::vector<std::int64_t>& ends) {
  constexpr std::int64_t kQuietGap = 80 * 60;
  std::vector<std::int64_t> times;
  std::size_t searchFrom = 1;
  for (const PlantedFaultTime& planted : PlantedFaultTimes(records)) {
    if (planted.nearDelivery >= 0) {
      const auto delivery = static_cast<std::size_t>(planted.nearDelivery);
      times.push_back(ends[delivery] + 120);
      searchFrom = std::max(searchFrom, delivery);
      continue;
    }
    // The next quiet gap: its middle is at least 40 minutes from the deliveries on either side,
    // and every other delivery is further away still.
    std::size_t k = searchFrom;
    while (k + 1 < starts.size() && starts[k + 1] - ends[k] < kQuietGap) ++k;
    // Times are in seconds: a gap from 10,000 to 16,000 puts the fault at 13,000, 50 minutes from
    // either delivery. When no gap is left, it goes two hours after the last end.
    times.push_back(k + 1 < starts.size() ? (ends[k] + starts[k + 1]) / 2 : ends.back() + 2 * 3600);
    // The next search starts behind this gap, so that two faults do not share it.
    searchFrom = k + 1;
  }
  return times;
}

}  // namespace vesk::samplegen
