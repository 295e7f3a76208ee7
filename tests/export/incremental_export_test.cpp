// Exports in dated batches: the manifest each export writes, a later export that decodes only the
// stations changed since it, and the batches put together giving what one export of the whole
// fleet gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "../cli/run_vesklog.h"
#include "export_files_parse.h"
#include "file_digest.h"
#include "fleet_manifest.h"
#include "scratch_folder.h"
#include "station.h"

namespace vesk::export_testing {
namespace {

namespace fs = std::filesystem;
using cli::testing::Quoted;
using cli::testing::ReadWhole;
using cli::testing::RunVesklog;
using cli::testing::WriteWhole;
using fleet::ManifestRow;
using fleet::StationState;

// The files an export writes a station's rows into, each a CSV with source first.
const std::vector<std::string> kStationFiles{"offline.csv", "trans.csv",    "error.csv",    "config.csv", "total.csv",
                                             "info.csv",    "debug.csv",    "problems.csv", "findings.csv",
                                             "timeline.csv"};

#ifndef _WIN32
// What sha256sum prints for the file: its first 64 characters.
std::string Sha256sum(const fs::path& path) {
  // Quoted keeps a path with spaces one shell argument. Neither failure path throws: the text
  // returned when the pipe can't be opened, or the short string from a command that printed too
  // little, simply differs from any 64-character digest, so the caller's comparison fails and
  // shows it.
  const std::string command = "sha256sum " + Quoted(path);
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  char digest[65] = {};
  const std::size_t read = std::fread(digest, 1, 64, pipe);
  pclose(pipe);
  return std::string(digest, read);
}
#endif

// The tests pass the folder that holds the manifest. A reading error is recorded as a failure
// without stopping the test, so callers that go on to use a row first check that there is one.
std::vector<ManifestRow> Manifest(const fs::path& file) {
  const fleet::ManifestReading reading = fleet::ReadManifest(file);
  EXPECT_EQ(reading.error, "");
  return reading.rows;
}

// Each station's state and batch in a manifest (its rows must agree, which reading it checks).
std::map<std::string, std::pair<StationState, std::string>> Stations(const std::vector<ManifestRow>& rows) {
  // The last row of a source wins, which loses nothing because a station's rows share one batch.
  // The map is ordered by source, and the day2 comparison relies on that order when it strings the
  // stations' rows together.
  std::map<std::string, std::pair<StationState, std::string>> stations;
  for (const auto& row : rows) stations[row.source] = {row.state, row.batch};
  return stations;
}

TEST(FileDigest, IsWhatSha256sumPrints) {
  const ScratchFolder scratch("digest");
  // Empty, the standard's short message, and a file past the megabyte the file is read by.
  std::string large(3 << 19, '\0');
  // The bytes vary instead of staying zero: byte 1 is 7919 >> 5 = 247, and byte 2 is 15838 >> 5 =
  // 494, cut to 238. At 3 << 19 = 1572864 bytes, the file takes one full megabyte read and a
  // second of half that.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7919) >> 5);
  const struct {
    std::string name, bytes, known;
  } cases[] = {
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"large", large, ""},
  };
  // Each case is hashed from the file and from memory, so reading in pieces must give the same
  // digest as hashing the bytes at once. An empty `known` means there is no constant to compare
  // with.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = scratch.path() / c.name;
    WriteWhole(file, c.bytes);
    std::string error;
    const std::string fromFile = fleet::Sha256OfFile(file, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(fromFile, fleet::Sha256Hex(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()));
    if (!c.known.empty()) {
      EXPECT_EQ(fromFile, c.known);
    }
#ifndef _WIN32
    EXPECT_EQ(fromFile, Sha256sum(file));
#endif
  }
  // A fresh string, so that it can only be non-empty below if the failed read filled it. Failure
  // shows in both ways, an empty digest and an error text.
  std::string error;
  EXPECT_EQ(fleet::Sha256OfFile(scratch.path() / "missing", error), "");
  EXPECT_NE(error, "");
}

TEST(FleetManifest, ReadsBackWhatItWritesAndRefusesAnyOtherLine) {
  const std::string digest(64, 'a');
  // The first source holds a comma, quotes and a line break, so it survives only if cells are
  // quoted on writing and unquoted on reading. The other rows cover a file without size, time or
  // digest, a removed station without a file, and a row without a batch.
  const std::vector<ManifestRow> rows{
      {"depot 7, \"east\"\nannex", "trans_record_A.bin", "1300", "2026-12-18T09:30:00.000000000Z", digest, "day-1",
       StationState::Unchanged},
      {"depot 7, \"east\"\nannex", "config_B.bin", "", "", "", "day-1", StationState::Unchanged},
      {"gone", "", "", "", "", "day.2", StationState::Removed},
      {"unlisted", "", "", "", "", "", StationState::Changed},
  };
  const fleet::ManifestReading back = fleet::ParseManifest(fleet::ManifestText(rows));
  EXPECT_EQ(back.error, "");
  EXPECT_EQ(back.rows, rows);

  const std::string header = "source,file,size,modified,sha256,batch,state\n";
  // One complete valid line with its line break. The bad texts are built from it or differ from it
  // in one respect, so the expected error can be traced to that respect.
  const std::string good = "s,trans_record_A.bin,130,2026-12-18T09:30:00.000000000Z," + digest + ",b,new\n";
  const struct {
    std::string text;
    std::string_view errorHas;
  } bad[] = {
      {"", "not a manifest"},
      {"source,side,record,offset,flags\n", "not a manifest"},
      {"\xEF\xBB\xBF" + header, "not a manifest"},
      {header + good.substr(0, good.size() - 1), "line 2: the last line has no line break"},
      {header + "s,trans_record_A.bin,130\n", "line 2: 3 cells"},
      {header + good + "s,trans_record_A.bin,130,x,,b,new,extra\n", "line 3: 8 cells"},
      {header + "s,trans_record_A.bin,13O,2026-12-18T09:30:00.000000000Z,,b,new\n", "size \"13O\""},
      {header + "s,trans_record_A.bin,130,2026-12-18 09:30:00,,b,new\n", "modified"},
      {header + "s,trans_record_A.bin,130,,,b,new\n", "both"},
      {header + "s,trans_record_A.bin,130,2026-12-18T09:30:00.000000000Z," + std::string(64, 'A') + ",b,new\n",
       "sha256"},
      {header + "s,notes.txt,,,,b,new\n", "\"notes.txt\" is no log file's name"},
      {header + "s,trans_record_A.bin,,,,b,kept\n", "state \"kept\""},
      {header + "s,trans_record_A.bin,,,,../b,new\n", "no batch name"},
      {header + ",trans_record_A.bin,,,,b,new\n", "source is empty"},
      {header + "s,trans_record_A.bin,,,,b,removed\n", "a removed station's row names a file"},
      {header + good + good, "line 3: station \"s\" lists trans_record_A.bin twice"},
      {header + good + "s,config_A.bin,,,,c,new\n", "line 3: station \"s\" has rows of two batches"},
      {header + "s,\"trans_record_A.bin\"x,,,,b,new\n", "text after a quoted cell"},
      {header + "s,\"trans_record_A.bin,,,,b,new\n", "not closed"},
  };
  // Errors are matched by a fragment. The rows must be empty even where a good line came before
  // the bad one, so a caller never works from half a manifest.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    const fleet::ManifestReading reading = fleet::ParseManifest(c.text);
    EXPECT_NE(reading.error.find(c.errorHas), std::string::npos) << reading.error;
    EXPECT_TRUE(reading.rows.empty());
  }
}

