// The committed samples under samples/ are what the generator makes from its committed seed, and
// they hold together the way a real station's files do.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "fuzz_seeds.h"
#include "load_log_file.h"
#include "temp_folder.h"
#include "station.h"
#include "view_kinds.h"

namespace vesk {
namespace {

using samplegen::GenerateStation;
using samplegen::StationOptions;

// A file that cannot be opened reads as no bytes, so a missing sample shows up below as a mismatch
// with 0 bytes committed instead of an exception. Binary mode keeps line-end bytes as they are on
// every platform.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "1234.56" -> 123456; the decoders write every scaled value with exactly two decimals.
std::uint64_t Hundredths(std::string_view text) {
  // Dropping the point and reading the digits as one integer keeps sums exact, where doubles would
  // drift. It rests on the two decimals: "12.50" gives 1250, but "12.5" would give 125. Any other
  // character, a sign or a blank, would be counted in as if it were a digit.
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c != '.') value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// For plain integers such as sequence numbers. std::stoull throws on text without leading digits,
// an empty cell for example, and that fails the running test.
std::uint64_t Number(std::string_view text) { return std::stoull(std::string(text)); }

// Finds the column by its title, so the tests do not depend on the order of the columns. A missing
// title is reported and column 0 is returned, which keeps the caller's cell access in range while
// the test already counts as failed.
std::size_t Column(const ViewDescriptor& view, std::string_view title) {
  for (std::size_t i = 0; i < view.columnTitles.size(); ++i) {
    if (view.columnTitles[i] == title) return i;
  }
  ADD_FAILURE() << "no column " << title;
  return 0;
}

DecodeResult DecodeSample(ViewKind kind, std::string_view side) {
  const auto& view = Describe(kind);
  const LoadResult loaded = LoadLogFileFrom(VESK_SAMPLES_DIR, view.prefix, side);
  // EXPECT and not ASSERT: the fatal macros return without a value, so they do not compile in a
  // function that returns a result.
  EXPECT_TRUE(loaded.ok()) << loaded.path << ": " << loaded.reason;
  return DecodeView(view, loaded.data(), nullptr);
}

// Field name -> value text of a one-record view.
std::map<std::string, std::string, std::less<>> FieldValues(ViewKind kind, std::string_view side) {
  const DecodeResult decoded = DecodeSample(kind, side);
  // The name and the value are the last two columns, whatever stands before them: with 4 columns
  // the name is column 2 and the value column 3. The subtraction is unsigned, so the view must
  // have at least two columns.
  const std::size_t nameColumn = decoded.rows.columnCount() - 2;
  std::map<std::string, std::string, std::less<>> values;
  for (std::size_t row = 0; row < decoded.rows.rowCount(); ++row) {
    // emplace keeps the first value if a name comes twice.
    values.emplace(decoded.rows.cell(row, nameColumn), decoded.rows.cell(row, nameColumn + 1));
  }
  return values;
}

TEST(CommittedSamples, RegenerateByteForByteFromTheCommittedSeed) {
  const auto files = GenerateStation(StationOptions{});
  // Seven views times two sides. The count is checked first because the loop below would pass
  // happily over a shorter list.
  ASSERT_EQ(files.size(), 14u);
  for (const auto& file : files) {
    const auto committed = ReadAll(std::filesystem::path(VESK_SAMPLES_DIR) / file.name);
    // The vectors are compared inside EXPECT_TRUE so that a mismatch prints the two sizes and the
    // command to run, not a dump of the bytes.
    EXPECT_TRUE(committed == file.bytes)
        << file.name << " differs from what the generator makes (" << committed.size() << " bytes committed, "
        << file.bytes.size() << " generated): rerun vesk_samplegen --out samples and review the change";
  }
}

// The fuzzers' seeds come from the generator too: each committed seed is what it makes, and the
// corpus holds nothing else.
TEST(CommittedFuzzSeeds, AreExactlyWhatTheGeneratorMakes) {
  const std::filesystem::path corpus = std::filesystem::path(VESK_SOURCE_DIR) / "fuzz" / "corpus";
  std::set<std::string, std::less<>> made;
  for (const auto& seed : samplegen::FuzzSeeds()) {
    // insert().second is false when the name was already in the set. Two seeds with one name would
    // share one file, and one of them would be lost.
    EXPECT_TRUE(made.insert(seed.name).second) << seed.name << " is made twice";
    EXPECT_TRUE(ReadAll(corpus / seed.name) == seed.bytes)
        << seed.name << " differs from what the generator makes: rerun vesk_samplegen --fuzz-seeds --out fuzz/corpus "
        << "and review the change";
  }
  // The loop above finds missing and changed seeds; this one goes the other way and finds files
  // left in the corpus that no seed accounts for. It relies on the set being complete by now.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    // The path is taken relative to the corpus and written with forward slashes, so a file in a
    // subfolder compares as "folder/name" on Windows too.
    EXPECT_TRUE(made.contains(entry.path().lexically_relative(corpus).generic_string()))
        << entry.path() << " is not made by the generator";
  }
}

// The first flagged row of a decode, for a failure message: "" when no row has flags.
std::string FirstFlags(const RowTable& rows) {
  if (rows.flaggedRows().empty()) return {};
  const FlaggedRow& first = rows.flaggedRows().front();
  // Callers compare the result with "", so a failure prints which row is flagged and why, for
  // example "row 3: cut".
  return "row " + std::to_string(first.row) + ": " + rows.flagsText(first.row);
}

TEST(CommittedSamples, EveryFileDecodesWholeWithoutNoticeFlagsOrReplacementCharacters) {
  for (const auto& view : AllViews()) {
    for (const std::string_view side : {"A", "B"}) {
      const LoadResult loaded = LoadLogFileFrom(VESK_SAMPLES_DIR, view.prefix, side);
      ASSERT_TRUE(loaded.ok()) << loaded.path;
      // A remainder would mean a cut last record.
      EXPECT_EQ(loaded.bytes.size() % view.recordSize(), 0u) << loaded.path;
      const DecodeResult decoded = DecodeView(view, loaded.data(), nullptr);
      EXPECT_EQ(decoded.notice, "") << loaded.path;
      EXPECT_EQ(FirstFlags(decoded.rows), "") << loaded.path;
      // An empty file would pass the checks above, as 0 is a multiple of any record size and no
      // row can be flagged.
      EXPECT_GT(decoded.rows.rowCount(), 0u) << loaded.path;
      for (std::size_t row = 0; row < decoded.rows.rowCount(); ++row) {
        for (std::size_t column = 0; column < decoded.rows.columnCount(); ++column) {
          // These three bytes are U+FFFD in UTF-8, the character that stands in for input that
          // could not be converted.
          EXPECT_EQ(decoded.rows.cell(row, column).find("\xEF\xBF\xBD"), std::string_view::npos)
              << loaded.path << " row " << row << " column " << column;
        }
      }
    }
  }
}

// One delivery of either transaction file, for checking the totals across both.
struct Delivery {
  std::string start;
  // All but genSeq are in hundredths, as Hundredths() gives them; genSeq is the plain sequence
  // number.
  std::uint64_t volume, amount, price, totalVolume, totalAmount, genSeq;
  std::string deliveryMode;
};

std::vector<Delivery> Deliveries(ViewKind kind, std::string_view side) {
  const auto& view = Describe(kind);
  const DecodeResult decoded = DecodeSample(kind, side);
  std::vector<Delivery> out;
  for (std::size_t row = 0; row < decoded.rows.rowCount(); ++row) {
    auto cell = [&](std::string_view title) { return decoded.rows.cell(row, Column(view, title)); };
    // The values are matched to the fields of Delivery by position. Six neighbours have the same
    // type, so a swapped pair would still compile and only show as wrong totals.
    out.push_back({std::string(cell("START_DATETIME")), Hundredths(cell("TR_VOLUME")), Hundredths(cell("TR_AMOUNT")),
                   Hundredths(cell("TR_UNIT_PRICE")), Hundredths(cell("TOT_VOLUME")), Hundredths(cell("TOT_AMOUNT")),
                   Number(cell("TR_GEN_SEQUENCE_NUMBER")), std::string(cell("TR_DELIVERY_MODE"))});
  }
  return out;
}

std::uint64_t SumVolume(const std::vector<Delivery>& ds) {
  std::uint64_t sum = 0;
  for (const auto& d : ds) sum += d.volume;
  return sum;
}

// The parameter is the side, "A" or "B"; each TEST_P of this suite runs once for either.
class SampleSide : public testing::TestWithParam<const char*> {};

TEST_P(SampleSide, RunningTotalsAddUpAcrossBothTransactionFilesToTheTotalizer) {
  const auto online = Deliveries(ViewKind::Transactions, GetParam());
  const auto offline = Deliveries(ViewKind::Offline, GetParam());
  ASSERT_FALSE(online.empty());
  ASSERT_FALSE(offline.empty());
  std::vector<Delivery> all = online;
  all.insert(all.end(), offline.begin(), offline.end());
  // Both files draw on one totalizer and one sequence, so the chain holds only after they are
  // merged by time. Comparing the texts gives time order because the year comes first and the
  // width is fixed. Deliveries with equal start times could come out in either order, so the start
  // times must differ.
  std::sort(all.begin(), all.end(), [](const Delivery& a, const Delivery& b) { return a.start < b.start; });

  for (std::size_t i = 1; i < all.size(); ++i) {
    // The total is the state after the delivery: 100.00 followed by a delivery of 25.50 must give
    // 125.50, here 12550 == 10000 + 2550.
    EXPECT_EQ(all[i].totalVolume, all[i - 1].totalVolume + all[i].volume) << "delivery " << i;
    EXPECT_EQ(all[i].totalAmount, all[i - 1].totalAmount + all[i].amount) << "delivery " << i;
    // The sequence runs from 1 to 9999 and starts again without a 0: after 41 comes 41 % 9999 + 1
    // = 42, after 9999 comes 0 + 1 = 1.
    EXPECT_EQ(all[i].genSeq, all[i - 1].genSeq % 9999 + 1) << "delivery " << i;
  }

  const auto totals = FieldValues(ViewKind::Totalizer, GetParam());
  EXPECT_EQ(Hundredths(totals.at("TOT_VOLUME")), all.back().totalVolume);
  EXPECT_EQ(Hundredths(totals.at("TOT_AMOUNT")), all.back().totalAmount);
  EXPECT_EQ(Hundredths(totals.at("TOT_VOLUME")),
            Hundredths(totals.at("TOT_ONLINE_VOLUME")) + Hundredths(totals.at("TOT_OFFLINE_VOLUME")));
  EXPECT_EQ(Number(totals.at("TOT_LAST_TRANSACTION_NB")), all.back().genSeq);
  // What the totalizer held before the first delivery of the files, counted two ways.
  const std::uint64_t startBefore = all.front().totalVolume - all.front().volume;
  // With 300.00 online of which 100.00 is in the file, and 80.00 offline of which 30.00 is in the
  // file, 200.00 + 50.00 = 250.00 came before. The first delivery's total less its own volume must
  // say the same.
  EXPECT_EQ(Hundredths(totals.at("TOT_ONLINE_VOLUME")) - SumVolume(online) +
                Hundredths(totals.at("TOT_OFFLINE_VOLUME")) - SumVolume(offline),
            startBefore);
}

TEST_P(SampleSide, AmountsArePriceTimesVolumeExceptAmountPresets) {
  for (const auto kind : {ViewKind::Transactions, ViewKind::Offline}) {
    for (const auto& d : Deliveries(kind, GetParam())) {
      // Prices are in hundredths, so the range is 7.00 to 8.60.
      EXPECT_GE(d.price, 700u);
      EXPECT_LE(d.price, 860u);
      // Hundredths times hundredths gives ten-thousandths; adding 50 before dividing by 100 rounds
      // half up. 10.05 at 7.35 is 1005 * 735 = 738675, which becomes 7387, or 73.87.
      const std::uint64_t fromVolume = (d.volume * d.price + 50) / 100;
      // In this mode the amount is the given value and the volume follows from it, so the rounding
      // is checked the other way round. 100.00 at 7.35 gives (1000000 + 367) / 735 = 1361, or
      // 13.61; multiplying back would give 100.03 and not the amount in the record.
      if (d.deliveryMode == "A") {
        EXPECT_EQ((d.amount * 100 + d.price / 2) / d.price, d.volume) << d.start;
      } else {
        EXPECT_EQ(d.amount, fromVolume) << d.start;
      }
    }
  }
}

TEST_P(SampleSide, HistoriesRunForwardInTimeOverAboutAYear) {
  for (const auto kind : {ViewKind::Transactions, ViewKind::Offline, ViewKind::Faults, ViewKind::Debug}) {
    const auto& view = Describe(kind);
    const DecodeResult decoded = DecodeSample(kind, GetParam());
    // history() and dateKey are dereferenced unchecked, so the list above may hold only views that
    // have a history with a date key.
    const std::size_t key = Column(view, view.history()->dateKey->name);
    std::string previous;
    for (std::size_t row = 0; row < decoded.rows.rowCount(); ++row) {
      const std::string when(decoded.rows.cell(row, key));
      EXPECT_EQ(when.size(), 19u) << view.cliName << " row " << row;
      // Strictly later: two rows with the same time fail as well. The first row passes because any
      // text is greater than the empty string.
      EXPECT_GT(when, previous) << view.cliName << " row " << row;
      previous = when;
    }
    EXPECT_EQ(std::string(decoded.rows.cell(0, key)).substr(0, 4), "2025") << view.cliName;
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, SampleSide, testing::Values("A", "B"));

TEST(CommittedSamples, DebugTextsHoldChineseAndAscii) {
  const auto& view = Describe(ViewKind::Debug);
  const DecodeResult decoded = DecodeSample(ViewKind::Debug, "A");
  // Each flag stays set once some row has shown its case, so the three texts may stand in any
  // rows.
  bool chinese = false, ascii = false, fullField = false;
  for (std::size_t row = 0; row < decoded.rows.rowCount(); ++row) {
    const auto text = decoded.rows.cell(row, Column(view, "TEXT"));
    chinese = chinese || text.find("加油") != std::string_view::npos || text.find("通讯超时") != std::string_view::npos;
    ascii = ascii || text.starts_with("CAN bus error");
    fullField = fullField || text.size() == 60;
  }
  EXPECT_TRUE(chinese);
  EXPECT_TRUE(ascii);
  EXPECT_TRUE(fullField) << "no 60-byte text without a terminating zero";
}

TEST(GeneratedSamples, MaxSizeFillsEveryHistoryToTheLargestAcceptedSize) {
  StationOptions options;
  options.maxSize = true;
  const auto files = GenerateStation(options);
  std::map<std::string, std::size_t> sizes;
  for (const auto& file : files) sizes[file.name] = file.bytes.size();
  for (const char* name : {"trans_record_A.bin", "standalone_trans_B.bin", "err_record_A.bin", "debug_B.bin"}) {
    // One file of each history kind, taken from both sides. at() throws for a name the generator
    // did not make, where operator[] would quietly give 0.
    EXPECT_EQ(sizes.at(name), kMaxLogFileSize) << name;
  }
  // The configuration and the totalizer are not histories, so maxSize leaves their sizes alone.
  EXPECT_EQ(sizes.at("config_A.bin"), 139u);
  EXPECT_EQ(sizes.at("total_B.bin"), 66u);

  // 16,131 whole transactions and the first 61 bytes of one more, shown as a last row with a notice.
  const auto& trans = *std::find_if(files.begin(), files.end(), [](const auto& f) { return f.name == "trans_record_A.bin"; });
  const DecodeResult decoded = DecodeView(Describe(ViewKind::Transactions), ByteSpan(trans.bytes), nullptr);
  EXPECT_EQ(decoded.rows.rowCount(), 16132u);
  EXPECT_NE(decoded.notice, "");

  // The cut last record is the only damage the generator does: every other row of every file is
  // clean, and that one says "cut" and nothing else.
  for (const auto& file : files) {
    const ViewDescriptor* view = nullptr;
    for (const auto& candidate : AllViews()) {
      // The prefix starts with two characters that the generated names lack; without dropping them
      // no file would find its view. The loop does not stop at a match, so no name may start with
      // the prefixes of two views.
      if (file.name.starts_with(candidate.prefix.substr(2))) view = &candidate;
    }
    ASSERT_NE(view, nullptr) << file.name;
    const RowTable rows = DecodeView(*view, ByteSpan(file.bytes), nullptr).rows;
    // Only a view with a row per record, on a file whose size leaves a remainder, can show a cut
    // last row. The transactions do: 16,131 * 130 + 61 = 2,097,091 bytes. All others must have no
    // flags.
    if (!view->rowPerRecord() || file.bytes.size() % view->recordSize() == 0) {
      EXPECT_EQ(FirstFlags(rows), "") << file.name;
      continue;
    }
    // Fatal, because the next line reads the first flagged row.
    ASSERT_EQ(rows.flaggedRows().size(), 1u) << file.name << ", first " << FirstFlags(rows);
    EXPECT_EQ(rows.flaggedRows()[0].row, rows.rowCount() - 1) << file.name;
    EXPECT_EQ(rows.flagsText(rows.rowCount() - 1), "cut") << file.name;
  }
}

TEST(GeneratedSamples, SameSeedSameBytesOtherSeedOtherBytes) {
  StationOptions a;
  a.seed = 7;
  a.records = 40;
  // Copied after records is set, so the two runs differ in nothing but the seed.
  StationOptions b = a;
  b.seed = 8;
  const auto first = GenerateStation(a), again = GenerateStation(a), other = GenerateStation(b);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].bytes, again[i].bytes) << first[i].name;
  }
  EXPECT_NE(first[1].bytes, other[1].bytes);
  // 40 records of 130 bytes: the file compared above is a history, and records sets its length.
  EXPECT_EQ(first[1].bytes.size(), 40u * 130u);
}

