// vesklog report as a user meets it: a report written through vesklog-report beside vesklog, with
// a folder whose name has a space (vesklog's own arguments reach the program that draws); every
// usage error with status 2 and its words; and a vesklog installed without vesklog-report says so
// with status 1 rather than running anything else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_vesklog.h"
#include "station.h"

namespace vesk::cli {
namespace {

using testing::Quoted;
using testing::RunVesklog;

class VesklogReport : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = testing::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    station_ = scratch_ / "one station";
    earlier_ = scratch_ / "earlier";
    samplegen::WriteFiles(station_, samplegen::GenerateStation({.records = 40}));
    samplegen::WriteFiles(earlier_, samplegen::GenerateStation({.records = 30}));
  }
  // Under Wine the folder may still be held for a moment by the report program that just ended:
  // what is left is only a test's scratch.
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }
  testing::RunResult Run(const std::string& args) { return RunVesklog("report " + args, scratch_); }

  std::filesystem::path scratch_, station_, earlier_;
};

TEST_F(VesklogReport, WritesTheReportThroughTheProgramBesideIt) {
  const auto pdf = scratch_ / "out" / "visit report.pdf";
  std::filesystem::create_directories(pdf.parent_path());
  const auto result = Run("--dir " + Quoted(station_) + " --earlier " + Quoted(earlier_) + " --lang EN --output " +
                          Quoted(pdf) + " --date 2026-12-18");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(testing::ReadWhole(pdf).substr(0, 5), "%PDF-");
  EXPECT_FALSE(std::filesystem::exists(pdf.string() + ".partial"));
}

TEST_F(VesklogReport, UsageErrorsSayWhatIsWrongWithStatusTwo) {
  std::filesystem::create_directories(scratch_ / "a folder");
  const auto pdf = Quoted(scratch_ / "r.pdf");
  const auto dir = "--dir " + Quoted(station_);
  struct Case {
    std::string args;
    std::string says;
  };
  for (const Case& c : {
           Case{"--output " + pdf, "--dir is required"},
           Case{dir, "--output is required"},
           Case{"--dir " + Quoted(scratch_ / "none") + " --output " + pdf, "is no folder"},
           Case{dir + " --earlier " + Quoted(station_) + " --output " + pdf, "the earlier dump is the folder itself"},
           Case{dir + " --earlier " + Quoted(scratch_ / "none") + " --output " + pdf, "is no folder"},
           Case{dir + " --output " + Quoted(scratch_ / "a folder"), "is a folder"},
           Case{dir + " --output " + Quoted(station_ / "trans_record_A.bin"), "trans_record_A.bin"},
           Case{dir + " --output " + pdf + " --date 2026-02-30", "--date"},
           Case{dir + " --output " + pdf + " --lang fr", "--lang must be one of: zh, en"},
           Case{dir + " --output " + pdf + " --side C", "--side must be one of: A, B"},
       }) {
    const auto result = Run(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.args << "\n" << result.err;
    EXPECT_THAT(result.err, ::testing::HasSubstr(c.says)) << c.args;
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "r.pdf")) << c.args;
  }
  // The log file named as the output is untouched.
  EXPECT_EQ(std::filesystem::file_size(station_ / "trans_record_A.bin"), 40u * 130u);
}

#ifndef _WIN32
TEST_F(VesklogReport, AVesklogWithoutItsReportProgramSaysSoWithStatusOne) {
  const auto alone = scratch_ / "alone";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(VESKLOG_PATH, alone / "vesklog");
  const auto pdf = scratch_ / "r.pdf";
  const std::string command = Quoted(alone / "vesklog") + " report --dir " + Quoted(station_) + " --output " +
                              Quoted(pdf) + " 2>" + Quoted(scratch_ / "err.txt");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_THAT(testing::ReadWhole(scratch_ / "err.txt"), ::testing::HasSubstr("vesklog-report is not installed beside vesklog"));
  EXPECT_FALSE(std::filesystem::exists(pdf));
}
#endif

}  // namespace
}  // namespace vesk::cli
