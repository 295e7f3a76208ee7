// The days: each side's chart (drawn by the timeline's painter where the document is laid out),
// the price changes, and what the chart cannot place.
#include <string>

#include "moment.h"
#include "period_totals.h"
#include "price_changes.h"
#include "report_sections.h"
#include "value_type.h"

namespace vesk::report {

// Writes section 5, side by side: a line of totals, a chart, a table of price changes if there are
// any, and a note on records without a valid date-time. TotalsBy groups a side's events into days,
// and the groups are added up for the summary line. Nothing is drawn here: the chart enters the
// document as an index into the timelines argument, so the caller must keep that vector in the
// same order for the layout.
void AddDays(Document& document, const std::vector<timeline::SideTimeline>& timelines) {
  const Language language = document.language;
  document.Add(Paragraph::Style::Heading, std::string(Say(language, {"5 每日概况", "5 The days"})));
  document.Add(Paragraph::Style::Note,
               std::string(Say(language, {"柱为每日按油品的交易升数（联机与脱机），柱下红点为有故障的日子，竖线为单价变更。",
                                          "Bars: the volume delivered per day and product (online and offline); a red "
                                          "mark under a day: a fault; a vertical line: a price change."})));
  for (std::size_t index = 0; index < timelines.size(); ++index) {
    const timeline::SideTimeline& side = timelines[index];
    document.Add(Paragraph::Style::Subheading, std::string(Say(language, {"面 ", "Side "})) + std::string(side.side()));
    // A side without events ends with this one line. The summary below reads days.front() and
    // days.back(), which need at least one day.
    if (side.events().empty()) {
      document.Add(Paragraph::Style::Body,
                   std::string(Say(language, {"没有带日期的记录。", "No record with a date-time."})));
      continue;
    }
    const auto days = timeline::TotalsBy(side, timeline::Period::Day);
    // Volume is summed as whole hundredths of a litre and becomes text once, at the end, so no
    // rounding error builds up over the days.
    std::uint64_t deliveries = 0;
    std::uint64_t faults = 0;
    std::int64_t volume = 0;
    for (const timeline::PeriodTotals& day : days) {
      deliveries += day.deliveries;
      faults += day.faults;
      volume += day.volume;
    }
    document.Add(Paragraph::Style::Body,
                 timeline::DateText(days.front().start) + " – " + timeline::DateText(days.back().start) + std::string(Say(language, {"：", ": "})) +
                     std::to_string(days.size()) + std::string(Say(language, {" 天有记录，交易 ", " days with records, "})) +
                     std::to_string(deliveries) + std::string(Say(language, {" 笔，共 ", " deliveries of "})) +
                     HundredthsText(volume) + std::string(Say(language, {" 升，故障 ", " litres, "})) +
                     std::to_string(faults) + std::string(Say(language, {" 次。", " faults."})));
    // The index is the side's place in timelines, not a count of charts: when the first of two
    // sides has no events, the only chart carries index 1.
    document.AddChart(index);

    const auto changes = timeline::PriceChanges(side);
    if (!changes.empty()) {
      Table prices;
      prices.columns = {std::string(Say(language, {"单价变更于", "Price changed at"})),
                        std::string(Say(language, {"油品", "Product"})), std::string(Say(language, {"原单价", "Before"})),
                        std::string(Say(language, {"新单价", "After"})),
                        std::string(Say(language, {"首笔交易", "First delivery"}))};
      prices.widths = {0.3, 0.14, 0.16, 0.16, 0.24};
      // Prices are whole hundredths, like volumes. The offset is passed as nullopt, so PlaceText
      // names the record alone, as in "record 12".
      for (const timeline::PriceChange& change : changes) {
        prices.AddRow({std::string(side.TimeText(change.delivery)), std::to_string(change.product),
                       HundredthsText(change.before), HundredthsText(change.after),
                       std::string(timeline::CliName(change.delivery.kind)) + " " +
                           PlaceText(language, change.delivery.record, std::nullopt)});
      }
      document.Add(std::move(prices));
    }
    if (!side.unplaced().empty()) {
      document.Add(Paragraph::Style::Note,
                   std::to_string(side.unplaced().size()) +
                       std::string(Say(language, {" 条记录的日期时间无效，不在图中（见第 4 节）。",
                                                  " records have no valid date-time and are not on the chart (see "
                                                  "section 4)."})));
    }
  }
}

}  // namespace vesk::report