// A fleet folder: station-0001 ... with files that are each whole records or the largest accepted
// size, some stations missing files, and the same tree from the same seed.
TEST(GeneratedSamples, FleetIsReproducibleAndEveryFileHasAValidShape) {
  TempFolder first, second;
  // Seed 13 gives small stations, two of them missing files (76 of 84 files).
  samplegen::WriteFleet(first.path(), 6, 13);
  samplegen::WriteFleet(second.path(), 6, 13);
  samplegen::WriteFleet(second.path(), 6, 13);  // writing over an earlier run changes nothing

  std::size_t files = 0;
  for (std::size_t station = 1; station <= 6; ++station) {
    // Three zeros and one digit: this spelling of the name holds for up to nine stations.
    const std::string name = "station-000" + std::to_string(station);
    ASSERT_TRUE(std::filesystem::is_directory(first.path() / name)) << name;
    for (const auto& view : AllViews()) {
      for (const std::string_view side : {"A", "B"}) {
        const auto a = LogFilePath(first.path() / name, view.prefix, side);
        const auto b = LogFilePath(second.path() / name, view.prefix, side);
        // Which files a station misses must come from the seed too, so a file is either in both
        // trees or in neither; after this, looking at one side is enough to skip it.
        ASSERT_EQ(std::filesystem::exists(a), std::filesystem::exists(b)) << a;
        if (!std::filesystem::exists(a)) continue;
        ++files;
        const auto bytes = ReadAll(a);
        EXPECT_TRUE(bytes == ReadAll(b)) << a;
        // A file at the size limit may end in a cut record; any other must be whole records.
        EXPECT_TRUE(bytes.size() % view.recordSize() == 0 || bytes.size() == kMaxLogFileSize) << a;
      }
    }
  }
  EXPECT_GT(files, 0u);
  EXPECT_LT(files, 6u * 14u) << "the seed was chosen to have stations that miss files";
  // No station beyond the six asked for.
  EXPECT_FALSE(std::filesystem::exists(first.path() / "station-0007"));
}

}  // namespace
}  // namespace vesk
