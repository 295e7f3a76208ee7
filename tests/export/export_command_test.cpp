// The export's exit statuses, its output files' all-or-nothing appearance, and which names count
// as log files.
#include <gtest/gtest.h>

#include "../cli/run_vesklog.h"
#include "export_files.h"
#include "export_files_parse.h"
#include "export_walk.h"
#include "fleet_fixture.h"
#include "scratch_folder.h"

namespace vesk::export_testing {
namespace {

namespace fs = std::filesystem;
using cli::testing::Quoted;
using cli::testing::ReadWhole;
using cli::testing::RunVesklog;

TEST(ExportCommand, FleetWithoutProblemsExitsZeroWithOnlyAHeaderInProblems) {
  const ScratchFolder scratch("clean");
  const fs::path& dir = scratch.path();
  // False leaves out zz-bad, whose files would be listed as problems. station-04 still lacks three
  // of its files, so exit 0 also shows that a missing log file is no problem.
  WriteTestFleet(dir / "fleet", false);
  const auto run = RunVesklog("export " + Quoted(dir / "fleet") + " --out " + Quoted(dir / "out"), dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");  // not a terminal: no progress line either
  // Compared whole, so a single problem row of either level would fail here; the header ends in
  // CRLF.
  EXPECT_EQ(ReadWhole(dir / "out" / "problems.csv"), "source,side,record,offset,kind,message,reason,count,level\r\n");
  EXPECT_GT(fs::file_size(dir / "out" / "trans.csv"), 1000u);
}

// A board whose histories are full ends each in a cut record: that is listed, as a notice, and the
// export exits 0. The same cut in a file short of the limit is damage (ExportFleetTest's problems).
TEST(ExportCommand, FullBoardsCutLastRecordsAreNoticesAndExitZero) {
  const ScratchFolder scratch("full");
  const fs::path& dir = scratch.path();
  samplegen::WriteFiles(dir / "fleet" / "full", samplegen::GenerateStation({.maxSize = true}));
  const auto run = RunVesklog("export " + Quoted(dir / "fleet") + " --out " + Quoted(dir / "out"), dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Parsed problems = ParseCsv(ReadWhole(dir / "out" / "problems.csv"));
  // Stops the test on a parse failure, since the loop below indexes into the rows.
  ASSERT_EQ(problems.error, "");
  // Four histories on two sides: the file's notice and its one cut row each.
  ASSERT_EQ(problems.rows.size(), 16u);
  for (const Record& row : problems.rows) {
    // The last column is level and column 5 is message. 2097151 is one byte less than the 2097152
    // at which the test fleet's trans_record_A.bin is refused as too large.
    EXPECT_EQ(row.back(), "notice") << ::testing::PrintToString(row);
    EXPECT_TRUE(row[5] == "flagged rows: cut" || row[5].find("2097151") != std::string::npos) << row[5];
  }
}

TEST(ExportCommand, UsageErrorsExitTwoAndWriteNothing) {
  const ScratchFolder scratch("usage");
  const fs::path& dir = scratch.path();
  // The root exists, so the cases that pass it fail on their options. Being empty does not make it
  // a usage error: such a root exits 0 in the test for a root without log files.
  fs::create_directories(dir / "root");
  const std::string out = " --out " + Quoted(dir / "out");
  const std::string root = Quoted(dir / "root");
  // Each case pairs the arguments with a text the error must contain. "1x" must not pass as the
  // number 1, nor may a bare 1 pick a format or encoding by its position.
  const struct {
    std::string args;
    std::string_view errorHas;
  } cases[] = {
      {"export" + out, "ROOT"},
      {"export " + Quoted(dir / "no-such-folder") + out, "no-such-folder"},
      {"export " + root + out + " --jobs 0", "--jobs"},
      {"export " + root + out + " --jobs 1x", "--jobs must be a number from 1 to 1024"},
      {"export " + root + out + " --format table", "--format must be one of: csv, jsonl"},
      {"export " + root + out + " --format records", "--format must be one of: csv, jsonl"},
      {"export " + root + out + " --format 1", "--format must be one of: csv, jsonl"},
      {"export " + root + out + " --encoding 1", "--encoding must be one of: utf-8, gbk"},
      // GBK and the byte order mark are for the CSV files: JSON lines are always UTF-8.
      {"export " + root + out + " --format jsonl --encoding gbk", "JSON lines are always UTF-8"},
      {"export " + root + out + " --format jsonl --bom", "JSON lines are always UTF-8"},
      {"export " + root + out + " --encoding gbk --bom", "GBK has no byte order mark"},
      {"export " + root + out + " --bogus", "--bogus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto run = RunVesklog(c.args, dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.errorHas), std::string::npos) << run.err;
    // Exactly one newline: the error is a single line, not followed by the whole help text.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // All cases share this folder, so one that did create it would make the later cases fail too.
    EXPECT_FALSE(fs::exists(dir / "out"));
  }
}

TEST(ExportCommand, OutputThatCannotBeWrittenExitsOneWithTheReason) {
  const ScratchFolder scratch("unwritable");
  const fs::path& dir = scratch.path();
  WriteTestFleet(dir / "fleet", false);
  // A regular file where the output's parent folder should be: no folder can be created beneath
  // it, whatever rights the test runs with.
  WriteBytes(dir / "a-file", 3, 'x');
  const auto run = RunVesklog("export " + Quoted(dir / "fleet") + " --out " + Quoted(dir / "a-file" / "out"), dir);
  // 1 and not 2, since the arguments themselves were valid.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("a-file"), std::string::npos) << run.err;
}

TEST(ExportCommand, RootWithoutLogFilesSaysSoAndWritesEmptyFiles) {
  const ScratchFolder scratch("nothing");
  const fs::path& dir = scratch.path();
  fs::create_directories(dir / "root" / "sub");
  // JSON lines have no header line, so an export without rows is exactly 0 bytes; a CSV file would
  // still hold its header.
  const auto run = RunVesklog("export " + Quoted(dir / "root") + " --out " + Quoted(dir / "out") + " --format jsonl",
                              dir);
  // Finding nothing is not a failure: the message goes to the error stream while the status stays
  // 0.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("no log files"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(dir / "out" / "trans.jsonl"));
  EXPECT_EQ(fs::file_size(dir / "out" / "trans.jsonl"), 0u);
}

// A run cut short must leave neither a half file under a real name nor a damaged earlier export.
TEST(ExportFiles, FilesAppearOnlyWhenCommittedAndEarlierOnesStayWholeUntilThen) {
  const ScratchFolder scratch("commit");
  const fs::path& dir = scratch.path();
  // Stands for an earlier export's file. problems.csv does not exist yet, so the test covers both
  // replacing a file and creating one.
  WriteBytes(dir / "trans.csv", 5, 'o');
  {
    // The inner block ends this object's life before the checks below, which therefore see what
    // its destructor leaves behind.
    fleet::ExportFiles files(dir, {"trans.csv", "problems.csv"});
    ASSERT_TRUE(files.ok()) << files.error();
    // 0 is the place in the list of names given to the constructor, here trans.csv.
    files.Write(0, "new rows\r\n");
    EXPECT_EQ(ReadWhole(dir / "trans.csv"), "ooooo");
    EXPECT_FALSE(fs::exists(dir / "problems.csv"));
    // Dropped without Commit, as when the run fails.
  }
  EXPECT_EQ(ReadWhole(dir / "trans.csv"), "ooooo");
  EXPECT_FALSE(fs::exists(dir / "problems.csv"));
  // The pending text is kept under the final name plus .partial, and dropping the object must
  // remove that as well.
  EXPECT_FALSE(fs::exists(dir / "trans.csv.partial"));
  EXPECT_FALSE(fs::exists(dir / "problems.csv.partial"));

  // Opens the same names in the same folder again, which the abandoned run must not have blocked.
  // Nothing is written to problems.csv this time, yet Commit must still make it appear, empty.
  fleet::ExportFiles files(dir, {"trans.csv", "problems.csv"});
  files.Write(0, "new rows\r\n");
  ASSERT_TRUE(files.Commit()) << files.error();
  EXPECT_EQ(ReadWhole(dir / "trans.csv"), "new rows\r\n");
  EXPECT_EQ(ReadWhole(dir / "problems.csv"), "");
  EXPECT_FALSE(fs::exists(dir / "trans.csv.partial"));
}

// A slot comes from a kind, 0 to 6, and a side, 0 for A and 1 for B: 7 * 2 = 14 names.
TEST(LogFileSlot, OnlyTheFourteenNamesCount) {
  const struct {
    std::string_view name;
    // Empty for a name that is no log file. The near misses below differ by one thing each, such
    // as another side letter, a prefix or a suffix, so the whole name has to match.
    std::optional<std::size_t> slot;
  } cases[] = {
      {"standalone_trans_A.bin", fleet::LogFileSlot(0, 0)},
      {"trans_record_B.bin", fleet::LogFileSlot(1, 1)},
      {"err_record_A.bin", fleet::LogFileSlot(2, 0)},
      {"calcu_info_B.bin", fleet::LogFileSlot(5, 1)},
      {"debug_B.bin", fleet::LogFileSlot(6, 1)},
      {"trans_record_C.bin", std::nullopt},
#ifdef _WIN32
      {"TRANS_RECORD_a.BIN", fleet::LogFileSlot(1, 0)},  // Windows opens it by either name
#else
      {"trans_record_a.bin", std::nullopt},
#endif
      {"trans_record_AB.bin", std::nullopt},
      {"trans_record_A.bin.bak", std::nullopt},
      {"old_trans_record_A.bin", std::nullopt},
      {"debug_.bin", std::nullopt},
      {"config_A.txt", std::nullopt},
  };
  // Compares the optionals themselves: a recognised name with the wrong slot fails just as an
  // unrecognised one does.
  for (const auto& c : cases) EXPECT_EQ(fleet::LogFileSlotOf(c.name), c.slot) << c.name;
}

}  // namespace
}  // namespace vesk::export_testing
