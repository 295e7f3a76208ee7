// vesklog export run on a small generated fleet, checked the way a user of the files would: what
// the files hold, what problems are listed, the exit status, and that the number of jobs changes
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "../cli/run_vesklog.h"
#include "export_files_parse.h"
#include "codepage.h"
#include "fleet_fixture.h"
#include "scratch_folder.h"
#include "check_meanings.h"
#include "load_side.h"
#include "station_checks.h"
#include "timeline_rows.h"
#include "view_kinds.h"

namespace vesk::export_testing {
namespace {

namespace fs = std::filesystem;
using cli::testing::Quoted;
using cli::testing::ReadWhole;
using cli::testing::RunResult;
using cli::testing::RunVesklog;

struct ExportRun {
  fs::path out;
  RunResult result;
  std::string File(std::string_view name) const { return ReadWhole(out / fs::u8path(name)); }
};

// The rows an export must hold for a kind: every file of that kind in the fleet, decoded through the
// view's own decoding, with the source columns in front, in the order source, side, record.
std::vector<Record> ExpectedRows(const fs::path& fleet, const std::vector<std::string>& sources,
                                 const ViewDescriptor& view) {
  std::vector<Record> rows;
  for (const auto& source : sources) {
    for (const std::string_view side : {"A", "B"}) {
      const LoadResult loaded = LoadLogFileFrom(fleet / fs::u8path(source), view.prefix, side);
      if (!loaded.ok()) continue;
      const DecodeResult decoded = DecodeView(view, loaded.data(), nullptr);
      for (std::size_t r = 0; r < decoded.rows.rowCount(); ++r) {
        Record row{source, std::string(side), std::to_string(r), std::to_string(decoded.rows.sourceOffset(r)),
                   std::string(decoded.rows.flagsText(r))};
        for (std::size_t c = 0; c < decoded.rows.columnCount(); ++c) row.emplace_back(decoded.rows.cell(r, c));
        rows.push_back(std::move(row));
      }
    }
  }
  return rows;
}

// The kinds' own columns under names a program reads, whatever the viewer titles them: a
// history's field names, a one-record file's [group,] field, value.
Record ExpectedHeader(const ViewDescriptor& view) {
  Record header{"source", "side", "record", "offset", "flags"};
  if (view.rowPerRecord()) {
    for (const FieldDef& field : view.fields()) header.emplace_back(field.name);
    return header;
  }
  if (!view.fieldTable()->groups.empty()) header.emplace_back("group");
  header.insert(header.end(), {"field", "value"});
  return header;
}

class ExportFleetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder("fleet");
    sources_ = new std::vector<std::string>(WriteTestFleet(Fleet(), true));
    runs_ = new std::map<std::string, ExportRun>();
  }
  static void TearDownTestSuite() {
    delete runs_;
    delete sources_;
    delete scratch_;
  }

  static fs::path Fleet() { return scratch_->path() / "fleet"; }
  static const std::vector<std::string>& Sources() { return *sources_; }

  // Runs the export once per format, job count and further options in this process and keeps the
  // result.
  static const ExportRun& Export(std::string_view format, int jobs, std::string_view options = "") {
    std::string key = std::string(format) + std::to_string(jobs) + std::string(options);
    std::replace(key.begin(), key.end(), ' ', '_');
    if (auto found = runs_->find(key); found != runs_->end()) return found->second;
    ExportRun run;
    run.out = scratch_->path() / ("out-" + key);
    const fs::path streams = scratch_->path() / ("streams-" + key);
    fs::create_directories(streams);
    run.result = RunVesklog("export " + Quoted(Fleet()) + " --out " + Quoted(run.out) + " --format " +
                                std::string(format) + " --jobs " + std::to_string(jobs) + " " + std::string(options),
                            streams);
    return runs_->emplace(key, std::move(run)).first->second;
  }

 private:
  static inline ScratchFolder* scratch_ = nullptr;
  static inline std::vector<std::string>* sources_ = nullptr;
  static inline std::map<std::string, ExportRun>* runs_ = nullptr;
};

