// vesklog timeline as a user meets it: every record of the four histories once, in time order,
// checked against vesklog KIND's own rows; the days' figures against the deliveries; and what
// goes wrong, said as vesklog KIND says it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <map>
#include <sstream>
#include <tuple>

#include "run_vesklog.h"
#include "station.h"

namespace vesk::cli {
namespace {

using testing::Quoted;
using testing::RunVesklog;

// Takes the text apart at '\n' and parses each piece as one complete JSON value. The parser throws
// on a blank or malformed line, which fails the calling test, so the tests also check that the
// output is strict JSON Lines. A last line without '\n' is still parsed, and an empty text gives
// an empty vector.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Gives each test its own folder and removes it afterwards. Every run captures into the same two
// files there, and RunVesklog reads them back before it returns, so an earlier RunResult stays
// valid after a later run.
class VesklogTimeline : public ::testing::Test {
 protected:
  // The folder's name comes from the test's name alone, without the fixture's, and FreshFolder
  // empties it first. Two tests of the same name running at the same time would delete each
  // other's files.
  void SetUp() override { scratch_ = testing::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
  void TearDown() override { std::filesystem::remove_all(scratch_); }
  testing::RunResult Run(const std::string& args) { return RunVesklog(args, scratch_); }
  testing::RunResult OnSamples(const std::string& args) { return Run(args + " --dir " + Quoted(VESK_SAMPLES_DIR)); }

  std::filesystem::path scratch_;
};

TEST_F(VesklogTimeline, ListsEveryHistoryRecordOnceInTimeOrderAsItsKindShowsIt) {
  const auto result = OnSamples("timeline --format jsonl");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto events = JsonLines(result.out);

  // Each kind's rows as vesklog KIND gives them: (side, kind, record) -> the date-time it shows.
  std::map<std::tuple<std::string, std::string, std::size_t>, std::string> expected;
  // Maps a kind to the column that holds its date-time: the two delivery histories show
  // END_DATETIME, the other two DATE_TIME.
  const std::map<std::string, std::string> timeField{
      {"offline", "END_DATETIME"}, {"trans", "END_DATETIME"}, {"error", "DATE_TIME"}, {"debug", "DATE_TIME"}};
  for (const auto& [kind, field] : timeField) {
    for (const std::string side : {"A", "B"}) {
      // Without a date filter the row's position, counted from 0, is its record number. That index
      // is the key which the timeline's own record cell has to match.
      const auto rows = JsonLines(OnSamples(kind + " --side " + side + " --format jsonl").out);
      for (std::size_t record = 0; record < rows.size(); ++record) {
        expected[{side, kind, record}] = rows[record][field].get<std::string>();
      }
    }
  }
  // Equal counts, together with the erase below, prove a one-to-one match: n events that each find
  // a different key among n keys leave none over.
  ASSERT_EQ(events.size(), expected.size());
  std::string previousSide, previousTime;
  for (const auto& event : events) {
    const std::string side = event["side"], kind = event["kind"], time = event["time"];
    // The record cell is a JSON string and not a number, so it is converted by hand.
    const std::size_t record = std::stoul(event["record"].get<std::string>());
    const auto found = expected.find({side, kind, record});
    // An assertion that ends the test, because the next line reads through the iterator.
    ASSERT_NE(found, expected.end()) << event.dump();
    EXPECT_EQ(time, found->second) << event.dump();
    expected.erase(found);  // once only
    // Times are compared only within one side, since B's stream may start earlier than A's ended.
    // The first event is skipped because previousSide is still empty. Equal times are allowed, and
    // comparing as text works because the date-times have fixed width with the largest unit first.
    if (side == previousSide) {
      EXPECT_LE(previousTime, time) << event.dump();
    }
    previousSide = side;
    previousTime = time;
  }
  EXPECT_EQ(previousSide, "B");  // side A's stream, then side B's
}

TEST_F(VesklogTimeline, DaysAddUpToTheDeliveries) {
  const auto days = OnSamples("timeline --daily --format jsonl --side A");
  ASSERT_EQ(days.exitCode, 0) << days.err;
  // Hundredths, summed as the deliveries' own cells give them.
  const auto hundredths = [](const std::string& text) {
    // Turns "12.34" into 12 * 100 + 34 = 1234, so that the sums are exact integers with no
    // rounding. It relies on two digits after the point: "12.5" would become 1205.
    return std::stoll(text.substr(0, text.find('.'))) * 100 + std::stoll(text.substr(text.find('.') + 1));
  };
  long long deliveries = 0, offline = 0, volume = 0, amount = 0, byProduct = 0;
  for (const auto& day : JsonLines(days.out)) {
    deliveries += std::stoll(day["deliveries"].get<std::string>());
    offline += std::stoll(day["offline"].get<std::string>());
    volume += hundredths(day["volume"]);
    amount += hundredths(day["amount"]);
    // The two product columns are added up separately from the volume column, so a delivery
    // missing from both would show as a difference in the last check.
    byProduct += hundredths(day["volume_1"]) + hundredths(day["volume_2"]);
  }
  long long expectedVolume = 0, expectedAmount = 0;
  std::size_t expectedDeliveries = 0, expectedOffline = 0;
  // Both kinds count as deliveries, and the offline rows are counted a second time on their own,
  // as the daily output does.
  for (const std::string kind : {"offline", "trans"}) {
    const auto rows = JsonLines(OnSamples(kind + " --side A --format jsonl").out);
    expectedDeliveries += rows.size();
    if (kind == "offline") expectedOffline = rows.size();
    for (const auto& row : rows) {
      expectedVolume += hundredths(row["TR_VOLUME"]);
      expectedAmount += hundredths(row["TR_AMOUNT"]);
    }
  }
  EXPECT_EQ(deliveries, static_cast<long long>(expectedDeliveries));
  EXPECT_EQ(offline, static_cast<long long>(expectedOffline));
  EXPECT_EQ(volume, expectedVolume);
  EXPECT_EQ(amount, expectedAmount);
  EXPECT_EQ(byProduct, expectedVolume);
}

TEST_F(VesklogTimeline, UsageErrorsExit2WithOneLine) {
  struct Case {
    std::string args;
    std::string message;
  };
  // A trailing comma in --kinds counts as one more, empty name and is refused. For the impossible
  // month only the option's prefix is checked, not the wording after it.
  for (const Case& c : {
           Case{"timeline --kinds trans,faults", "--kinds: unknown kind \"faults\""},
           Case{"timeline --kinds trans,", "--kinds: unknown kind \"\""},
           Case{"timeline --format xlsx", "--format xlsx needs --output FILE"},
           Case{"timeline --from 2025-13-01", "--from: "},
           Case{"timeline --from 2025-06-01 --to 2025-05-01", "is later than --to"},
           Case{"timeline --side C", "--side must be one of: A, B"},
       }) {
    SCOPED_TRACE(c.args);
    const auto result = OnSamples(c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.err, ::testing::HasSubstr(c.message));
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(VesklogTimeline, AFileThatCannotBeReadFailsButTheOthersAreListed) {
  // The planted station: side A's offline file is too large, side B's a folder.
  const auto station = scratch_ / "station";
  // Both failures are in the offline kind, one on each side, so the run must exit with 1 and still
  // list the other kinds of both sides.
  samplegen::WriteFiles(station, samplegen::GenerateStation({.plant = true}));
  const auto result = Run("timeline --format csv --dir " + Quoted(station));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, ::testing::HasSubstr("文件太大！"));
  EXPECT_THAT(result.err, ::testing::HasSubstr("打开文件失败！"));
  // The line break before the side's letter makes this match the start of a data row, not
  // something in the header.
  EXPECT_THAT(result.out, ::testing::HasSubstr("\r\nA,"));
  EXPECT_THAT(result.out, ::testing::HasSubstr("\r\nB,"));

  // Leaving the kind out reads the rest whole.
  EXPECT_EQ(Run("timeline --kinds trans,error,debug --dir " + Quoted(station)).exitCode, 0);

  // A folder without any history file is no empty timeline.
  const auto empty = scratch_ / "empty";
  std::filesystem::create_directories(empty);
  const auto none = Run("timeline --dir " + Quoted(empty));
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_THAT(none.err, ::testing::HasSubstr("打开文件失败！"));
  EXPECT_EQ(none.out, "");
}

}  // namespace
}  // namespace vesk::cli
