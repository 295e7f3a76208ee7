// The merge: every record of the four histories once, in time order with the documented tie
// order; records without a moment kept apart with their flags; the date filter as the views apply
// it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history_fixture.h"
#include "load_side.h"
#include "timeline_rows.h"

namespace vesk::timeline {
namespace {

using ::testing::ElementsAre;

// "kind record time" per event, for readable expectations.
std::vector<std::string> Lines(const SideTimeline& timeline, std::span<const Event> events) {
  std::vector<std::string> lines;
  for (const Event& event : events) {
    lines.push_back(std::string(CliName(event.kind)) + " " + std::to_string(event.record) + " " +
                    std::string(timeline.TimeText(event)));
  }
  return lines;
}

class SideTimelineTest : public ::testing::Test {
 protected:
  LoadedSide Load(KindSet kinds = kAllKinds, const DateFilter* filter = nullptr) {
    return LoadSide(folder_.path(), "A", kinds, filter);
  }
  TempFolder folder_;
};

TEST_F(SideTimelineTest, MergesTheHistoriesByTimeThenKindThenRecord) {
  // The delivery file is a ring that wrapped: its second record is its earliest.
  folder_.Write("trans_record_A.bin", DeliveryBytes({{March1(10, 0), March1(10, 5)}, {March1(9, 0), March1(9, 2)},
                                                     {March1(11, 0), March1(11, 30)}}));
  folder_.Write("standalone_trans_A.bin", DeliveryBytes({{March1(10, 1), March1(10, 5)}}));
  folder_.Write("err_record_A.bin", FaultBytes({{March1(10, 5)}, {March1(8, 0)}}));
  folder_.Write("debug_A.bin", DebugBytes({{March1(10, 5)}, {March1(10, 5)}}));

  const LoadedSide side = Load();
  EXPECT_THAT(Lines(side.timeline, side.timeline.events()),
              ElementsAre("error 1 2025-03-01 08:00:00", "trans 1 2025-03-01 09:02:00",
                          // One second, every kind: offline, trans, error, debug, then by record.
                          "offline 0 2025-03-01 10:05:00", "trans 0 2025-03-01 10:05:00", "error 0 2025-03-01 10:05:00",
                          "debug 0 2025-03-01 10:05:00", "debug 1 2025-03-01 10:05:00",
                          "trans 2 2025-03-01 11:30:00"));
  EXPECT_TRUE(side.timeline.unplaced().empty());
}

TEST_F(SideTimelineTest, KeepsRecordsWithoutAMomentApartWithTheirFlags) {
  auto trans = DeliveryBytes({{March1(10, 0), March1(10, 5)}, {March1(11, 0), March1(11, 5)},
                              {March1(12, 0), March1(12, 5)}, {March1(13, 0), March1(13, 5)}});
  // Record 1: 2025-02-30, no real date. Record 2: an erased slot. Record 3: cut short by the
  // file's end, past its END_DATETIME.
  trans[kTransactionRecordSize + FieldNamed(kTransactionFields, "END_DATETIME").offset + 3] = 0x30;
  trans[kTransactionRecordSize + FieldNamed(kTransactionFields, "END_DATETIME").offset + 2] = 0x02;
  std::fill(trans.begin() + 2 * kTransactionRecordSize, trans.begin() + 3 * kTransactionRecordSize, 0xFF);
  trans.resize(3 * kTransactionRecordSize + 50);
  folder_.Write("trans_record_A.bin", trans);
  auto faults = FaultBytes({{March1(10, 1)}, {March1(10, 2)}});
  faults[kFaultRecordSize + FieldNamed(kFaultFields, "DATE_TIME").offset + 4] = 0x24;  // hour 24
  folder_.Write("err_record_A.bin", faults);

  const LoadedSide side = Load();
  const SideTimeline& timeline = side.timeline;
  EXPECT_THAT(Lines(timeline, timeline.events()),
              ElementsAre("error 0 2025-03-01 10:01:00", "trans 0 2025-03-01 10:05:00"));
  ASSERT_EQ(timeline.unplaced().size(), 4u);
  std::vector<std::string> flags;
  for (const Event& event : timeline.unplaced()) {
    flags.push_back(std::string(CliName(event.kind)) + " " + std::to_string(event.record) + " " +
                    std::string(timeline.Flags(event)));
  }
  EXPECT_THAT(flags, ElementsAre("trans 1 bad-date:END_DATETIME", "trans 2 erased", "trans 3 cut",
                                 "error 1 bad-date:DATE_TIME"));
  // The written rows: the placed first, then the unplaced, their time cell flagged so no reader
  // takes the garbled text for a moment.
  const SideTimeline* one[] = {&timeline};
  const RowTable rows = EventRows(one, Language::English);
  ASSERT_EQ(rows.rowCount(), 6u);
  EXPECT_EQ(rows.cell(2, 1), "2025-02-30 11:05:00");
  EXPECT_EQ(rows.flagsText(2), "bad-date:END_DATETIME");
  EXPECT_EQ(rows.flaggedColumns(2), 1u << static_cast<unsigned>(EventColumn::Time));
  EXPECT_EQ(rows.flaggedColumns(0), 0u);
}

TEST_F(SideTimelineTest, FiltersEachHistoryAsItsViewDoes) {
  folder_.Write("trans_record_A.bin", DeliveryBytes({{March1(9, 0), March1(9, 59, 59)}, {March1(10, 0), March1(10, 0)},
                                                     {March1(10, 30), March1(11, 0)}, {March1(11, 0), March1(11, 0, 1)}}));
  folder_.Write("err_record_A.bin", FaultBytes({{March1(10, 0)}, {March1(11, 0, 1)}}));
  const DateFilter filter{"20250301100000", "20250301110000"};  // both ends included
  const LoadedSide side = Load(kAllKinds, &filter);
  EXPECT_THAT(Lines(side.timeline, side.timeline.events()),
              ElementsAre("trans 1 2025-03-01 10:00:00", "error 0 2025-03-01 10:00:00", "trans 2 2025-03-01 11:00:00"));
  // The record index stays the file's, as the export counts it, whatever the filter left out.
  EXPECT_EQ(side.timeline.Offset(side.timeline.events()[2]), 2 * kTransactionRecordSize);
}

TEST_F(SideTimelineTest, MissingFilesAreNoFailureButUnreadableOnesAre) {
  folder_.Write("debug_A.bin", DebugBytes({{March1(10, 0)}}));
  std::filesystem::create_directory(folder_.path() / "err_record_A.bin");

  const LoadedSide side = Load(kAllKinds);
  ASSERT_EQ(side.files.size(), 4u);
  EXPECT_FALSE(side.files[0].present);
  EXPECT_TRUE(side.anyPresent());
  ASSERT_NE(side.firstFailure(), nullptr);
  EXPECT_EQ(side.firstFailure()->kind, EventKind::Fault);
  EXPECT_EQ(side.timeline.events().size(), 1u);

  // Kinds left out are not read at all.
  const LoadedSide debugOnly = Load(1u << IndexOf(EventKind::Debug));
  ASSERT_EQ(debugOnly.files.size(), 1u);
  EXPECT_EQ(debugOnly.firstFailure(), nullptr);
  EXPECT_EQ(debugOnly.timeline.rows(EventKind::Fault), nullptr);
}

TEST(MomentTest, CountsSecondsByTheCalendar) {
  struct Case {
    std::string_view cell;
    Seconds moment;
  };
  for (const Case& c : {Case{"1970-01-01 00:00:00", 0}, Case{"2025-03-01 10:05:00", 1740823500},
                        Case{"2024-02-29 23:59:59", 1709251199}, Case{"1969-12-31 23:59:59", -1},
                        Case{"0000-01-01 00:00:00", -62167219200}}) {
    const auto moment = MomentOfCell(c.cell);
    ASSERT_TRUE(moment.has_value()) << c.cell;
    EXPECT_EQ(*moment, c.moment) << c.cell;
    EXPECT_EQ(MomentText(*moment), c.cell);
  }
  EXPECT_FALSE(MomentOfCell("").has_value());
  EXPECT_FALSE(MomentOfCell("1010-00-00 0::").has_value());
  EXPECT_EQ(DateText(-1), "1969-12-31");
}

}  // namespace
}  // namespace vesk::timeline
