#include "side_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "number_text.h"
#include "value_type.h"
#include "row_flags.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"

namespace vesk::checks {
namespace {

constexpr std::size_t ColumnOf(const FieldSpec& field) {
  return static_cast<std::size_t>(&field - kTransactionFields.data());
}
constexpr std::size_t RowOf(const FieldSpec& field) {
  return static_cast<std::size_t>(&field - kTotalizerFields.data());
}

constexpr const FieldSpec& kSequence = FieldNamed(kTransactionFields, "TR_GEN_SEQUENCE_NUMBER");
constexpr const FieldSpec& kEndKey = FieldNamed(kTransactionFields, "END_DATETIME");
constexpr const FieldSpec& kAmount = FieldNamed(kTransactionFields, "TR_AMOUNT");
constexpr const FieldSpec& kVolume = FieldNamed(kTransactionFields, "TR_VOLUME");
constexpr const FieldSpec& kPrice = FieldNamed(kTransactionFields, "TR_UNIT_PRICE");
constexpr const FieldSpec& kTotalVolume = FieldNamed(kTransactionFields, "TOT_VOLUME");
constexpr const FieldSpec& kTotalAmount = FieldNamed(kTransactionFields, "TOT_AMOUNT");

constexpr const FieldSpec& kTotalsLastNumber = FieldNamed(kTotalizerFields, "TOT_LAST_TRANSACTION_NB");
constexpr const FieldSpec& kTotalsVolume = FieldNamed(kTotalizerFields, "TOT_VOLUME");
constexpr const FieldSpec& kTotalsAmount = FieldNamed(kTotalizerFields, "TOT_AMOUNT");
constexpr const FieldSpec& kOnlineVolume = FieldNamed(kTotalizerFields, "TOT_ONLINE_VOLUME");
constexpr const FieldSpec& kOnlineAmount = FieldNamed(kTotalizerFields, "TOT_ONLINE_AMOUNT");
constexpr const FieldSpec& kOfflineVolume = FieldNamed(kTotalizerFields, "TOT_OFFLINE_VOLUME");
constexpr const FieldSpec& kOfflineAmount = FieldNamed(kTotalizerFields, "TOT_OFFLINE_AMOUNT");

// The delivery fields the rules read, kept of each delivery as integers.
constexpr std::array<const FieldSpec*, 6> kDeliveryValues{&kSequence,    &kAmount,     &kVolume,
                                                          &kPrice,       &kTotalVolume, &kTotalAmount};
constexpr std::size_t kNumberValue = 0;
constexpr std::size_t ValueIndex(const FieldSpec& field) {
  for (std::size_t i = 0; i < kDeliveryValues.size(); ++i) {
    if (kDeliveryValues[i] == &field) return i;
  }
  return kDeliveryValues.size();
}

// The board's general sequence number runs 1 … 9999 and starts again at 1.
constexpr std::int64_t kLastSequenceNumber = 9999;
constexpr std::int64_t NextNumber(std::int64_t number) { return number >= kLastSequenceNumber ? 1 : number + 1; }
// After 9999 the board may also write 0.
constexpr bool Follows(std::int64_t later, std::int64_t earlier) {
  return later == NextNumber(earlier) || (earlier == kLastSequenceNumber && later == 0);
}

constexpr std::uint8_t kLeftOut = kFlagErased | kFlagCut;

// One delivery record with its place in the order and the values the rules read.
struct Delivery {
  std::uint64_t key;  // END_DATETIME's fourteen digits as one number
  std::array<std::int64_t, kDeliveryValues.size()> values;
  std::int64_t place;  // TR_GEN_SEQUENCE_NUMBER for ordering; -1 when it cannot be read
  std::uint32_t record;
  std::uint32_t offset;
  std::uint8_t readable;  // bit i: values[i] holds a good value (never for a cut record)
  std::uint8_t kind;      // 0 offline, 1 trans

