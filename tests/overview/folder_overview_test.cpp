// The folder's overview against what the decode path and the checks say of the same files: a
// planted station (a file too large, a folder named like a log file, findings on their files),
// a folder missing most files, an identity that differs between the configuration and the
// identification file, and dates that must not come from flagged records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "field_writer.h"
#include "folder_overview.h"
#include "load_log_file.h"
#include "planted_faults.h"
#include "side_checks.h"
#include "station.h"
#include "station_checks.h"
#include "temp_folder.h"
#include "transaction_layout.h"

namespace vesk::overview {
namespace {

using ::testing::StartsWith;

const SideOverview& Side(const FolderOverview& overview, std::string_view side) {
  return overview.sides[side == "A" ? 0 : 1];
}

// More deliveries than one decoding batch holds, so the counts must add up across batches.
constexpr std::size_t kPlantedRecords = 600;

TEST(FolderOverview, PlantedStationSummarisedAsTheDecodeAndTheChecksSeeIt) {
  TempFolder folder;
  samplegen::WriteFiles(folder.path(), samplegen::GenerateStation({.records = kPlantedRecords, .plant = true}));
  const FolderOverview overview = BuildOverview(folder.path());
  EXPECT_TRUE(overview.listingError.empty());

  // Where the generator planted each finding, counted per side and file.
  std::map<std::pair<std::string, std::string>, std::size_t> planted;
  for (const auto& fault : samplegen::PlantedFaults(kPlantedRecords)) ++planted[{std::string(fault.side), std::string(fault.kind)}];

  for (const std::string_view sideName : {"A", "B"}) {
    SCOPED_TRACE(sideName);
    const SideOverview& side = Side(overview, sideName);
    EXPECT_EQ(side.side, sideName);
    EXPECT_TRUE(side.anyFile());

    // The same findings as the checks view lists for the side, each counted on its own file.
    const auto checked = checks::CheckSide(folder.path(), sideName);
    ASSERT_EQ(side.findings.size(), checked.size());
    for (std::size_t i = 0; i < checked.size(); ++i) {
      EXPECT_EQ(side.findings[i].check, checked[i].check);
      EXPECT_EQ(side.findings[i].record, checked[i].record);
    }
    for (const FileSummary& file : side.files) {
      SCOPED_TRACE(std::string(Describe(file.kind).cliName));
      const auto key = std::make_pair(std::string(sideName), std::string(Describe(file.kind).cliName));
      EXPECT_EQ(file.findings, planted.contains(key) ? planted[key] : 0);
      EXPECT_EQ(file.side, sideName);
      EXPECT_EQ(file.path, LogFilePath(folder.path(), Describe(file.kind).prefix, sideName));
    }

    // A: 2,097,152 bytes, one more than a file may have; B: a folder of the file's name.
    const FileSummary& offline = side.file(ViewKind::Offline);
    EXPECT_EQ(offline.state, FileState::NotLoaded);
    EXPECT_THAT(offline.failure, StartsWith(sideName == "A" ? "文件太大！" : "打开文件失败！"));
    EXPECT_EQ(offline.records, 0u);
    EXPECT_TRUE(offline.first.empty());

    // Every other file as one decode of it all at once gives it.
    for (const ViewDescriptor& view : AllViews()) {
      if (view.kind == ViewKind::Offline) continue;
      SCOPED_TRACE(std::string(view.cliName));
      const FileSummary& file = side.file(view.kind);
      ASSERT_EQ(file.state, FileState::Loaded) << file.failure;
      const LoadResult loaded = LoadLogFileAt(file.path);
      const DecodeResult whole = DecodeView(view, loaded.data(), nullptr);
      EXPECT_EQ(file.bytes, loaded.bytes.size());
      EXPECT_EQ(file.flagged, whole.rows.flaggedRows().size());
      if (!view.rowPerRecord()) {
        EXPECT_EQ(file.records, 1u);
        EXPECT_TRUE(file.first.empty() && file.last.empty());
        continue;
      }
      EXPECT_EQ(file.records, whole.rows.rowCount());
      // Generated histories run forward in time and their planted faults leave the dates alone.
      const RecordLayout* layout = view.history();
      if (layout->dateKey == nullptr) continue;
      const auto dateColumn = static_cast<std::size_t>(layout->dateKey - layout->fields.data());
      EXPECT_EQ(file.first, whole.rows.cell(0, dateColumn));
      EXPECT_EQ(file.last, whole.rows.cell(whole.rows.rowCount() - 1, dateColumn));
    }
    // The planted bad digits in TR_AMOUNT flag their record.
    EXPECT_GE(side.file(ViewKind::Transactions).flagged, 1u);

    // A generated board reports the same identity in both files, and every total has a value.
    ASSERT_EQ(side.identity.size(), 6u);
    for (const IdentityField& field : side.identity) {
      EXPECT_TRUE(field.config.has_value()) << field.field;
      EXPECT_TRUE(field.info.has_value()) << field.field;
      EXPECT_FALSE(field.mismatch()) << field.field << ": " << *field.config << " vs " << *field.info;
    }
    EXPECT_FALSE(side.identityMismatch());
    EXPECT_FALSE(side.totals.empty());
    EXPECT_TRUE(std::all_of(side.totals.begin(), side.totals.end(), [](const FieldReading& r) { return r.value.has_value(); }));
    EXPECT_FALSE(side.config.empty());
  }
  EXPECT_EQ(overview.findingCount(), samplegen::PlantedFaults(kPlantedRecords).size());
}

TEST(FolderOverview, MissingFilesAreMissingAndTakeNothingFromTheOthers) {
  TempFolder folder;
  for (const auto& file : samplegen::GenerateStation({.records = 40})) {
    if (file.name == "config_A.bin") folder.Write(file.name, file.bytes);
  }
  const FolderOverview overview = BuildOverview(folder.path());
  const SideOverview& a = Side(overview, "A");
  const SideOverview& b = Side(overview, "B");

  EXPECT_TRUE(a.anyFile());
  EXPECT_FALSE(b.anyFile());
  for (const FileSummary& file : a.files) {
    EXPECT_EQ(file.state, file.kind == ViewKind::Config ? FileState::Loaded : FileState::Missing)
        << Describe(file.kind).cliName;
  }
  for (const FileSummary& file : b.files) {
    EXPECT_EQ(file.state, FileState::Missing);
    EXPECT_EQ(file.records, 0u);
    EXPECT_EQ(file.findings, 0u);
  }
  // Without the identification file its values are absent, which is no mismatch.
  for (const IdentityField& field : a.identity) {
    EXPECT_TRUE(field.config.has_value()) << field.field;
    EXPECT_FALSE(field.info.has_value()) << field.field;
    EXPECT_FALSE(field.mismatch());
  }
  EXPECT_TRUE(a.totals.empty());
  EXPECT_TRUE(overview.first().empty());
}

TEST(FolderOverview, IdentityMismatchIsMarkedOnTheFieldThatDiffers) {
  TempFolder folder;
  for (auto& file : samplegen::GenerateStation({.records = 40})) {
    // Another serial number in side A's identification file only.
    if (file.name == "calcu_info_A.bin") std::copy_n("ZZ0000000001", 12, file.bytes.begin() + 3);
    folder.Write(file.name, file.bytes);
  }
  const FolderOverview overview = BuildOverview(folder.path());
  const SideOverview& a = Side(overview, "A");
  for (const IdentityField& field : a.identity) {
    EXPECT_EQ(field.mismatch(), field.field == "CFG_CALCULATOR_SERIAL_NUMBER") << field.field;
  }
  const auto serial = std::find_if(a.identity.begin(), a.identity.end(),
                                   [](const IdentityField& f) { return f.field == "CFG_CALCULATOR_SERIAL_NUMBER"; });
  ASSERT_NE(serial, a.identity.end());
  EXPECT_EQ(serial->info, "ZZ0000000001");
  EXPECT_NE(serial->config, serial->info);
  EXPECT_TRUE(a.identityMismatch());
  EXPECT_FALSE(Side(overview, "B").identityMismatch());
}

// Deliveries whose END_DATETIME is given; nullopt leaves the record erased (all 0xFF).
std::vector<std::uint8_t> Deliveries(const std::vector<std::optional<samplegen::DateTime>>& ends) {
  std::vector<std::uint8_t> bytes(ends.size() * kTransactionRecordSize, 0xFF);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (!ends[i]) continue;
    std::span<std::uint8_t> record(bytes.data() + i * kTransactionRecordSize, kTransactionRecordSize);
    std::fill(record.begin(), record.end(), 0);
    samplegen::PutDateTime(record, FieldNamed(kTransactionFields, "START_DATETIME"), *ends[i]);
    samplegen::PutDateTime(record, FieldNamed(kTransactionFields, "END_DATETIME"), *ends[i]);
  }
  return bytes;
}

TEST(FolderOverview, DatesComeFromUnflaggedRecordsAndTheSpanCoversBothSides) {
  TempFolder folder;
  // Months 13 and day 32 are valid digits but no date: read as keys they would be the latest and
  // the earliest of the file.
  folder.Write("trans_record_A.bin", Deliveries({samplegen::DateTime{2025, 3, 1, 10, 5, 0},
                                                 samplegen::DateTime{2025, 13, 1, 10, 0, 0},
                                                 samplegen::DateTime{2000, 1, 32, 10, 0, 0},
                                                 samplegen::DateTime{2025, 3, 1, 10, 30, 0},
                                                 std::nullopt}));
  folder.Write("trans_record_B.bin", Deliveries({samplegen::DateTime{2024, 12, 31, 23, 59, 0},
                                                 samplegen::DateTime{2025, 1, 2, 8, 0, 0}}));
  const FolderOverview overview = BuildOverview(folder.path());
  const FileSummary& a = Side(overview, "A").file(ViewKind::Transactions);
  EXPECT_EQ(a.records, 5u);
  EXPECT_EQ(a.flagged, 3u);
  EXPECT_EQ(a.first, "2025-03-01 10:05:00");
  EXPECT_EQ(a.last, "2025-03-01 10:30:00");
  EXPECT_EQ(overview.first(), "2024-12-31 23:59:00");
  EXPECT_EQ(overview.last(), "2025-03-01 10:30:00");
}

TEST(FolderOverview, FolderThatCannotBeListedSaysSoAndEveryFileSaysWhy) {
  TempFolder folder;
  const FolderOverview overview = BuildOverview(folder.path() / "not-there");
  EXPECT_FALSE(overview.listingError.empty());
  for (const SideOverview& side : overview.sides) {
    for (const FileSummary& file : side.files) {
      EXPECT_EQ(file.state, FileState::NotLoaded);
      EXPECT_FALSE(file.failure.empty());
    }
  }
}

}  // namespace
}  // namespace vesk::overview