class IncrementalExport : public ::testing::Test {
 protected:
  // Five small stations; each test changes them as it needs.
  void SetUp() override {
    for (std::uint64_t s = 1; s <= 5; ++s) AddStation(s);
  }
  // Seed and record count both depend on s: station 1 has 27 records, station 5 has 55 and station
  // 6 has 62. Stations therefore differ in length as well as content.
  void AddStation(std::uint64_t s) {
    samplegen::StationOptions options;
    options.seed = 40 + s;
    options.records = 20 + 7 * s;
    samplegen::WriteFiles(Station(s), samplegen::GenerateStation(options));
  }
  // The number is appended to a fixed zero, so names sort in numeric order only for s from 1 to 9.
  // Source gives the same name as it appears in the manifest and in the first column of the rows.
  fs::path Station(std::uint64_t s) const { return fleet_ / ("station-0" + std::to_string(s)); }
  std::string Source(std::uint64_t s) const { return "station-0" + std::to_string(s); }
  cli::testing::RunResult Export(const std::string& options) const {
    return RunVesklog("export " + Quoted(fleet_) + " --out " + Quoted(out_) + " --jobs 2 " + options, scratch_.path());
  }
  fs::path Batch(const std::string& name) const { return out_ / ("batch=" + name); }

  // Must stay declared before fleet_ and out_, whose initializers call scratch_.path(); members
  // are initialized in declaration order.
  const ScratchFolder scratch_{"incremental"};
  const fs::path fleet_ = scratch_.path() / "fleet";
  const fs::path out_ = scratch_.path() / "fleet-out";
};