  bool Has(std::size_t value) const { return (readable >> value & 1u) != 0; }
};

bool OrderedBefore(const Delivery& a, const Delivery& b) {
  if (a.key != b.key) return a.key < b.key;
  return a.place < b.place;
}

// "YYYY-MM-DD hh:mm:ss" as the number YYYYMMDDhhmmss; nothing for any other text.
std::optional<std::uint64_t> KeyOf(std::string_view text) {
  if (text.size() != 19) return std::nullopt;
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7 || i == 10 || i == 13 || i == 16) continue;
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    key = key * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  return key;
}

std::optional<std::int64_t> ValueOf(std::string_view text, CellEncoding encoding) {
  const auto value = ParseCellValue(text, ValueTypeOf(encoding));
  return value ? std::optional<std::int64_t>(value->number) : std::nullopt;
}

std::string ValueText(std::int64_t value, CellEncoding encoding) {
  return encoding == CellEncoding::ScaledBcd ? HundredthsText(value) : std::to_string(value);
}

// Where a value of a sum rule comes from: the earlier or later delivery of a pair (for the
// totals-file rules, the later is the last delivery), or the totalizer file.
enum class Source : std::uint8_t { Earlier, Later, Totals };

struct Term {
  Source source;
  const FieldSpec* field;
  std::size_t value;  // the delivery value (kDeliveryValues) it reads; unused for the totalizer file
  constexpr Term(Source from, const FieldSpec* of) : source(from), field(of), value(ValueIndex(*of)) {}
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

constexpr std::array<ViewKind, 2> kDeliveryKinds{ViewKind::Offline, ViewKind::Transactions};

}  // namespace

struct SideCheck::State {
  std::string_view side;
  bool hasDeliveries = false;
  std::array<std::vector<Delivery>, 2> byFile;
  std::optional<RowTable> totals;
  std::vector<Finding> findings;
  std::vector<Finding> fileFindings;  // reported even for a side without delivery files

  void Add(ViewKind kind, std::size_t record, std::size_t offset, Check check, std::string field, std::string expected,
           std::string found) {
    findings.push_back({side, kind, record, offset, check, std::move(field), std::move(expected), std::move(found)});
  }
  void Report(const Delivery& d, Check check, const FieldSpec& field, std::string expected, std::string found) {
    Add(kDeliveryKinds[d.kind], d.record, d.offset, check, std::string(field.name), std::move(expected),
        std::move(found));
  }

  // One finding per flag: "bad-digits:TR_AMOUNT" gives field TR_AMOUNT and found "bad-digits". A
  // totalizer row is one field, which every flag of it is about.
  void ReportFlags(ViewKind kind, const RowTable& table, std::size_t firstRecord, bool rowIsField) {
    for (const FlaggedRow& entry : table.flaggedRows()) {
      ForEachFlag(table.flagsText(entry), [&](const FlagItem& flag) {
        std::string field(rowIsField ? table.cell(entry.row, table.columnCount() - 2) : flag.field);
        Add(kind, firstRecord + entry.row, table.sourceOffset(entry.row), Check::Flag, std::move(field), std::string(),
            std::string(flag.kind));
      });
    }
  }