TEST_F(ExportFleetTest, EachKindsFileHoldsEveryFilesRowsWithWhereTheyCameFrom) {
  for (const std::string_view format : {"csv", "jsonl"}) {
    const ExportRun& run = Export(format, 2);
    for (const auto& view : AllViews()) {
      SCOPED_TRACE(std::string(view.cliName) + "." + std::string(format));
      const std::string text = run.File(std::string(view.cliName) + "." + std::string(format));
      const Parsed parsed = format == "csv" ? ParseCsv(text) : ParseJsonLines(text);
      ASSERT_EQ(parsed.error, "");
      const auto expected = ExpectedRows(Fleet(), Sources(), view);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(parsed.header, ExpectedHeader(view));
      ASSERT_EQ(parsed.rows.size(), expected.size());
      // Row by row, so a failure names the first row that differs rather than dumping the file.
      for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(parsed.rows[i], expected[i]) << "row " << i;
    }
  }
}

TEST_F(ExportFleetTest, JsonLinesGiveRecordAndOffsetAsNumbers) {
  const std::string text = Export("jsonl", 2).File("trans.jsonl");
  const auto firstLine = nlohmann::json::parse(text.substr(0, text.find('\n')));
  EXPECT_TRUE(firstLine.at("record").is_number_unsigned());
  EXPECT_TRUE(firstLine.at("offset").is_number_unsigned());
  EXPECT_TRUE(firstLine.at("TR_AMOUNT").is_string());
}

// station-01's loop leads back to the fleet and link-to-01 to station-01, both entered already.
TEST_F(ExportFleetTest, LinksToFoldersWalkedAlreadyAddNothing) {
  const Parsed parsed = ParseCsv(Export("csv", 2).File("config.csv"));
  ASSERT_EQ(parsed.error, "");
  for (const auto& row : parsed.rows) {
    EXPECT_NE(row[0], "link-to-01");
    EXPECT_FALSE(row[0].starts_with("station-01/")) << row[0];
  }
}

// Problems in the fleet's order (source, kind, side): files that could not be read, notices, and
// per file and kind of flag the rows that hold no valid value, so a damaged file is never silent.
TEST_F(ExportFleetTest, BadFilesAndFlaggedRowsAreListedAsProblemsAndTheRestIsStillWritten) {
  constexpr std::size_t kDebugCut = BadFolderFacts::kDebugWholeRecords;
  for (const std::string_view format : {"csv", "jsonl"}) {
    SCOPED_TRACE(format);
    const ExportRun& run = Export(format, 2);
    EXPECT_EQ(run.result.exitCode, 1);
    EXPECT_NE(run.result.err.find("8 problem(s) in 1 of 7 folders"), std::string::npos) << run.result.err;

    const std::string text = run.File("problems." + std::string(format));
    const Parsed problems = format == "csv" ? ParseCsv(text) : ParseJsonLines(text);
    ASSERT_EQ(problems.error, "");
    EXPECT_EQ(problems.header, (Record{"source", "side", "record", "offset", "kind", "message", "reason", "count", "level"}));
    ASSERT_EQ(problems.rows.size(), 8u) << text;
    const std::string none = format == "csv" ? "" : "null";
    // The system's reason and the notice's sizes are checked in part.
    const Record& tooLarge = problems.rows[0];
    EXPECT_EQ(Record(tooLarge.begin(), tooLarge.begin() + 6),
              (Record{"zz-bad", "A", none, none, "trans", "文件太大！"}));
    EXPECT_NE(tooLarge[6].find("2097152 bytes"), std::string::npos) << tooLarge[6];
    EXPECT_EQ(problems.rows[3],
              (Record{"zz-bad", "B", none, none, "error", "打开文件失败！", "not a regular file", "", "problem"}));
    const Record& cutOff = problems.rows[5];
    EXPECT_EQ(Record(cutOff.begin(), cutOff.begin() + 5),
              (Record{"zz-bad", "A", std::to_string(kDebugCut), std::to_string(kDebugCut * 130), "debug"}));
    EXPECT_NE(cutOff[5].find("最后一条记录只有 " + std::to_string(BadFolderFacts::kDebugTail) + " 字节"),
              std::string::npos)
        << cutOff[5];
    // A row per file and kind of flag: the first such row, the fields named, the number of rows.
    const std::vector<Record> flagged{
        problems.rows[1], problems.rows[2], problems.rows[4], problems.rows[6], problems.rows[7]};
    EXPECT_EQ(flagged, (std::vector<Record>{
                           {"zz-bad", "A", "1", "64", "error", "flagged rows: bad-digits", "MODULE_ID, EVENT_ERR_ID", "2", "problem"},
                           {"zz-bad", "A", "2", "128", "error", "flagged rows: bad-date", "DATE_TIME", "1", "problem"},
                           {"zz-bad", "B", "0", "0", "config", "flagged rows: erased", "", "56", "problem"},
                           {"zz-bad", "A", std::to_string(kDebugCut), std::to_string(kDebugCut * 130), "debug",
                            "flagged rows: cut", "", "1", "problem"},
                           {"zz-bad", "A", "0", "0", "debug", "flagged rows: bad-date", "DATE_TIME",
                            std::to_string(kDebugCut), "problem"},
                       }));
  }
}

