// The checks on whole folders: the committed samples and generated stations add up, and a file
// that is there but cannot be loaded is a finding while a missing one is not.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "load_log_file.h"
#include "side_fixture.h"
#include "station.h"
#include "temp_folder.h"

namespace vesk::checks {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Lines turns the findings into text, so a failure prints what was found and on which record.
TEST(Stations, TheCommittedSamplesHaveNoFinding) { EXPECT_THAT(Lines(CheckFolder(VESK_SAMPLES_DIR)), IsEmpty()); }

TEST(Stations, GeneratedStationsHaveNoFinding) {
  // Only the first pair spells out its type; the list takes its element type from it and the other
  // braces convert to it.
  for (const auto& [seed, records] : {std::pair<std::uint64_t, std::size_t>{1, 20}, {77, 600}, {20250101, 9000}}) {
    TempFolder folder;
    samplegen::WriteFiles(folder.path(), samplegen::GenerateStation({.seed = seed, .records = records}));
    EXPECT_THAT(Lines(CheckFolder(folder.path())), IsEmpty()) << seed;
  }
}

TEST(Stations, AMaxSizeStationHasOnlyItsCutLastRecords) {
  TempFolder folder;
  samplegen::WriteFiles(folder.path(), samplegen::GenerateStation({.maxSize = true}));
  const auto findings = CheckFolder(folder.path());
  std::vector<std::string> lines;
  // Line leaves out the side, and both sides give the same lines here, so the side is put in
  // front.
  for (const auto& f : findings) lines.push_back(std::string(f.side) + " " + Line(f));
  // Records count from 0, so 16131 whole ones precede the cut one. Its field and expected value
  // are empty, hence the three spaces.
  EXPECT_THAT(lines, ElementsAre("A offline 16131 flag   cut", "A trans 16131 flag   cut",
                                 "B offline 16131 flag   cut", "B trans 16131 flag   cut"));
  EXPECT_EQ(findings[0].offset, 16131 * kTransactionRecordSize);
}

TEST(Files, AFileThatIsThereButCannotBeLoadedIsAFindingAndAMissingOneIsNot) {
  TempFolder folder;
  const auto station = samplegen::GenerateStation({.records = 30});
  samplegen::WriteFiles(folder.path(), station);
  std::filesystem::remove(folder.path() / "total_A.bin");
  std::filesystem::remove(folder.path() / "standalone_trans_B.bin");
  // The file has to go first: a directory cannot be created under a name a regular file holds. The
  // path then exists but cannot be read as a log.
  std::filesystem::remove(folder.path() / "trans_record_B.bin");
  std::filesystem::create_directory(folder.path() / "trans_record_B.bin");
  // One byte over the limit is enough to be refused.
  folder.Write("total_B.bin", std::vector<std::uint8_t>(kMaxLogFileSize + 1, 0));

  const auto findings = CheckFolder(folder.path());
  // Stops here on any other count, since the lines below index both findings.
  ASSERT_EQ(findings.size(), 2u) << ::testing::PrintToString(Lines(findings));
  EXPECT_EQ(Line(findings[0]), "trans - file   打开文件失败！ not a regular file");
  EXPECT_EQ(findings[0].side, "B");
  EXPECT_FALSE(findings[0].offset.has_value());
  EXPECT_EQ(findings[1].kind, ViewKind::Totalizer);
  EXPECT_TRUE(findings[1].found.starts_with("文件太大！ 2097152 bytes")) << findings[1].found;
}

}  // namespace
}  // namespace vesk::checks