  void AddDeliveries(ViewKind kind, const RowTable& rows, std::size_t firstRecord) {
    const std::uint8_t file = kind == ViewKind::Offline ? 0 : 1;
    ReportFlags(kind, rows, firstRecord, false);
    auto& list = byFile[file];
    const auto flaggedRows = rows.flaggedRows();
    auto flags = flaggedRows.begin();
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
      std::uint64_t columns = 0;
      std::uint8_t kinds = 0;
      if (flags != flaggedRows.end() && flags->row == row) {
        columns = flags->columns;
        kinds = flags->kinds;
        ++flags;
      }
      // An erased record, or one without a moment to place it at (an all-zero END_DATETIME shows
      // empty), is not among the deliveries.
      if ((kinds & kFlagErased) != 0 || (columns >> ColumnOf(kEndKey) & 1u) != 0) continue;
      const auto key = KeyOf(rows.cell(row, ColumnOf(kEndKey)));
      if (!key) continue;
      Delivery d{*key, {}, -1, static_cast<std::uint32_t>(firstRecord + row),
                 static_cast<std::uint32_t>(rows.sourceOffset(row)), 0, file};
      for (std::size_t i = 0; i < kDeliveryValues.size(); ++i) {
        const FieldSpec& field = *kDeliveryValues[i];
        if ((columns >> ColumnOf(field) & 1u) != 0) continue;
        const auto value = ValueOf(rows.cell(row, ColumnOf(field)), field.encoding);
        if (!value) continue;
        d.values[i] = *value;
        d.readable |= static_cast<std::uint8_t>(1u << i);
      }
      d.place = d.Has(kNumberValue) ? d.values[kNumberValue] : -1;
      // A cut record keeps its place, but takes part in no rule.
      if ((kinds & kLeftOut) != 0) d.readable = 0;
      list.push_back(d);
    }
  }
};

SideCheck::SideCheck(std::string_view side) : state_(std::make_unique<State>()) { state_->side = side; }
SideCheck::~SideCheck() = default;

void SideCheck::DeliveryFileLoaded() { state_->hasDeliveries = true; }

void SideCheck::AddDeliveries(ViewKind kind, const RowTable& rows, std::size_t firstRecord) {
  state_->AddDeliveries(kind, rows, firstRecord);
}

void SideCheck::SetTotals(const RowTable& rows) { state_->totals = rows; }

void SideCheck::FileNotLoaded(ViewKind kind, std::string found) {
  state_->fileFindings.push_back(
      {state_->side, kind, std::nullopt, std::nullopt, Check::File, std::string(), std::string(), std::move(found)});
}

void SideCheck::Absorb(SideCheck&& other) {
  State& from = *other.state_;
  State& to = *state_;
  to.hasDeliveries = to.hasDeliveries || from.hasDeliveries;
  for (std::size_t file = 0; file < to.byFile.size(); ++file) {
    if (to.byFile[file].empty()) {
      to.byFile[file] = std::move(from.byFile[file]);
    } else {
      to.byFile[file].insert(to.byFile[file].end(), from.byFile[file].begin(), from.byFile[file].end());
    }
  }
  if (from.totals) to.totals = std::move(from.totals);
  to.findings.insert(to.findings.end(), std::make_move_iterator(from.findings.begin()),
                     std::make_move_iterator(from.findings.end()));
  to.fileFindings.insert(to.fileFindings.end(), std::make_move_iterator(from.fileFindings.begin()),
                         std::make_move_iterator(from.fileFindings.end()));
}

namespace {

// The rules over a side's deliveries in order.
class RuleRun {
 public:
  RuleRun(SideCheck::State& state, std::vector<Delivery> order) : s_(state), order_(std::move(order)) {}

  void Run() {
    for (const Delivery& d : order_) CheckAmount(d);
    const Delivery* previous = nullptr;
    for (const Delivery& d : order_) {
      const bool numbered = d.Has(kNumberValue);
      if (previous != nullptr && numbered) {
        const std::int64_t number = d.values[kNumberValue], before = previous->values[kNumberValue];
        if (Follows(number, before)) {
          for (const SumRule& rule : kTotalizerRules) Evaluate(rule, previous, &d);
        } else {
          s_.Report(d, Check::Sequence, kSequence, std::to_string(NextNumber(before)), std::to_string(number));
        }
      }
      // A record that cannot take part breaks the chain; the next one starts it again.
      previous = numbered ? &d : nullptr;
    }
    if (s_.totals) {
      const Delivery* last = order_.empty() ? nullptr : &order_.back();
      for (const SumRule& rule : kTotalsFileRules) Evaluate(rule, last, last);
    }
  }