// Each folder's consistency findings, in folder order, with where they came from in front: the
// whole stations have none, station-04 lost trans_record_B.bin (its offline deliveries alone leave
// gaps), and zz-bad's trans_record_A.bin is too large.
TEST_F(ExportFleetTest, FindingsHoldEachFoldersChecks) {
  for (const std::string_view format : {"csv", "jsonl"}) {
    SCOPED_TRACE(format);
    const std::string text = Export(format, 2).File("findings." + std::string(format));
    const Parsed parsed = format == "csv" ? ParseCsv(text) : ParseJsonLines(text);
    ASSERT_EQ(parsed.error, "");
    if (format == "csv") {
      EXPECT_EQ(parsed.header,
                (Record{"source", "side", "record", "offset", "kind", "check", "field", "expected", "found", "what"}));
    }
    const std::string none = format == "csv" ? "" : "null";
    std::vector<Record> expected;
    for (const auto& source : Sources()) {
      for (const auto& f : checks::CheckFolder(Fleet() / fs::u8path(source))) {
        expected.push_back({source, std::string(f.side), f.record ? std::to_string(*f.record) : none,
                            f.offset ? std::to_string(*f.offset) : none, std::string(Describe(f.kind).cliName),
                            std::string(checks::CheckName(f.check)), f.field, f.expected, f.found,
                            std::string(checks::FindingWords(f).english)});
      }
    }
    ASSERT_EQ(parsed.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(parsed.rows[i], expected[i]) << "row " << i;
    EXPECT_EQ(std::count_if(expected.begin(), expected.end(), [](const Record& r) { return r[0] == "station-04"; }),
              static_cast<std::ptrdiff_t>(expected.size() - 1));
    EXPECT_EQ(Record(expected.back().begin(), expected.back().begin() + 7),
              (Record{"zz-bad", "A", none, none, "trans", "file", ""}));
  }
}

// The timeline file holds each folder's sides as `vesklog timeline` lists them (EventRows, whose
// agreement with each kind's rows the command's own tests check), folder by folder, with the
// folder in front and the place among the leading columns.
TEST_F(ExportFleetTest, TimelineHoldsEachFoldersSidesAsVesklogTimelineListsThem) {
  const Parsed parsed = ParseCsv(Export("csv", 2).File("timeline.csv"));
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.header, (Record{"source", "side", "record", "offset", "flags", "time", "kind", "summary"}));
  std::vector<Record> expected;
  for (const auto& source : Sources()) {
    for (const std::string_view side : {"A", "B"}) {
      const auto loaded = timeline::LoadSide(Fleet() / fs::u8path(source), side, timeline::kAllKinds, nullptr);
      if (!loaded.anyPresent()) continue;
      const timeline::SideTimeline* one[] = {&loaded.timeline};
      const RowTable rows = timeline::EventRows(one, timeline::Language::English);
      using timeline::EventColumn;
      const auto cell = [&](std::size_t r, EventColumn c) { return std::string(rows.cell(r, static_cast<std::size_t>(c))); };
      for (std::size_t r = 0; r < rows.rowCount(); ++r) {
        expected.push_back({source, cell(r, EventColumn::Side), cell(r, EventColumn::Record),
                            cell(r, EventColumn::Offset), std::string(rows.flagsText(r)), cell(r, EventColumn::Time),
                            cell(r, EventColumn::Kind), cell(r, EventColumn::Summary)});
      }
    }
  }
  // The bad folder's unreadable files give no events, its others do.
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const Record& r) { return r[0] == "zz-bad"; }));
  ASSERT_EQ(parsed.rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(parsed.rows[i], expected[i]) << "row " << i;
}