TEST_F(IncrementalExport, DecodesOnlyChangedStationsAndTheBatchesTogetherAreTheWholeFleetsExport) {
  const auto day1 = Export("--batch day1");
  ASSERT_EQ(day1.exitCode, 0) << day1.err;
  EXPECT_NE(day1.err.find("batch day1: 5 new, 0 changed, 0 unchanged, 0 removed"), std::string::npos) << day1.err;
  // Read now, because the day2 export puts its own manifest in the same place, and the first one
  // is still needed to compare digests and times.
  const std::vector<ManifestRow> first = Manifest(out_);
  EXPECT_EQ(ReadWhole(out_ / "manifest.csv"), ReadWhole(Batch("day1") / "manifest.csv"));
  // Fourteen rows for each of the five stations, 70 in all, one row per log file.
  ASSERT_EQ(first.size(), 5u * 14u);
  for (const ManifestRow& row : first) {
    SCOPED_TRACE(row.source + "/" + row.file);
    const fs::path file = fleet_ / row.source / row.file;
    EXPECT_EQ(row.batch, "day1");
    EXPECT_EQ(row.state, StationState::New);
    EXPECT_EQ(row.size, std::to_string(fs::file_size(file)));
#ifndef _WIN32
    EXPECT_EQ(row.sha256, Sha256sum(file));  // hashed from the bytes the export decoded
#endif
  }

  // Moves the time a full hour on, so the change shows however coarse the file system's clock is.
  const auto later = [](const fs::path& file) { fs::last_write_time(file, fs::last_write_time(file) + std::chrono::hours(1)); };
  // 2: a file cut short (another size). 3: touched, its bytes as they were. 4: gone. 5: a byte
  // altered in place, the size kept, the time later. 6: new.
  const fs::path cut = Station(2) / "trans_record_A.bin";
  // Keeps 5 * 130 + 40 = 690 bytes, so the end falls 40 bytes past a multiple of 130. This is the
  // problem that makes the day2 export exit with 1.
  WriteWhole(cut, ReadWhole(cut).substr(0, 5 * 130 + 40));
  later(Station(3) / "err_record_B.bin");
  later(Station(3) / "config_A.bin");
  fs::remove_all(Station(4));
  const fs::path altered = Station(5) / "debug_B.bin";
  std::string bytes = ReadWhole(altered);
  // Flipping the lowest bit always changes the byte and never the length, so the size alone can't
  // reveal this change.
  bytes[3] = static_cast<char>(bytes[3] ^ 0x01);
  WriteWhole(altered, bytes);
  later(altered);
  AddStation(6);

  const auto day2 = Export("--since-manifest " + Quoted(out_) + " --batch day2");
  EXPECT_EQ(day2.exitCode, 1) << "station 2's cut file is a problem: " << day2.err;
  EXPECT_NE(day2.err.find("batch day2: 1 new, 2 changed, 2 unchanged, 1 removed"), std::string::npos) << day2.err;
  const std::vector<ManifestRow> second = Manifest(out_);
  // An unchanged station keeps the batch that holds its rows, day1, while a removed one carries
  // the batch that noticed it was gone, day2.
  const std::map<std::string, std::pair<StationState, std::string>> expected{
      {Source(1), {StationState::Unchanged, "day1"}}, {Source(2), {StationState::Changed, "day2"}},
      {Source(3), {StationState::Unchanged, "day1"}}, {Source(4), {StationState::Removed, "day2"}},
      {Source(5), {StationState::Changed, "day2"}},   {Source(6), {StationState::New, "day2"}}};
  EXPECT_EQ(Stations(second), expected);
  // The touched station keeps its digests with its new times, so the next export need not hash it.
  for (const ManifestRow& row : second) {
    if (row.source != Source(3)) continue;
    const auto before = std::find_if(first.begin(), first.end(),
                                     [&](const ManifestRow& old) { return old.source == row.source && old.file == row.file; });
    // Fatal, because the next lines dereference the iterator.
    ASSERT_NE(before, first.end());
    EXPECT_EQ(row.sha256, before->sha256);
    // Compares two booleans: the time must be equal for the station's untouched files and must
    // differ for exactly the two that were touched.
    EXPECT_EQ(row.modified == before->modified, row.file != "err_record_B.bin" && row.file != "config_A.bin") << row.file;
  }
  // Only the changed and new stations were decoded into the batch.
  std::set<std::string> decoded;
  for (const std::string& name : kStationFiles) {
    const Parsed rows = ParseCsv(ReadWhole(Batch("day2") / name));
    ASSERT_EQ(rows.error, "") << name;
    for (const Record& row : rows.rows) decoded.insert(row.front());
  }
  // Stations 1 and 3 must be absent although station 3 has newer file times, and station 4 leaves
  // no rows behind.
  EXPECT_EQ(decoded, (std::set<std::string>{Source(2), Source(5), Source(6)}));

  // Each station's rows from its current batch are, file by file, the rows of one export of the
  // fleet as it is now.
  const fs::path whole = scratch_.path() / "whole";
  // Exits with 1 like day2, since station 2's cut file is still in the fleet.
  const auto once = RunVesklog("export " + Quoted(fleet_) + " --out " + Quoted(whole), scratch_.path());
  ASSERT_EQ(once.exitCode, 1) << once.err;
  for (const std::string& name : kStationFiles) {
    SCOPED_TRACE(name);
    std::map<std::string, Parsed> batches;
    for (const std::string batch : {"day1", "day2"}) batches[batch] = ParseCsv(ReadWhole(Batch(batch) / name));
    std::vector<Record> together;
    for (const auto& [source, station] : Stations(second)) {
      if (station.first == StationState::Removed) continue;
      // Takes a station's rows only from the batch the manifest names. Station 2 has rows in both
      // batches, for example: those in day1 come from before the cut and are passed over, and
      // those in day2 are used.
      for (const Record& row : batches[station.second].rows) {
        if (row.front() == source) together.push_back(row);
      }
    }
    const Parsed expectedRows = ParseCsv(ReadWhole(whole / name));
    EXPECT_EQ(batches["day2"].header, expectedRows.header);
    // Compared as a boolean so that a mismatch prints two counts instead of every row. Order
    // matters too: stations by source, and rows within a station as exported.
    EXPECT_TRUE(together == expectedRows.rows) << together.size() << " rows from the batches, "
                                               << expectedRows.rows.size() << " in one export";
    // Two empty lists would compare equal, so the deliveries at least must have rows.
    EXPECT_FALSE(together.empty() && name == "trans.csv");
  }

  // Nothing changed since: an empty batch, every station unchanged, the removed one no longer listed.
  const auto day3 = Export("--since-manifest " + Quoted(Batch("day2") / "manifest.csv") + " --batch day3");
  // Exits with 0 although station 2's file is still cut: an unchanged station isn't decoded again,
  // so its problem isn't raised again.
  EXPECT_EQ(day3.exitCode, 0) << day3.err;
  EXPECT_NE(day3.err.find("batch day3: 0 new, 0 changed, 5 unchanged, 0 removed"), std::string::npos) << day3.err;
  for (const std::string& name : kStationFiles) {
    const Parsed rows = ParseCsv(ReadWhole(Batch("day3") / name));
    EXPECT_EQ(rows.error, "");
    EXPECT_TRUE(rows.rows.empty()) << name;
  }
  const std::vector<ManifestRow> third = Manifest(Batch("day3"));
  // The removed station had a single row without a file. Second is 5 * 14 + 1 = 71 rows, and third
  // is 70.
  EXPECT_EQ(third.size(), second.size() - 1);
  for (const ManifestRow& row : third) EXPECT_EQ(row.state, StationState::Unchanged) << row.source;
}

