#include <algorithm>
#include <array>
#include <cstdlib>

#include "side_deliveries.h"
#include "side_pair.h"
#include "totalizer_layout.h"
#include "value_type.h"

namespace vesk::compare {
namespace {

constexpr std::size_t RowOf(std::string_view name) {
  std::size_t row = 0;
  while (row < kTotalizerFields.size() && kTotalizerFields[row].name != name) ++row;
  return row;
}

// The counters of the totalizer file that only ever go forward. The sequence numbers and the count
// of transactions are left out: they start again after 9999 (and the update number after 65535).
inline constexpr std::array<std::size_t, 8> kForwardCounters{
    RowOf("TOT_VOLUME"),        RowOf("TOT_AMOUNT"),        RowOf("TOT_LEAK_VOLUME"),    RowOf("TOT_IDLE_VOLUME"),
    RowOf("TOT_ONLINE_VOLUME"), RowOf("TOT_ONLINE_AMOUNT"), RowOf("TOT_OFFLINE_VOLUME"), RowOf("TOT_OFFLINE_AMOUNT"),
};
static_assert(std::all_of(kForwardCounters.begin(), kForwardCounters.end(),
                          [](std::size_t row) { return row < kTotalizerFields.size(); }));
// Volumes the totalizers count beside the deliveries: their growth is listed.
inline constexpr std::array<std::size_t, 2> kListedGrowth{RowOf("TOT_LEAK_VOLUME"), RowOf("TOT_IDLE_VOLUME")};

constexpr std::size_t kTotalVolume = RowOf("TOT_VOLUME");
constexpr std::size_t kTotalAmount = RowOf("TOT_AMOUNT");
constexpr std::size_t kTransactionCount = RowOf("TOT_NB_OF_TRANSACTIONS");
static_assert(kTotalVolume < kTotalizerFields.size() && kTotalAmount < kTotalizerFields.size() &&
              kTransactionCount < kTotalizerFields.size());

// The board's general sequence number runs 1 … 9999 and starts again at 1; its count of
// transactions runs 0 … 9999.
constexpr std::int64_t kNumbers = 9999;
constexpr std::int64_t kCountModulus = 10000;
// Steps from one number to another, forward: 1 for the next, 0 for the same.
constexpr std::int64_t StepsTo(std::int64_t from, std::int64_t to) { return ((to - from) % kNumbers + kNumbers) % kNumbers; }

// A variance of more than one hundredth (a centilitre, a fen) is a finding.
constexpr std::int64_t kTolerance = 1;

std::optional<std::int64_t> TotalsValue(const DumpFile& file, std::size_t row) {
  const auto text = FieldValue(file.rows, row);
  if (!text) return std::nullopt;
  const auto value = ParseCellValue(*text, ValueTypeOf(kTotalizerFields[row].encoding));
  if (!value) return std::nullopt;
  return value->number;
}

// variance / growth as a percentage with two decimals ("0.81%"), rounded half away from zero.
std::string PercentText(std::int64_t variance, std::int64_t growth) {
  const std::int64_t scaled = variance * 10000;
  const std::int64_t half = growth / 2;
  const std::int64_t rounded = (scaled >= 0) == (growth >= 0) ? (scaled + half) / growth : (scaled - half) / growth;
  return HundredthsText(rounded) + "%";
}

void CompareCounters(const SidePair& pair, const DumpFile& earlier, const DumpFile& later) {
  for (const std::size_t row : kForwardCounters) {
    const auto before = TotalsValue(earlier, row);
    const auto after = TotalsValue(later, row);
    if (!before || !after || *after >= *before) continue;
    pair.Add(ViewKind::Totalizer, std::nullopt, later.rows.sourceOffset(row), kTotalizerFields[row].name,
             FieldClass::None, std::string(*FieldValue(earlier.rows, row)), std::string(*FieldValue(later.rows, row)),
             DifferenceCheck::TotalizerDecrease);
  }
}

// The deliveries since the earlier dump's last, as the later dump holds them.
struct Between {
  std::vector<PlacedDelivery> deliveries;
  std::int64_t missing = 0;            // numbers in the chain that no delivery holds
  std::optional<std::size_t> afterGap;      // the first delivery after a gap
  std::optional<std::size_t> firstFlagged;
  std::size_t flagged = 0;             // deliveries whose number, volume or amount is flagged
};

Between DeliveriesBetween(const PlacedDelivery& last, const std::vector<PlacedDelivery>& later) {
  Between between;
  for (const PlacedDelivery& d : later) {
    if (OrderedBefore(last, d)) between.deliveries.push_back(d);
  }
  // The number before the next delivery; none while it is not known (a flagged number), when
  // the next one's number starts the chain again without a count of what lies between.
  std::optional<std::int64_t> previous;
  if (last.number >= 0) previous = last.number;
  for (std::size_t i = 0; i < between.deliveries.size(); ++i) {
    const PlacedDelivery& d = between.deliveries[i];
    if (d.number < 0 || d.volume < 0 || d.amount < 0) {
      ++between.flagged;
      if (!between.firstFlagged) between.firstFlagged = i;
    }
    if (d.number < 0) {
      if (previous) previous = *previous % kNumbers + 1;  // taken for the next
      continue;
    }
    const std::int64_t steps = previous ? StepsTo(*previous, d.number) : 1;
    if (steps > 1) {
      between.missing += steps - 1;
      if (!between.afterGap) between.afterGap = i;
    }
    previous = d.number;
  }
  return between;
}

void Reconcile(const SidePair& pair, const DumpFile& earlierTotals, const DumpFile& laterTotals) {
  const std::vector<PlacedDelivery> earlier = PlacedDeliveries(pair.earlier, pair.side);
  const std::vector<PlacedDelivery> later = PlacedDeliveries(pair.later, pair.side);
  // The earlier dump's last delivery, whether or not its number can be read: what came after it
  // is what the later totalizers counted since.
  const PlacedDelivery* last = earlier.empty() ? nullptr : &earlier.back();
  const auto notReconcilable = [&](const PlacedDelivery* at, std::string earlierText, std::string why) {
    pair.Add(at != nullptr ? at->kind : ViewKind::Transactions, at != nullptr ? std::optional<std::size_t>(at->record) : std::nullopt,
             at != nullptr ? std::optional<std::size_t>(at->offset) : std::nullopt, "TR_GEN_SEQUENCE_NUMBER",
             FieldClass::None, std::move(earlierText), "not reconcilable: " + std::move(why),
             DifferenceCheck::NotReconcilable);
  };
  if (last == nullptr) {
    if (!later.empty()) notReconcilable(nullptr, "", "the earlier dump holds no delivery");
    return;
  }
  const Between between = DeliveriesBetween(*last, later);
  const std::string lastNumber = last->number >= 0 ? std::to_string(last->number) : std::string();
  if (between.missing > 0) {
    notReconcilable(&between.deliveries[*between.afterGap], lastNumber,
                    std::to_string(between.missing) + " deliveries not in either dump");
    return;
  }
  if (between.flagged > 0) {
    notReconcilable(&between.deliveries[*between.firstFlagged], lastNumber,
                    std::to_string(between.flagged) + " deliveries in between have a flagged value");
    return;
  }

  if (const auto before = TotalsValue(earlierTotals, kTransactionCount), after = TotalsValue(laterTotals, kTransactionCount);
      before && after) {
    const std::int64_t growth = ((*after - *before) % kCountModulus + kCountModulus) % kCountModulus;
    const auto count = static_cast<std::int64_t>(between.deliveries.size());
    pair.Add(ViewKind::Totalizer, std::nullopt, laterTotals.rows.sourceOffset(kTransactionCount),
             kTotalizerFields[kTransactionCount].name, FieldClass::None, std::to_string(growth),
             std::to_string(count) + "; variance " + std::to_string(growth - count),
             growth == count ? DifferenceCheck::Change : DifferenceCheck::Variance);
  }
  for (const std::size_t row : {kTotalVolume, kTotalAmount}) {
    const auto before = TotalsValue(earlierTotals, row);
    const auto after = TotalsValue(laterTotals, row);
    if (!before || !after) continue;
    std::int64_t sum = 0;
    for (const PlacedDelivery& d : between.deliveries) sum += row == kTotalVolume ? d.volume : d.amount;
    const std::int64_t growth = *after - *before;
    const std::int64_t variance = growth - sum;
    std::string text = HundredthsText(sum) + "; variance " + HundredthsText(variance);
    if (row == kTotalVolume && growth != 0) text += " (" + PercentText(variance, growth) + ")";
    pair.Add(ViewKind::Totalizer, std::nullopt, laterTotals.rows.sourceOffset(row), kTotalizerFields[row].name,
             FieldClass::None, HundredthsText(growth), std::move(text),
             std::llabs(variance) > kTolerance ? DifferenceCheck::Variance : DifferenceCheck::Change);
  }
}

}  // namespace

void CompareTotals(const SidePair& pair) {
  const DumpFile* earlier = pair.earlierFile(ViewKind::Totalizer);
  const DumpFile* later = pair.laterFile(ViewKind::Totalizer);
  if (earlier == nullptr || later == nullptr) return;
  CompareCounters(pair, *earlier, *later);
  Reconcile(pair, *earlier, *later);
  for (const std::size_t row : kListedGrowth) {
    const auto before = TotalsValue(*earlier, row);
    const auto after = TotalsValue(*later, row);
    if (!before || !after || *after <= *before) continue;
    pair.Add(ViewKind::Totalizer, std::nullopt, later->rows.sourceOffset(row), kTotalizerFields[row].name,
             FieldClass::None, std::string(*FieldValue(earlier->rows, row)), std::string(*FieldValue(later->rows, row)),
             DifferenceCheck::Change);
  }
}

}  // namespace vesk::compare