TEST_F(ExportFleetTest, OutputIsTheSameWhateverTheNumberOfJobs) {
  for (const std::string_view format : {"csv", "jsonl"}) {
    const ExportRun& one = Export(format, 1);
    for (const int jobs : {2, 3}) {
      const ExportRun& many = Export(format, jobs);
      EXPECT_EQ(many.result.exitCode, one.result.exitCode);
      for (const auto& entry : fs::directory_iterator(one.out)) {
        if (entry.is_directory()) continue;  // parquet/, empty until parquet.sql is run
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name + " with " + std::to_string(jobs) + " jobs");
        const std::string expected = ReadWhole(entry.path());
        EXPECT_FALSE(expected.empty());
        EXPECT_TRUE(many.File(name) == expected);  // not EXPECT_EQ: the files are megabytes
      }
    }
  }
}

// GBK and the byte order mark change only the bytes of the text: every CSV file, the problems'
// included, is the UTF-8 export converted, or the UTF-8 export after the mark.
TEST_F(ExportFleetTest, EncodingAndByteOrderMarkApplyToEveryCsvFile) {
  const ExportRun& utf8 = Export("csv", 1);
  const ExportRun& gbk = Export("csv", 2, "--encoding gbk");
  const ExportRun& bom = Export("csv", 2, "--bom");
  EXPECT_EQ(gbk.result.exitCode, utf8.result.exitCode) << gbk.result.err;
  EXPECT_EQ(bom.result.exitCode, utf8.result.exitCode) << bom.result.err;
  for (const auto& entry : fs::directory_iterator(utf8.out)) {
    const std::string name = entry.path().filename().string();
    // The typed-loading files and the manifest are always UTF-8, parquet/ empty.
    if (!name.ends_with(".csv") || name == "manifest.csv") continue;
    SCOPED_TRACE(name);
    const std::string expected = ReadWhole(entry.path());
    EXPECT_TRUE(gbk.File(name) == Utf8ToCp936(expected));  // not EXPECT_EQ: the files are megabytes
    EXPECT_TRUE(bom.File(name) == "\xEF\xBB\xBF" + expected);
  }
  // The problems carry the viewer's Chinese messages, the config its Chinese group headings, as
  // values under English column names.
  EXPECT_NE(gbk.File("problems.csv").find(Utf8ToCp936("文件太大！")), std::string::npos);
  EXPECT_EQ(gbk.File("config.csv").rfind("source,side,record,offset,flags,group,field,value\r\n", 0), 0u);
  EXPECT_NE(gbk.File("config.csv").find(Utf8ToCp936(",液压配置数据,CFG_NB_PRODUCTS,")), std::string::npos);
}

TEST_F(ExportFleetTest, WritesExactlyTheFinishedFilesAndNoTemporaryOnes) {
  for (const std::string_view format : {"csv", "jsonl"}) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Export(format, 2).out)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    const std::string ext = "." + std::string(format);
    EXPECT_EQ(names, (std::vector<std::string>{"config" + ext, "debug" + ext, "duckdb.sql", "error" + ext,
                                               "findings" + ext, "info" + ext, "manifest.csv", "offline" + ext, "parquet",
                                               "parquet.sql", "problems" + ext, "spark_schema.txt", "timeline" + ext,
                                               "total" + ext, "trans" + ext}));
    EXPECT_TRUE(fs::is_empty(Export(format, 2).out / "parquet")) << "parquet.sql's folder, for it to write into";
  }
}

}  // namespace
}  // namespace vesk::export_testing
