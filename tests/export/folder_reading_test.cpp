// How the export and `vesklog check` read a folder: alike, so that their findings agree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "../cli/run_vesklog.h"
#include "export_files_parse.h"
#include "export_walk.h"
#include "finding_columns.h"
#include "scratch_folder.h"
#include "station.h"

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

}  // namespace
}  // namespace vesk::export_testing
