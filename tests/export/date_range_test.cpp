// vesklog export --from/--to: the histories' rows vesklog KIND selects for the same dates, each
// with its own record number; the timeline's events of the range; the one-record kinds and the
// findings as without a range, since the checks read the whole delivery files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "../cli/run_vesklog.h"
#include "export_files_parse.h"
#include "scratch_folder.h"
#include "sides.h"
#include "station.h"
#include "view_kinds.h"

namespace vesk::export_testing {
namespace {

namespace fs = std::filesystem;
using cli::testing::Quoted;
using cli::testing::ReadWhole;
using cli::testing::RunVesklog;

constexpr std::string_view kFrom = "2025-02-01";  // a fault or two of each side after it
constexpr std::string_view kTo = "2025-08-31 23:59:59";

class ExportDateRange : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder("date-range");
    // A planted station: findings of every rule, a file too large and one that is no file.
    samplegen::WriteFiles(Station(), samplegen::GenerateStation({.records = 60, .plant = true}));
    const std::string fleet = Quoted(scratch_->path() / "fleet");
    whole_ = RunVesklog("export " + fleet + " --out " + Quoted(Out(false)), scratch_->path()).exitCode;
    ranged_ = RunVesklog("export " + fleet + " --out " + Quoted(Out(true)) + " --from \"" + std::string(kFrom) +
                             "\" --to \"" + std::string(kTo) + "\"",
                         scratch_->path())
                  .exitCode;
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }

  static fs::path Station() { return scratch_->path() / "fleet" / "station"; }
  static fs::path Out(bool ranged) { return scratch_->path() / (ranged ? "ranged" : "whole"); }
  static Parsed File(bool ranged, const std::string& name) {
    Parsed parsed = ParseCsv(ReadWhole(Out(ranged) / name));
    EXPECT_EQ(parsed.error, "") << name;
    return parsed;
  }

  static inline ScratchFolder* scratch_ = nullptr;
  static inline int whole_ = -1, ranged_ = -1;
};

TEST_F(ExportDateRange, HistoriesHoldTheRowsVesklogKindSelectsWithTheirOwnRecordNumbers) {
  EXPECT_EQ(whole_, 1);  // the planted files that cannot be loaded are problems
  EXPECT_EQ(ranged_, 1);
  for (const ViewDescriptor& view : AllViews()) {
    if (!view.hasDateFilter()) continue;
    SCOPED_TRACE(view.cliName);
    const std::string name = std::string(view.cliName) + ".csv";
    const Parsed whole = File(false, name), ranged = File(true, name);
    EXPECT_EQ(ranged.header, whole.header);
    // Each whole row by side and record, to find a ranged row's own.
    std::map<std::pair<std::string, std::string>, Record> byRecord;
    for (const Record& row : whole.rows) byRecord[{row[1], row[2]}] = row;
    std::size_t inRange = 0;
    for (const auto side : kSides) {
      const auto selected =
          RunVesklog(std::string(view.cliName) + " --side " + std::string(side) + " --dir " + Quoted(Station()) +
                         " --format csv --flags --from \"" + std::string(kFrom) + "\" --to \"" + std::string(kTo) + "\"",
                     scratch_->path());
      const Parsed kindRows = ParseCsv(selected.out);
      std::vector<Record> exported;
      for (const Record& row : ranged.rows) {
        if (row[1] != side) continue;
        EXPECT_EQ(byRecord[std::make_pair(row[1], row[2])], row) << "a ranged row is its record's whole row";
        // The view's cells, then the flags last, as vesklog KIND --flags writes them.
        Record cells(row.begin() + 5, row.end());
        cells.push_back(row[4]);
        exported.push_back(std::move(cells));
      }
      if (selected.exitCode != 0) {
        EXPECT_THAT(exported, ::testing::IsEmpty()) << "a file that cannot be loaded has no rows";
        continue;
      }
      EXPECT_EQ(exported, kindRows.rows) << side;
      inRange += exported.size();
    }
    // The planted station's offline files cannot be loaded: no rows in or out of the range.
    if (view.kind == ViewKind::Offline) {
      EXPECT_THAT(whole.rows, ::testing::IsEmpty());
      continue;
    }
    EXPECT_GT(inRange, 0u);
    EXPECT_LT(inRange, whole.rows.size());
  }
}

TEST_F(ExportDateRange, TimelineHoldsTheRangesEventsAndTheRestIsWhole) {
  const Parsed whole = File(false, "timeline.csv"), ranged = File(true, "timeline.csv");
  EXPECT_GT(ranged.rows.size(), 0u);
  EXPECT_LT(ranged.rows.size(), whole.rows.size());
  const std::size_t time = 5;  // source, side, record, offset, flags, time, ...
  ASSERT_EQ(whole.header[time], "time");
  for (const Record& row : ranged.rows) {
    EXPECT_THAT(whole.rows, ::testing::Contains(row));
    EXPECT_GE(row[time], "2025-02-01 00:00:00");
    EXPECT_LE(row[time], std::string(kTo));
  }
  for (const std::string name : {"config.csv", "total.csv", "info.csv", "findings.csv"}) {
    EXPECT_EQ(ReadWhole(Out(true) / name), ReadWhole(Out(false) / name)) << name;
  }
  EXPECT_GE(File(true, "findings.csv").rows.size(), 14u);  // the planted findings, the ones outside the range too
}

TEST_F(ExportDateRange, BadDatesAreUsageErrorsAsForVesklogKind) {
  const std::string fleet = Quoted(scratch_->path() / "fleet");
  for (const std::string range : {"--from 2025-02-30", "--to 2025-13-01", "--from 2025-09-01 --to 2025-08-01"}) {
    const auto run = RunVesklog("export " + fleet + " --out " + Quoted(scratch_->path() / "bad") + " " + range,
                                scratch_->path());
    EXPECT_EQ(run.exitCode, 2) << range;
    EXPECT_THAT(run.err, ::testing::HasSubstr("(see vesklog --help)")) << run.err;
    EXPECT_FALSE(fs::exists(scratch_->path() / "bad")) << range;
  }
}

}  // namespace
}  // namespace vesk::export_testing
