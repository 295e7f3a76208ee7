#include "side_rules.h"

#include <algorithm>
#include <string>

#include "number_text.h"

namespace vesk::checks {
namespace {

constexpr const FieldDef& kTotalsLastNumber = FieldNamed(kTotalizerFields, "TOT_LAST_TRANSACTION_NB");
constexpr const FieldDef& kTotalsVolume = FieldNamed(kTotalizerFields, "TOT_VOLUME");
constexpr const FieldDef& kTotalsAmount = FieldNamed(kTotalizerFields, "TOT_AMOUNT");
constexpr const FieldDef& kOnlineVolume = FieldNamed(kTotalizerFields, "TOT_ONLINE_VOLUME");
constexpr const FieldDef& kOnlineAmount = FieldNamed(kTotalizerFields, "TOT_ONLINE_AMOUNT");
constexpr const FieldDef& kOfflineVolume = FieldNamed(kTotalizerFields, "TOT_OFFLINE_VOLUME");
constexpr const FieldDef& kOfflineAmount = FieldNamed(kTotalizerFields, "TOT_OFFLINE_AMOUNT");
constexpr const FieldDef& kTotalsCount = FieldNamed(kTotalizerFields, "TOT_NB_OF_TRANSACTIONS");
// The totalizer file's counters of deliveries: either above 0 says a delivery was made.
constexpr std::array<const FieldDef*, 2> kDeliveryCounters{&kTotalsCount, &kTotalsLastNumber};

// The board's general sequence number runs 1 … 9999 and starts again at 1.
constexpr std::int64_t kLastSequenceNumber = 9999;
constexpr std::int64_t NextNumber(std::int64_t number) { return number >= kLastSequenceNumber ? 1 : number + 1; }
// After 9999 the board may also write 0.
constexpr bool Follows(std::int64_t later, std::int64_t earlier) {
  return later == NextNumber(earlier) || (earlier == kLastSequenceNumber && later == 0);
}

// How `number` breaks the sequence after `before`, when it does not follow it. The numbers run on
// a ring of 9999: a number less than half the ring ahead is a skip (across the wrap too: 9998
// then 2), anything else a step back (5 then 3, or 0 anywhere but after 9999).
SequenceBreak BreakOf(std::int64_t number, std::int64_t before) {
  if (number == before) return SequenceBreak::Repeat;
  const std::int64_t ahead = ((number - before) % kLastSequenceNumber + kLastSequenceNumber) % kLastSequenceNumber;
  return number != 0 && ahead != 0 && ahead <= kLastSequenceNumber / 2 ? SequenceBreak::Skip : SequenceBreak::StepBack;
}

std::string ValueText(std::int64_t value, CellEncoding encoding) {
  return encoding == CellEncoding::ScaledBcd ? HundredthsText(value) : std::to_string(value);
}

// Where a value of a sum rule comes from: the earlier or later delivery of a pair (for the
// totals-file rules, the later is the last delivery), or the totalizer file.
enum class Source : std::uint8_t { Earlier, Later, Totals };

struct Term {
  Source source;
  const FieldDef* field;
  std::size_t value;  // the delivery value (kDeliveryValues) it reads; unused for the totalizer file
  constexpr Term(Source from, const FieldDef* of) : source(from), field(of), value(ValueIndex(*of)) {}
  constexpr Term() : source(Source::Totals), field(nullptr), value(0) {}
};

// found = parts[0] (+ parts[1]): rules are data with a name, one loop evaluates them all.
struct SumRule {
  Check check;
  Term found;
  std::array<Term, 2> parts;
  std::size_t partCount;
};

constexpr std::array<SumRule, 2> kTotalizerRules{{
    {Check::Totalizer, {Source::Later, &kTotalVolume}, {{{Source::Earlier, &kTotalVolume}, {Source::Later, &kVolume}}}, 2},
    {Check::Totalizer, {Source::Later, &kTotalAmount}, {{{Source::Earlier, &kTotalAmount}, {Source::Later, &kAmount}}}, 2},
}};

constexpr std::array<SumRule, 5> kTotalsFileRules{{
    {Check::TotalsFile, {Source::Totals, &kTotalsLastNumber}, {{{Source::Later, &kSequence}}}, 1},
    {Check::TotalsFile, {Source::Totals, &kTotalsVolume}, {{{Source::Later, &kTotalVolume}}}, 1},
    {Check::TotalsFile, {Source::Totals, &kTotalsAmount}, {{{Source::Later, &kTotalAmount}}}, 1},
    {Check::TotalsFile,
     {Source::Totals, &kTotalsVolume},
     {{{Source::Totals, &kOnlineVolume}, {Source::Totals, &kOfflineVolume}}},
     2},
    {Check::TotalsFile,
     {Source::Totals, &kTotalsAmount},
     {{{Source::Totals, &kOnlineAmount}, {Source::Totals, &kOfflineAmount}}},
     2},
}};

// Both files' deliveries in time order, as pointers into them: the two lists are merged without a
// copy of the deliveries themselves, the offline file's first where two tie.
std::vector<const Delivery*> InTimeOrder(const std::array<std::vector<Delivery>, kDeliveryKinds.size()>& byFile) {
  const std::vector<Delivery>& offline = byFile[0];
  const std::vector<Delivery>& trans = byFile[1];
  std::vector<const Delivery*> order;
  order.reserve(offline.size() + trans.size());
  auto a = offline.begin(), b = trans.begin();
  while (a != offline.end() && b != trans.end()) order.push_back(OrderedBefore(*b, *a) ? &*b++ : &*a++);
  for (; a != offline.end(); ++a) order.push_back(&*a);
  for (; b != trans.end(); ++b) order.push_back(&*b);
  return order;
}

// The rules over a side's deliveries in order.
class RuleRun {
 public:
  RuleRun(const CollectedSide& side, std::vector<Finding>& out) : side_(side), out_(out) {}

