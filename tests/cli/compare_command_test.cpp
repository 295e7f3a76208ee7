// vesklog compare as a user meets it: the planted later visit's findings on the standard output
// with exit status 1, a clean later visit with 0, the same rows whatever the format or the
// output, and each usage error with status 2.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "run_vesklog.h"
#include "station.h"

namespace vesk::cli {
namespace {

using testing::Quoted;
using testing::RunVesklog;

// Compares generated dumps of one station through vesklog compare. SetUp writes three folders:
// first_ with the default visit, later_ with visit 40, and planted_ with visit 40 plus planted
// faults. Run() puts the subcommand in front of the arguments, and DifferenceLines() turns JSON
// Lines output into rows the tests can count and check. Tests may alter these folders, because
// each test gets its own set and TearDown deletes it.
class VesklogCompare : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = testing::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    first_ = scratch_ / "first";
    later_ = scratch_ / "later";
    planted_ = scratch_ / "planted";
    samplegen::WriteFiles(first_, samplegen::GenerateStation({}));
    samplegen::WriteFiles(later_, samplegen::GenerateStation({.visit = 40}));
    // Only .plant sets this call apart from the one for later_. Designated initializers must
    // follow the order in which the members are declared, so .plant stays before .visit.
    samplegen::WriteFiles(planted_, samplegen::GenerateStation({.plant = true, .visit = 40}));
  }
  void TearDown() override { std::filesystem::remove_all(scratch_); }
  testing::RunResult Run(const std::string& args) { return RunVesklog("compare " + args, scratch_); }

  std::filesystem::path scratch_, first_, later_, planted_;
};

// Parses one JSON object per line. Empty text gives no rows, and a line that is not JSON makes
// parse throw, which fails the calling test.
std::vector<nlohmann::json> DifferenceLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST_F(VesklogCompare, APlantedVisitsFindingsGoOutWithStatusOneAndTheirCountOnStderr) {
  // The planted visit is named first although it is the later one, so the dumps check below proves
  // that the command sorts by time.
  const auto result = Run(Quoted(planted_) + " " + Quoted(first_) + " --format jsonl");
  ASSERT_EQ(result.exitCode, 1) << result.err;
  EXPECT_THAT(result.err, ::testing::HasSubstr("vesklog compare: 9 finding(s) among"));
  const auto rows = DifferenceLines(result.out);
  std::size_t findings = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 9u);
    // The earlier dump first: the time order, not the order given.
    EXPECT_EQ(row["dumps"], first_.string() + " -> " + planted_.string());
    // A row whose check is "change" is an ordinary difference; any other value marks a finding.
    // The sum must equal the 9 announced on stderr.
    findings += row["check"] != "change" ? 1 : 0;
  }
  EXPECT_EQ(findings, 9u);
}

TEST_F(VesklogCompare, ACleanVisitGivesStatusZeroAndTheSameRowsInEveryFormatAndFile) {
  // Differences alone do not raise the status: a clean later visit still lists its rows and exits
  // with 0.
  const auto table = Run(Quoted(first_) + " " + Quoted(later_));
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(table.err, "");
  EXPECT_THAT(table.out, ::testing::StartsWith("side  dumps"));
  const auto csv = Run(Quoted(first_) + " " + Quoted(later_) + " --format csv");
  ASSERT_EQ(csv.exitCode, 0);
  EXPECT_THAT(csv.out, ::testing::StartsWith("side,dumps,kind,record,field,class,earlier,later,check\r\n"));
  const auto saved = scratch_ / "differences.csv";
  // With --output the rows go to the file and standard output stays empty. The file must equal the
  // earlier CSV run byte for byte, line ends included.
  const auto toFile = Run(Quoted(first_) + " " + Quoted(later_) + " --format csv --output " + Quoted(saved));
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(testing::ReadWhole(saved), csv.out);
  // One side only.
  const auto sideB = Run(Quoted(first_) + " " + Quoted(later_) + " --side B --format jsonl");
  for (const auto& row : DifferenceLines(sideB.out)) EXPECT_EQ(row["side"], "B");
}

