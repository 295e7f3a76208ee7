// vesklog check as a user meets it: the findings of a planted station, the exit status, and one
// plain line for a usage error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "run_vesklog.h"
#include "station.h"

namespace vesk::cli {
namespace {

using testing::Quoted;
using testing::RunVesklog;

// Runs vesklog check on a generated station and compares its exit status, standard output and
// standard error. Each test works in a scratch folder named after itself. station_ is only a path
// below it, so a test calls Plant() or creates the folder before Run(). TearDown removes both.
class VesklogCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = testing::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    station_ = scratch_ / "station";
  }
  void TearDown() override { std::filesystem::remove_all(scratch_); }
  void Plant() { samplegen::WriteFiles(station_, samplegen::GenerateStation({.plant = true})); }
  testing::RunResult Run(const std::string& args) { return RunVesklog(args, scratch_); }

  std::filesystem::path scratch_, station_;
};

TEST_F(VesklogCheck, NamesEveryPlantedFaultAtItsRecordAndExits1) {
  Plant();
  const auto result = Run("check --format csv --dir " + Quoted(station_));
  EXPECT_EQ(result.exitCode, 1);
#ifdef _WIN32
  const std::string lineEnd = "\r\n";  // stderr is a text stream there
#else
  const std::string lineEnd = "\n";
#endif
  EXPECT_EQ(result.err, "vesklog check: 16 finding(s) in " + station_.string() + ", listed on the standard output" + lineEnd);
  // The rows carry no folder name, unlike the line on stderr, so one stored file fits whatever
  // scratch path the station has.
  auto expected =
      testing::ReadWhole(std::filesystem::path(VESK_SOURCE_DIR) / "tests" / "expected" / "check_planted.csv");
  EXPECT_EQ(result.out, expected);
}

TEST_F(VesklogCheck, OneSideInJsonLines) {
  Plant();
  // Lower-case b is given on purpose; the rows must still say "B".
  const auto result = Run("check --side b --format jsonl --dir " + Quoted(station_));
  EXPECT_EQ(result.exitCode, 1);
  std::istringstream lines(result.out);
  std::size_t count = 0;
  std::vector<std::string> sequenceWords;
  for (std::string line; std::getline(lines, line); ++count) {
    const auto finding = nlohmann::json::parse(line);
    EXPECT_EQ(finding["side"], "B") << line;
    // Nine keys, one for each column of the CSV header that the empty-folder test spells out.
    EXPECT_EQ(finding.size(), 9u) << line;
    // The machine's name and the words side by side.
    if (finding["check"] == "sequence") sequenceWords.push_back(finding["what"].get<std::string>());
  }
  // Half of the 16 findings the whole planted station gives.
  EXPECT_EQ(count, 8u);
  EXPECT_THAT(sequenceWords, ::testing::ElementsAre("sequence number skipped", "sequence number repeated",
                                                    "sequence number steps back"));
}

TEST_F(VesklogCheck, AFolderWithoutLogFilesHasNoFinding) {
  // The folder must exist, since a missing --dir is a usage error with status 2; here it is merely
  // empty.
  std::filesystem::create_directories(station_);
  const auto result = Run("check --format csv --dir " + Quoted(station_));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "side,record,offset,kind,check,field,expected,found,what\r\n");
}

TEST_F(VesklogCheck, UsageErrorsAreOnePlainLineAndExit2) {
  // The first entries are spelled as std::string because a braced list in a range-for needs one
  // common type to be deduced.
  for (const std::string& args :
       {std::string("check --side C"), std::string("check --format xml"), std::string("check --format xlsx"),
        std::string("check --dir"),
        "check --dir " + Quoted(scratch_ / "no such folder")}) {
    const auto result = Run(args);
    EXPECT_EQ(result.exitCode, 2) << args;
    EXPECT_THAT(result.err, ::testing::StartsWith("vesklog: ")) << args;
    // Exactly one newline, so neither a usage text nor a second message may follow.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.out, "") << args;
  }
}

}  // namespace
}  // namespace vesk::cli