TEST_F(IncrementalExport, APreviousManifestThatCannotServeIsAUsageErrorAndNothingIsWritten) {
  const fs::path plain = scratch_.path() / "plain";
  // Writes a valid manifest whose rows name no batch, for the case that must be refused as an
  // export not in batches.
  ASSERT_EQ(RunVesklog("export " + Quoted(fleet_) + " --out " + Quoted(plain), scratch_.path()).exitCode, 0);
  ASSERT_EQ(Export("--batch day1").exitCode, 0);
  const fs::path dir = scratch_.path();
  WriteWhole(dir / "bad-line.csv", "source,file,size,modified,sha256,batch,state\ns,trans_record_A.bin,1,,,day1,new\n");
  // Parses without error but points to a batch day0 that was never exported, so it can only be
  // refused by looking for the batch itself.
  WriteWhole(dir / "other-batch.csv", "source,file,size,modified,sha256,batch,state\ns,,,,,day0,changed\n");
  const struct {
    std::string options;
    std::string_view errorHas;
  } cases[] = {
      {"--since-manifest " + Quoted(dir / "missing.csv"), "missing.csv: cannot be read"},
      {"--since-manifest " + Quoted(fleet_), "manifest.csv: cannot be read"},  // a folder without one
      {"--since-manifest " + Quoted(Batch("day1") / "trans.csv"), "not a manifest"},
      {"--since-manifest " + Quoted(dir / "bad-line.csv"), "line 2: size and modified must both be given"},
      {"--since-manifest " + Quoted(plain), "an export not in batches"},
      {"--since-manifest " + Quoted(dir / "other-batch.csv"), "batch day0 it names is not in"},
      {"--since-manifest " + Quoted(out_) + " --format jsonl", "batch day1 it names is not in"},
      {"--since-manifest " + Quoted(out_) + " --batch day1", "exists already"},
      {"--batch ../up", "a batch's name is"},
      {"--batch .hidden", "a batch's name is"},
      {"--batch day9 --from 2025-01-01", "--from and --to go with a plain export only"},
      // A plain export would replace the fleet's manifest with one that names no batch.
      {"", "holds a fleet's batches"},
  };
  // Taken after day1 and before the cases, which all run against the same out_. If any of them
  // wrote something, the checks after the loop would show it.
  const std::string manifestBefore = ReadWhole(out_ / "manifest.csv");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const auto run = Export(c.options);
    // Status 2 is for a command that can't be run as given, distinct from 1, which an export
    // returns when it ran but found problems.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.errorHas), std::string::npos) << run.err;
  }
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(out_)) entries.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted before they are compared
  // with the list.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"batch=day1", "fleet.sql", "manifest.csv"}));
  EXPECT_EQ(ReadWhole(out_ / "manifest.csv"), manifestBefore);
}

TEST_F(IncrementalExport, BatchAloneIsNamedByTheClockInUtc) {
  // A fixed time pins the whole format: 9 h, 30 min and 5 s past midnight become 093005, without
  // colons, and Z marks UTC.
  EXPECT_EQ(fleet::BatchNameAt(std::chrono::sys_days(std::chrono::year{2026} / 12 / 18) + std::chrono::hours(9) +
                               std::chrono::minutes(30) + std::chrono::seconds(5)),
            "2026-12-18T093005Z");
  const auto run = Export("--batch");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<ManifestRow> rows = Manifest(out_);
  ASSERT_FALSE(rows.empty());
  const std::string now = fleet::BatchNameAt(std::chrono::system_clock::now());
  // The first 11 characters are the date and the T, such as 2026-12-18T. The time of day is left
  // out because the clock has moved on since the export named its batch.
  EXPECT_EQ(rows.front().batch.substr(0, 11), now.substr(0, 11)) << "the day, in UTC";
  EXPECT_TRUE(fs::is_directory(Batch(rows.front().batch)));
}

}  // namespace
}  // namespace vesk::export_testing