TEST_F(VesklogCompare, AsGivenKeepsTheOrderAndMoreDumpsAreComparedEachWithTheNext) {
  // Taken as given, the later visit comes first: its totalizers go back to the earlier's.
  const auto asGiven = Run(Quoted(later_) + " " + Quoted(first_) + " --as-given --side A --format jsonl");
  EXPECT_EQ(asGiven.exitCode, 1);
  std::size_t decreases = 0;
  for (const auto& row : DifferenceLines(asGiven.out)) {
    EXPECT_EQ(row["dumps"], later_.string() + " -> " + first_.string());
    decreases += row["check"] == "totalizer-decrease" ? 1 : 0;
  }
  EXPECT_GT(decreases, 0u);

  const auto third = scratch_ / "third";
  samplegen::WriteFiles(third, samplegen::GenerateStation({.visit = 80}));
  // Given as visit 80, the default visit and visit 40, the dumps must be sorted before they are
  // paired.
  const auto series = Run(Quoted(third) + " " + Quoted(first_) + " " + Quoted(later_) + " --format jsonl");
  ASSERT_EQ(series.exitCode, 0) << series.err;
  std::set<std::string> pairs;
  for (const auto& row : DifferenceLines(series.out)) pairs.insert(row["dumps"].get<std::string>());
  // The set folds the many rows of a pair into one entry. Equality also rules out a direct first
  // -> third pair.
  EXPECT_EQ(pairs, (std::set<std::string>{first_.string() + " -> " + later_.string(),
                                          later_.string() + " -> " + third.string()}));
}

TEST_F(VesklogCompare, EachUsageErrorIsStatusTwoWithItsReason) {
  struct Case {
    std::string args;
    const char* reason;
  };
  // Folders are compared by what they resolve to, not by spelling: later/../first is first again.
  // The total_B.bin case names a log of a compared dump as the output, which must be refused
  // before anything is written.
  std::vector<Case> cases = {
      {Quoted(first_), "at least two dumps"},
      {"", "at least two dumps"},
      {Quoted(first_) + " " + Quoted(scratch_ / "nowhere"), "is no folder"},
      {Quoted(first_) + " " + Quoted(first_ / "config_A.bin"), "is no folder"},
      {Quoted(first_) + " " + Quoted(scratch_ / "later" / ".." / "first"), "the same folder is given twice"},
      {Quoted(first_) + " " + Quoted(later_) + " --output " + Quoted(later_ / "total_B.bin"), "the command reads"},
      {Quoted(first_) + " " + Quoted(later_) + " --format xlsx", "needs --output"},
  };
#ifndef _WIN32
  // A link to a folder is that folder (Windows lets only some users make one).
  std::filesystem::create_directory_symlink(first_, scratch_ / "link");
  // remove_all in TearDown deletes the link itself and does not follow it.
  cases.push_back({Quoted(scratch_ / "link") + " " + Quoted(first_), "the same folder is given twice"});
#endif
  for (const Case& c : cases) {
    const auto result = Run(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.args;
    EXPECT_THAT(result.err, ::testing::HasSubstr(c.reason)) << c.args;
    EXPECT_EQ(result.out, "") << c.args;
  }
  // The log the refused output named is as it was.
  EXPECT_EQ(testing::ReadWhole(later_ / "total_B.bin").size(), 66u);
}

TEST_F(VesklogCompare, AFileThatCannotBeReadIsReportedAndTheRestCompared) {
  std::filesystem::remove(later_ / "config_A.bin");
  // A folder under the log's name cannot be read as a file. Unlike cleared permission bits, this
  // also holds when the tests run as root.
  std::filesystem::create_directory(later_ / "config_A.bin");
  const auto result = Run(Quoted(first_) + " " + Quoted(later_) + " --format csv");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, ::testing::HasSubstr("打开文件失败！"));
  EXPECT_THAT(result.out, ::testing::HasSubstr("B,"));
  // The text is how a CSV row for side A's config would begin: side, dumps, kind. Rows of side A's
  // other kinds are still allowed.
  EXPECT_THAT(result.out, ::testing::Not(::testing::HasSubstr("A," + first_.string() + " -> " + later_.string() + ",config")));
}

}  // namespace
}  // namespace vesk::cli