  void Run(const std::vector<const Delivery*>& order) {
    for (const Delivery* d : order) CheckAmount(*d);
    const Delivery* previous = nullptr;
    for (const Delivery* d : order) {
      const bool numbered = d->Has(kNumberValue);
      if (previous != nullptr && numbered) {
        const std::int64_t number = d->values[kNumberValue], before = previous->values[kNumberValue];
        if (Follows(number, before)) {
          for (const SumRule& rule : kTotalizerRules) Evaluate(rule, previous, d);
        } else {
          Report(*d, Check::Sequence, kSequence, std::to_string(NextNumber(before)), std::to_string(number));
          out_.back().sequenceBreak = BreakOf(number, before);
        }
      }
      // A record that cannot take part breaks the chain; the next one starts it again.
      previous = numbered ? d : nullptr;
    }
    if (side_.totals) {
      const Delivery* last = order.empty() ? nullptr : order.back();
      for (const SumRule& rule : kTotalsFileRules) Evaluate(rule, last, last);
      CheckKept();
    }
  }

 private:
  const CollectedSide& side_;
  std::vector<Finding>& out_;

  void Add(ViewKind kind, std::size_t record, std::size_t offset, Check check, std::string_view field,
           std::string expected, std::string found) {
    out_.push_back({side_.side, kind, record, offset, check, std::string(field), std::move(expected), std::move(found)});
  }
  void Report(const Delivery& d, Check check, const FieldDef& field, std::string expected, std::string found) {
    Add(kDeliveryKinds[d.file], d.record, d.offset, check, field.name, std::move(expected), std::move(found));
  }

  void CheckAmount(const Delivery& d) {
    constexpr std::size_t amountValue = ValueIndex(kAmount), volumeValue = ValueIndex(kVolume),
                          priceValue = ValueIndex(kPrice);
    if (!d.Has(amountValue) || !d.Has(volumeValue) || !d.Has(priceValue)) return;
    const std::int64_t amount = d.values[amountValue], volume = d.values[volumeValue], price = d.values[priceValue];
    // In hundredths a, v, p: |a/100 − v·p/10⁴| ≤ p/100 × 0.005 + 0.01, times 20,000 to stay in
    // integers: |200a − 2vp| ≤ p + 200.
    const std::int64_t product = volume * price;  // ten-thousandths
    const std::int64_t difference = 200 * amount - 2 * product;
    if ((difference < 0 ? -difference : difference) <= price + 200) return;
    Report(d, Check::Amount, kAmount, HundredthsText((product + 50) / 100), HundredthsText(amount));
  }

  // The totalizer file's counters against the records kept: only a side whose two delivery files
  // are there and hold no record but erased ones can be said to have lost deliveries
  // (check_meanings.h says why fewer records than counted is no fault).
  void CheckKept() {
    for (std::size_t file = 0; file < kDeliveryKinds.size(); ++file) {
      if (!side_.fileLoaded[file] || side_.written[file] != 0) return;
    }
    for (const FieldDef* counter : kDeliveryCounters) {
      const auto value = Read(Term(Source::Totals, counter), nullptr, nullptr);
      if (!value || *value == 0) continue;
      const std::size_t row = RowOf(*counter);
      Add(ViewKind::Totalizer, row, side_.totals->sourceOffset(row), Check::Kept, counter->name, "0",
          ValueText(*value, counter->encoding));
    }
  }

  // A term's value, or nothing when it is not there to read or its field is flagged.
  std::optional<std::int64_t> Read(const Term& term, const Delivery* earlier, const Delivery* later) const {
    if (term.source == Source::Totals) {
      const RowTable& totals = *side_.totals;
      const std::size_t row = RowOf(*term.field);
      const std::size_t value = totals.columnCount() - 1;
      if (row >= totals.rowCount() || (totals.flagKinds(row) & kLeftOut) != 0 ||
          (totals.flaggedColumns(row) >> value & 1u) != 0) {
        return std::nullopt;
      }
      return CellNumber(totals.cell(row, value), term.field->encoding);
    }
    const Delivery* d = term.source == Source::Earlier ? earlier : later;
    if (d == nullptr || !d->Has(term.value)) return std::nullopt;
    return d->values[term.value];
  }

  void Evaluate(const SumRule& rule, const Delivery* earlier, const Delivery* later) {
    const auto found = Read(rule.found, earlier, later);
    if (!found) return;
    std::int64_t expected = 0;
    for (std::size_t i = 0; i < rule.partCount; ++i) {
      const auto part = Read(rule.parts[i], earlier, later);
      if (!part) return;
      expected += *part;
    }
    if (expected == *found) return;
    std::string expectedText = ValueText(expected, rule.found.field->encoding);
    std::string foundText = ValueText(*found, rule.found.field->encoding);
    if (rule.found.source == Source::Totals) {
      const std::size_t row = RowOf(*rule.found.field);
      Add(ViewKind::Totalizer, row, side_.totals->sourceOffset(row), rule.check, rule.found.field->name,
          std::move(expectedText), std::move(foundText));
    } else {
      Report(*later, rule.check, *rule.found.field, std::move(expectedText), std::move(foundText));
    }
  }
};

}  // namespace

void RunSideRules(CollectedSide& side, std::vector<Finding>& out) {
  for (auto& list : side.byFile) {
    if (!std::is_sorted(list.begin(), list.end(), OrderedBefore)) {
      std::stable_sort(list.begin(), list.end(), OrderedBefore);
    }
  }
  RuleRun(side, out).Run(InTimeOrder(side.byFile));
}

}  // namespace vesk::checks