 private:
  SideCheck::State& s_;
  std::vector<Delivery> order_;

  void CheckAmount(const Delivery& d) {
    const std::size_t amountValue = ValueIndex(kAmount), volumeValue = ValueIndex(kVolume), priceValue = ValueIndex(kPrice);
    if (!d.Has(amountValue) || !d.Has(volumeValue) || !d.Has(priceValue)) return;
    const std::int64_t amount = d.values[amountValue], volume = d.values[volumeValue], price = d.values[priceValue];
    // In hundredths a, v, p: |a/100 − v·p/10⁴| ≤ p/100 × 0.005 + 0.01, times 20,000 to stay in
    // integers: |200a − 2vp| ≤ p + 200.
    const std::int64_t product = volume * price;  // ten-thousandths
    const std::int64_t difference = 200 * amount - 2 * product;
    if ((difference < 0 ? -difference : difference) <= price + 200) return;
    s_.Report(d, Check::Amount, kAmount, HundredthsText((product + 50) / 100), HundredthsText(amount));
  }

  // A term's value, or nothing when it is not there to read or its field is flagged.
  std::optional<std::int64_t> Read(const Term& term, const Delivery* earlier, const Delivery* later) const {
    if (term.source == Source::Totals) {
      const RowTable& totals = *s_.totals;
      const std::size_t row = RowOf(*term.field);
      const std::size_t value = totals.columnCount() - 1;
      if (row >= totals.rowCount() || (totals.flagKinds(row) & kLeftOut) != 0 ||
          (totals.flaggedColumns(row) >> value & 1u) != 0) {
        return std::nullopt;
      }
      return ValueOf(totals.cell(row, value), term.field->encoding);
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
      s_.Add(ViewKind::Totalizer, row, s_.totals->sourceOffset(row), rule.check, std::string(rule.found.field->name),
             std::move(expectedText), std::move(foundText));
    } else {
      s_.Report(*later, rule.check, *rule.found.field, std::move(expectedText), std::move(foundText));
    }
  }
};

}  // namespace

void SideCheck::Finish(std::vector<Finding>& out) {
  State& s = *state_;
  out.insert(out.end(), std::make_move_iterator(s.fileFindings.begin()), std::make_move_iterator(s.fileFindings.end()));
  s.fileFindings.clear();
  if (!s.hasDeliveries) return;
  if (s.totals) s.ReportFlags(ViewKind::Totalizer, *s.totals, 0, true);
  // Each file is nearly always in time order already: each is sorted on its own (a check when it
  // is) and the two are merged, offline first where they tie.
  for (auto& list : s.byFile) {
    if (!std::is_sorted(list.begin(), list.end(), OrderedBefore)) {
      std::stable_sort(list.begin(), list.end(), OrderedBefore);
    }
  }
  std::vector<Delivery> order(s.byFile[0].size() + s.byFile[1].size());
  std::merge(s.byFile[0].begin(), s.byFile[0].end(), s.byFile[1].begin(), s.byFile[1].end(), order.begin(),
             OrderedBefore);
  s.byFile = {};
  RuleRun(s, std::move(order)).Run();
  out.insert(out.end(), std::make_move_iterator(s.findings.begin()), std::make_move_iterator(s.findings.end()));
  s.findings.clear();
}

void CheckDecodedSide(const DecodedSide& side, std::vector<Finding>& out) {
  SideCheck check(side.side);
  if (side.offline != nullptr) {
    check.DeliveryFileLoaded();
    check.AddDeliveries(ViewKind::Offline, *side.offline, 0);
  }
  if (side.trans != nullptr) {
    check.DeliveryFileLoaded();
    check.AddDeliveries(ViewKind::Transactions, *side.trans, 0);
  }
  if (side.totals != nullptr) check.SetTotals(*side.totals);
  check.Finish(out);
}

}  // namespace vesk::checks
