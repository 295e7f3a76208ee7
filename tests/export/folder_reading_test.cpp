// How the export and `vesklog check` read a folder: alike, so that their findings agree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../cli/run_vesklog.h"
#include "export_files_parse.h"
#include "export_walk.h"
#include "finding_columns.h"
#include "scratch_folder.h"
#include "station.h"
#include "utf8.h"

namespace vesk::export_testing {
namespace {

namespace fs = std::filesystem;
using cli::testing::Quoted;
using cli::testing::ReadWhole;
using cli::testing::RunVesklog;

#ifndef _WIN32
// A dangling link named like a log file is there and cannot be loaded: a `file` finding in both,
// and the export's findings are `vesklog check`'s lines under the same columns, after the source.
TEST(FolderReading, ADanglingLinkIsTheSameFileFindingInCheckAndExport) {
  const ScratchFolder scratch("dangling");
  const fs::path station = scratch.path() / "fleet" / "station";
  samplegen::WriteFiles(station, samplegen::GenerateStation({.records = 30}));
  fs::remove(station / "trans_record_B.bin");
  fs::create_symlink("gone.bin", station / "trans_record_B.bin");

  const auto check = RunVesklog("check --format csv --dir " + Quoted(station), scratch.path());
  EXPECT_EQ(check.exitCode, 1) << check.err;
  const Parsed checked = ParseCsv(check.out);
  ASSERT_EQ(checked.error, "");
  EXPECT_EQ(checked.header, Record(checks::kFindingColumns.begin(), checks::kFindingColumns.end()));
  const Record danglingLink{"B", "", "", "trans", "file", "", ""};
  EXPECT_TRUE(std::any_of(checked.rows.begin(), checked.rows.end(), [&](const Record& row) {
    return Record(row.begin(), row.begin() + 7) == danglingLink;
  })) << check.out;

  const fs::path out = scratch.path() / "out";
  const auto exported = RunVesklog("export " + Quoted(scratch.path() / "fleet") + " --out " + Quoted(out), scratch.path());
  EXPECT_EQ(exported.exitCode, 1) << exported.err;  // the link is a problem too
  const Parsed findings = ParseCsv(ReadWhole(out / "findings.csv"));
  ASSERT_EQ(findings.error, "");
  Record sourceFirst{"source"};
  sourceFirst.insert(sourceFirst.end(), checked.header.begin(), checked.header.end());
  EXPECT_EQ(findings.header, sourceFirst);
  std::vector<Record> withSource;
  for (const Record& row : checked.rows) {
    withSource.push_back({"station"});
    withSource.back().insert(withSource.back().end(), row.begin(), row.end());
  }
  EXPECT_EQ(findings.rows, withSource);
}

// Links to station folders are followed, each real folder once:
//   fleet/station           a station
//   fleet/alias -> station  the same station again, which keeps its own name
//   fleet/station/loop -> ..
//   fleet/b-link -> ../elsewhere, where far/ is a station and back -> ../fleet loops back in
//   fleet/c-link -> ../elsewhere/far, reached through b-link already
TEST(FolderReading, LinksToFoldersAreFollowedOnceAndLoopsEnd) {
  const ScratchFolder scratch("links");
  const fs::path fleet = scratch.path() / "fleet";
  const fs::path elsewhere = scratch.path() / "elsewhere";
  samplegen::WriteFiles(fleet / "station", samplegen::GenerateStation({.seed = 1, .records = 20}));
  samplegen::WriteFiles(elsewhere / "far", samplegen::GenerateStation({.seed = 2, .records = 30}));
  fs::create_directory_symlink("station", fleet / "alias");
  fs::create_directory_symlink("..", fleet / "station" / "loop");
  fs::create_directory_symlink("../elsewhere", fleet / "b-link");
  fs::create_directory_symlink("../fleet", elsewhere / "back");
  fs::create_directory_symlink("../elsewhere/far", fleet / "c-link");

  std::vector<std::string> sources;
  for (const auto& folder : fleet::FindLogFolders(fleet)) sources.push_back(folder.source);
  EXPECT_THAT(sources, ::testing::ElementsAre("b-link/far", "station"));

  const fs::path out = scratch.path() / "out";
  const auto run = RunVesklog("export " + Quoted(fleet) + " --out " + Quoted(out), scratch.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const Parsed trans = ParseCsv(ReadWhole(out / "trans.csv"));
  ASSERT_EQ(trans.error, "");
  std::map<std::string, std::size_t> rowsPerSource;
  for (const Record& row : trans.rows) ++rowsPerSource[row[0] + " " + row[1]];
  EXPECT_THAT(rowsPerSource, ::testing::ElementsAre(::testing::Pair("b-link/far A", 30), ::testing::Pair("b-link/far B", 30),
                                                    ::testing::Pair("station A", 20), ::testing::Pair("station B", 20)));
}
#endif

#if defined(__linux__)
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    if (DecodeUtf8Scalar(text.substr(at), length) < 0) return false;
  }
  return true;
}

// A station folder named "加油站" in GBK (BC D3 D3 CD D5 BE), as unpacked on Linux from a Windows
// archive: every file of the export stays UTF-8, the folder's rows carry its name with those bytes
// written \xNN (the same in CSV and JSON lines), and the problems file says the name is not UTF-8.
// Only Linux keeps any bytes as a name: Windows and macOS refuse them.
TEST(FolderReading, AFolderNameThatIsNotUtf8IsWrittenEscapedInEveryFormatAndListedAsAProblem) {
  const ScratchFolder scratch("gbk-name");
  const fs::path fleet = scratch.path() / "fleet";
  const std::string gbkName = "\xBC\xD3\xD3\xCD\xD5\xBE";
  const std::string shown = R"(\xBC\xD3\xD3\xCD\xD5\xBE)";
  samplegen::WriteFiles(fleet / "region" / gbkName, samplegen::GenerateStation({.records = 20}));
  samplegen::WriteFiles(fleet / "station", samplegen::GenerateStation({.records = 20}));

  for (const std::string format : {"csv", "jsonl"}) {
    SCOPED_TRACE(format);
    const fs::path out = scratch.path() / ("out-" + format);
    const auto run = RunVesklog("export " + Quoted(fleet) + " --out " + Quoted(out) + " --format " + format,
                                scratch.path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    for (const auto& file : fs::directory_iterator(out)) {
      if (file.is_directory()) continue;  // parquet/, empty
      EXPECT_TRUE(IsWellFormedUtf8(ReadWhole(file.path()))) << file.path();
    }
    const auto parse = [&](const std::string& name) {
      const std::string text = ReadWhole(out / (name + "." + format));
      return format == "csv" ? ParseCsv(text) : ParseJsonLines(text);
    };
    const Parsed trans = parse("trans");
    ASSERT_EQ(trans.error, "");
    std::set<std::string> sources;
    for (const Record& row : trans.rows) sources.insert(row[0]);
    EXPECT_THAT(sources, ::testing::ElementsAre("region/" + shown, "station"));

    const Parsed problems = parse("problems");
    ASSERT_EQ(problems.error, "");
    ASSERT_EQ(problems.rows.size(), 1u);
    EXPECT_EQ(problems.rows[0][0], "region/" + shown);
    EXPECT_EQ(problems.rows[0][5], "文件夹名不是 UTF-8");
  }
}
#endif

// Side B's delivery files emptied under a totalizer file that counts its deliveries: the history is
// lost, which `vesklog check` and the export's findings both say on the two counters, alike.
TEST(FolderReading, EmptyDeliveryFilesUnderCountingTotalsAreTheSameKeptFindingsInCheckAndExport) {
  const ScratchFolder scratch("emptied");
  const fs::path station = scratch.path() / "fleet" / "station";
  samplegen::WriteFiles(station, samplegen::GenerateStation({.records = 30}));
  fs::resize_file(station / "trans_record_B.bin", 0);
  fs::resize_file(station / "standalone_trans_B.bin", 0);

  const auto check = RunVesklog("check --format csv --dir " + Quoted(station), scratch.path());
  EXPECT_EQ(check.exitCode, 1) << check.err;
  const Parsed checked = ParseCsv(check.out);
  ASSERT_EQ(checked.error, "");
  ASSERT_EQ(checked.rows.size(), 2u) << check.out;
  const std::vector<std::string> counters{"TOT_LAST_TRANSACTION_NB", "TOT_NB_OF_TRANSACTIONS"};
  for (std::size_t i = 0; i < counters.size(); ++i) {
    const Record& row = checked.rows[i];
    EXPECT_EQ(Record(row.begin(), row.begin() + 7),
              (Record{"B", std::to_string(7 + i), std::to_string(20 + 2 * i), "total", "kept", counters[i], "0"}));
    EXPECT_NE(row[7], "0");
  }

  const fs::path out = scratch.path() / "out";
  const auto exported = RunVesklog("export " + Quoted(scratch.path() / "fleet") + " --out " + Quoted(out), scratch.path());
  EXPECT_EQ(exported.exitCode, 1) << exported.err;
  const Parsed findings = ParseCsv(ReadWhole(out / "findings.csv"));
  ASSERT_EQ(findings.error, "");
  std::vector<Record> withSource;
  for (const Record& row : checked.rows) {
    withSource.push_back({"station"});
    withSource.back().insert(withSource.back().end(), row.begin(), row.end());
  }
  EXPECT_EQ(findings.rows, withSource);
}

}  // namespace
}  // namespace vesk::export_testing
