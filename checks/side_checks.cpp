#include "side_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "number_text.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"

namespace vesk::checks {
namespace {

constexpr std::size_t ColumnOf(const FieldSpec& field) {
  return static_cast<std::size_t>(&field - TransactionColumns.data());
}
constexpr std::size_t RowOf(const FieldSpec& field) {
  return static_cast<std::size_t>(&field - TotalizerFields.data());
}

constexpr const FieldSpec& kSequence = FieldNamed(TransactionColumns, "TR_GEN_SEQUENCE_NUMBER");
constexpr const FieldSpec& kEndKey = FieldNamed(TransactionColumns, "END_DATETIME");
constexpr const FieldSpec& kAmount = FieldNamed(TransactionColumns, "TR_AMOUNT");
constexpr const FieldSpec& kVolume = FieldNamed(TransactionColumns, "TR_VOLUME");
constexpr const FieldSpec& kPrice = FieldNamed(TransactionColumns, "TR_UNIT_PRICE");
constexpr const FieldSpec& kTotalVolume = FieldNamed(TransactionColumns, "TOT_VOLUME");
constexpr const FieldSpec& kTotalAmount = FieldNamed(TransactionColumns, "TOT_AMOUNT");

// The board's general sequence number runs 1 … 9999 and starts again at 1.
constexpr std::int64_t kLastSequenceNumber = 9999;
constexpr std::int64_t NextNumber(std::int64_t number) { return number >= kLastSequenceNumber ? 1 : number + 1; }
// After 9999 the board may also write 0.
constexpr bool Follows(std::int64_t later, std::int64_t earlier) {
  return later == NextNumber(earlier) || (earlier == kLastSequenceNumber && later == 0);
}

constexpr std::uint8_t kLeftOut = kFlagErased | kFlagCut;

// One delivery record with its place in the order.
struct Delivery {
  std::uint64_t key;      // END_DATETIME's fourteen digits as one number
  std::int64_t number;    // TR_GEN_SEQUENCE_NUMBER; -1 when it cannot be read
  std::uint8_t kind;      // index into the side's delivery tables: 0 offline, 1 trans
  bool usable;            // neither erased nor cut
  std::uint32_t row;
  std::uint64_t flagged;  // the row's flagged columns
};

bool OrderedBefore(const Delivery& a, const Delivery& b) {
  if (a.key != b.key) return a.key < b.key;
  if (a.number != b.number) return a.number < b.number;
  return a.row < b.row;  // within one file; across files std::merge keeps offline first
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
  return encoding == CellEncoding::ScaledBcd ? ParseHundredths(text) : ParseWhole(text);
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

constexpr const FieldSpec& kTotalsLastNumber = FieldNamed(TotalizerFields, "TOT_LAST_TRANSACTION_NB");
constexpr const FieldSpec& kTotalsVolume = FieldNamed(TotalizerFields, "TOT_VOLUME");
constexpr const FieldSpec& kTotalsAmount = FieldNamed(TotalizerFields, "TOT_AMOUNT");
constexpr const FieldSpec& kOnlineVolume = FieldNamed(TotalizerFields, "TOT_ONLINE_VOLUME");
constexpr const FieldSpec& kOnlineAmount = FieldNamed(TotalizerFields, "TOT_ONLINE_AMOUNT");
constexpr const FieldSpec& kOfflineVolume = FieldNamed(TotalizerFields, "TOT_OFFLINE_VOLUME");
constexpr const FieldSpec& kOfflineAmount = FieldNamed(TotalizerFields, "TOT_OFFLINE_AMOUNT");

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

class SideChecker {
 public:
  SideChecker(const DecodedSide& side, std::vector<Finding>& out) : side_(side), out_(out) {
    tables_ = {side.offline, side.trans};
  }

  void Run() {
    if (side_.offline == nullptr && side_.trans == nullptr) return;
    ReportFlags(ViewKind::Offline, side_.offline, false);
    ReportFlags(ViewKind::Transactions, side_.trans, false);
    ReportFlags(ViewKind::Totalizer, side_.totals, true);
    const std::vector<Delivery> order = OrderDeliveries();
    for (const Delivery& d : order) {
      if (d.usable) CheckAmount(d);
    }
    const Delivery* previous = nullptr;
    for (const Delivery& d : order) {
      const bool numbered = d.usable && d.number >= 0;
      if (previous != nullptr && numbered) {
        if (Follows(d.number, previous->number)) {
          for (const SumRule& rule : kTotalizerRules) Evaluate(rule, previous, &d);
        } else {
          Report(d, Check::Sequence, kSequence, std::to_string(NextNumber(previous->number)),
                 std::string(Cell(d, kSequence)));
        }
      }
      // A record that cannot take part breaks the chain; the next one starts it again.
      previous = numbered ? &d : nullptr;
    }
    if (side_.totals != nullptr) {
      const Delivery* last = order.empty() ? nullptr : &order.back();
      for (const SumRule& rule : kTotalsFileRules) Evaluate(rule, last, last);
    }
  }

 private:
  const DecodedSide& side_;
  std::vector<Finding>& out_;
  std::array<const RowTable*, 2> tables_{};

  static constexpr std::array<ViewKind, 2> kDeliveryKinds{ViewKind::Offline, ViewKind::Transactions};

  std::string_view Cell(const Delivery& d, const FieldSpec& field) const {
    return tables_[d.kind]->cell(d.row, ColumnOf(field));
  }
  static bool Readable(const Delivery& d, const FieldSpec& field) {
    return d.usable && (d.flagged >> ColumnOf(field) & 1u) == 0;
  }

  void Add(ViewKind kind, const RowTable& table, std::size_t row, Check check, std::string field,
           std::string expected, std::string found) {
    out_.push_back({side_.side, kind, row, table.sourceOffset(row), check, std::move(field), std::move(expected),
                    std::move(found)});
  }
  void Report(const Delivery& d, Check check, const FieldSpec& field, std::string expected, std::string found) {
    Add(kDeliveryKinds[d.kind], *tables_[d.kind], d.row, check, std::string(field.name), std::move(expected),
        std::move(found));
  }

  // One finding per flag: "bad-digits:TR_AMOUNT" gives field TR_AMOUNT and found "bad-digits". A
  // totalizer row is one field, which every flag of it is about.
  void ReportFlags(ViewKind kind, const RowTable* table, bool rowIsField) {
    if (table == nullptr) return;
    for (const FlaggedRow& entry : table->flaggedRows()) {
      std::string_view text = table->flagsText(entry);
      while (!text.empty()) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view flag = text.substr(0, end);
        const std::size_t colon = flag.find(':');
        std::string field(colon == std::string_view::npos ? std::string_view() : flag.substr(colon + 1));
        if (rowIsField) field = std::string(table->cell(entry.row, table->columnCount() - 2));
        Add(kind, *table, entry.row, Check::Flag, std::move(field), std::string(),
            std::string(flag.substr(0, colon)));
        text.remove_prefix(std::min(end + 1, text.size()));
      }
    }
  }

  // Every delivery that can be placed, in order. Each file is nearly always in time order
  // already, so each is sorted on its own (a check when it is) and the two are merged.
  std::vector<Delivery> OrderDeliveries() const {
    std::array<std::vector<Delivery>, 2> byFile;
    for (std::uint8_t kind = 0; kind < 2; ++kind) {
      const RowTable* table = tables_[kind];
      if (table == nullptr) continue;
      auto& list = byFile[kind];
      list.reserve(table->rowCount());
      const auto flaggedRows = table->flaggedRows();
      auto flags = flaggedRows.begin();
      for (std::size_t row = 0; row < table->rowCount(); ++row) {
        std::uint64_t columns = 0;
        std::uint8_t kinds = 0;
        if (flags != flaggedRows.end() && flags->row == row) {
          columns = flags->columns;
          kinds = flags->kinds;
          ++flags;
        }
        if ((kinds & kFlagErased) != 0 || (columns >> ColumnOf(kEndKey) & 1u) != 0) continue;
        const auto key = KeyOf(table->cell(row, ColumnOf(kEndKey)));
        if (!key) continue;  // an all-zero END_DATETIME shows empty: no moment to place it at
        const auto number = (columns >> ColumnOf(kSequence) & 1u) != 0
                                ? std::nullopt
                                : ParseWhole(table->cell(row, ColumnOf(kSequence)));
        list.push_back({*key, number.value_or(-1), kind, (kinds & kLeftOut) == 0, static_cast<std::uint32_t>(row),
                        columns});
      }
      if (!std::is_sorted(list.begin(), list.end(), OrderedBefore)) {
        std::stable_sort(list.begin(), list.end(), OrderedBefore);
      }
    }
    std::vector<Delivery> order(byFile[0].size() + byFile[1].size());
    std::merge(byFile[0].begin(), byFile[0].end(), byFile[1].begin(), byFile[1].end(), order.begin(),
               [](const Delivery& a, const Delivery& b) {
                 return a.key != b.key ? a.key < b.key : a.number < b.number;
               });
    return order;
  }

  void CheckAmount(const Delivery& d) {
    if (!Readable(d, kAmount) || !Readable(d, kVolume) || !Readable(d, kPrice)) return;
    const auto amount = ParseHundredths(Cell(d, kAmount));
    const auto volume = ParseHundredths(Cell(d, kVolume));
    const auto price = ParseHundredths(Cell(d, kPrice));
    if (!amount || !volume || !price) return;
    // In hundredths a, v, p: |a/100 − v·p/10⁴| ≤ p/100 × 0.005 + 0.01, times 20,000 to stay in
    // integers: |200a − 2vp| ≤ p + 200.
    const std::int64_t product = *volume * *price;  // ten-thousandths
    const std::int64_t difference = 200 * *amount - 2 * product;
    if ((difference < 0 ? -difference : difference) <= *price + 200) return;
    Report(d, Check::Amount, kAmount, HundredthsText((product + 50) / 100), std::string(Cell(d, kAmount)));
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
      return ValueOf(totals.cell(row, value), term.field->encoding);
    }
    const Delivery* d = term.source == Source::Earlier ? earlier : later;
    if (d == nullptr || !Readable(*d, *term.field)) return std::nullopt;
    return ValueOf(Cell(*d, *term.field), term.field->encoding);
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
      Add(ViewKind::Totalizer, *side_.totals, RowOf(*rule.found.field), rule.check, std::string(rule.found.field->name),
          std::move(expectedText), std::move(foundText));
    } else {
      Report(*later, rule.check, *rule.found.field, std::move(expectedText), std::move(foundText));
    }
  }
};

}  // namespace

void CheckDecodedSide(const DecodedSide& side, std::vector<Finding>& out) { SideChecker(side, out).Run(); }

}  // namespace vesk::checks
