// The report's content, before anything is drawn: every finding of the checks and of the
// comparison is in it where it belongs, the identity's mismatches and the files that are missing or
// cannot be read are said, every input file is in the evidence with its digest, and an English
// report has no Chinese text but the log files' own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "config_layout.h"
#include "field_writer.h"
#include "planted_visit.h"
#include "report_content.h"
#include "station.h"
#include "check_meanings.h"
#include "station_checks.h"
#include "temp_folder.h"

namespace vesk::report {
namespace {

std::filesystem::path WriteStation(const TempFolder& folder, const std::string& name, samplegen::StationOptions options) {
  const auto path = folder.path() / name;
  samplegen::WriteFiles(path, samplegen::GenerateStation(options));
  return path;
}

// A digest that names the file, so a test can tell which files were asked for.
ReportServices NamingServices(std::vector<std::string>* asked = nullptr) {
  return {[asked](const std::filesystem::path& path, std::string&) {
            if (asked != nullptr) asked->push_back(path.filename().string());
            return "digest-of-" + path.filename().string();
          },
          // Stands for a translation: no Chinese left, and which text it was still told by its length.
          [](std::string_view text) { return "EN:" + std::to_string(text.size()); }};
}

// The first table after the heading that starts with `heading`.
const Table* TableAfter(const Document& document, std::string_view heading, std::size_t skip = 0) {
  bool seen = false;
  for (const Block& block : document.blocks) {
    if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
      if (paragraph->style == Paragraph::Style::Heading) seen = paragraph->text.rfind(heading, 0) == 0;
    } else if (const auto* table = std::get_if<Table>(&block); table != nullptr && seen) {
      if (skip-- == 0) return table;
    }
  }
  return nullptr;
}

std::vector<std::string> Column(const Table& table, std::size_t column) {
  std::vector<std::string> cells;
  for (const auto& row : table.rows) cells.push_back(row.at(column));
  return cells;
}

bool HasCjk(std::string_view text) {
  // Every CJK character and full-width sign is three bytes in UTF-8 starting E2..EF; the report's
  // own signs of that length ("–", "—", "·") are checked apart.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xE3 && c <= 0xEF) return true;
  }
  return false;
}

TEST(ReportContent, EveryFindingOfTheChecksIsListedWithWhereAndWhat) {
  TempFolder folder;
  const auto station = WriteStation(folder, "planted", {.records = 200, .plant = true});
  const auto findings = checks::CheckFolder(station);
  ASSERT_FALSE(findings.empty());

  const ReportContent content = BuildReport({.folder = station, .made = "2026-01-02 03:04:05"}, NamingServices());
  const Table* counts = TableAfter(content.document, "4 ");
  const Table* listed = TableAfter(content.document, "4 ", 1);
  ASSERT_NE(counts, nullptr);
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->rows.size(), findings.size());
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const auto& row = listed->rows[i];
    EXPECT_EQ(row[0], std::string(Describe(findings[i].kind).prefix.substr(2)) + std::string(findings[i].side) + ".bin");
    // The check by its name and in words, the words of its kind of break for a sequence finding.
    EXPECT_EQ(row[2], std::string(checks::CheckName(findings[i].check)) + " — " +
                          std::string(checks::FindingWords(findings[i]).chinese));
    EXPECT_EQ(row[3], findings[i].field);
    EXPECT_EQ(row[4], findings[i].expected);
    EXPECT_EQ(row[5], findings[i].found);
    if (findings[i].record) {
      EXPECT_THAT(row[1], ::testing::HasSubstr("记录 " + std::to_string(*findings[i].record)));
    }
    EXPECT_TRUE(listed->isFinding(i));
  }
  // The counts per check and side add up to the list.
  std::size_t counted = 0;
  for (const auto& row : counts->rows) {
    for (std::size_t column = 2; column < row.size(); ++column) counted += std::stoul(row[column]);
  }
  EXPECT_EQ(counted, findings.size());
}

TEST(ReportContent, IdentityMismatchMissingAndUnreadableFilesAreSaid) {
  TempFolder folder;
  const auto station = WriteStation(folder, "station", {.records = 40});
  // The identification file names another serial number than the configuration.
  {
    std::fstream info(station / "calcu_info_A.bin", std::ios::in | std::ios::out | std::ios::binary);
    info.seekp(3);
    info.write("XXXXXXXXXXXX", 12);
  }
  std::filesystem::remove(station / "debug_B.bin");
  std::filesystem::remove(station / "err_record_A.bin");
  std::filesystem::create_directory(station / "err_record_A.bin");

  std::vector<std::string> asked;
  const ReportContent content = BuildReport({.folder = station, .made = "x"}, NamingServices(&asked));
  const Table* identityA = TableAfter(content.document, "1 ");
  ASSERT_NE(identityA, nullptr);
  const auto fields = Column(*identityA, 0);
  const auto serial = std::find(fields.begin(), fields.end(), "CFG_CALCULATOR_SERIAL_NUMBER") - fields.begin();
  ASSERT_LT(serial, static_cast<std::ptrdiff_t>(fields.size()));
  EXPECT_EQ(identityA->rows[serial][2], "XXXXXXXXXXXX");
  EXPECT_EQ(identityA->rows[serial][3], "不一致");
  EXPECT_TRUE(identityA->isFinding(static_cast<std::size_t>(serial)));
  EXPECT_FALSE(identityA->isFinding(0));  // the manufacturer agrees

  const Table* inventory = TableAfter(content.document, "3 ", 2);  // after the two totalizer tables
  ASSERT_NE(inventory, nullptr);
  ASSERT_EQ(inventory->rows.size(), 14u);
  std::map<std::string, std::string> state;
  for (const auto& row : inventory->rows) state[row[0]] = row.back();
  EXPECT_EQ(state["debug_B.bin"], "缺少");
  EXPECT_THAT(state["err_record_A.bin"], ::testing::StartsWith("无法读取：打开文件失败！"));
  EXPECT_EQ(state["trans_record_A.bin"], "已读取");

  // The evidence asks for the digest of every regular file, and only of those.
  EXPECT_EQ(asked.size(), 12u);
  EXPECT_THAT(asked, ::testing::Not(::testing::Contains("err_record_A.bin")));
  EXPECT_THAT(content.document.runningHeader, ::testing::HasSubstr("XXXXXXXXXXXX"));
}

TEST(ReportContent, SinceTheLastVisitListsEveryPlantedDifferenceAndTheReconciliation) {
  TempFolder folder;
  const samplegen::StationOptions later{.records = 200, .plant = true, .visit = 40};
  const auto earlierPath = WriteStation(folder, "earlier", {.records = 200});
  const auto laterPath = WriteStation(folder, "later", later);

  const ReportContent content =
      BuildReport({.folder = laterPath, .earlier = earlierPath, .made = "x"}, NamingServices());
  const Table* changes = TableAfter(content.document, "6 ");
  const Table* reconciliation = TableAfter(content.document, "6 ", 1);
  ASSERT_NE(changes, nullptr);
  ASSERT_NE(reconciliation, nullptr);
  std::set<std::string> listed;
  for (const auto* table : {changes, reconciliation}) {
    for (std::size_t row = 0; row < table->rows.size(); ++row) {
      const auto& cells = table->rows[row];
      if (table->isFinding(row)) listed.insert(cells[0] + " " + cells[3] + " " + cells[6].substr(0, cells[6].find(' ')));
    }
  }
  for (const auto& planted : samplegen::PlantedVisitDifferences(later)) {
    EXPECT_TRUE(listed.count(std::string(planted.side) + " " + std::string(planted.field) + " " + std::string(planted.check)))
        << planted.side << " " << planted.field << " " << planted.check;
  }
  for (const auto& row : reconciliation->rows) EXPECT_EQ(row[1].rfind("total_", 0), 0u) << row[1];
  // Both folders' files are evidence.
  const Table* evidence = TableAfter(content.document, "7 ");
  ASSERT_NE(evidence, nullptr);
  EXPECT_EQ(evidence->rows.size(), 28u);
}

TEST(ReportContent, DumpsGivenTheWrongWayRoundAreComparedInTimeOrder) {
  TempFolder folder;
  const auto first = WriteStation(folder, "first", {.records = 200});
  const auto second = WriteStation(folder, "second", {.records = 200, .visit = 40});
  // The later visit given as the earlier dump: compared as the later one, so no counter runs back.
  const ReportContent content = BuildReport({.folder = first, .earlier = second, .made = "x"}, NamingServices());
  bool named = false;
  for (const Block& block : content.document.blocks) {
    if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
      named = named || paragraph->text == "较早的读出：" + first.string();
    }
  }
  EXPECT_TRUE(named);
  for (std::size_t skip = 0; skip < 2; ++skip) {
    const Table* table = TableAfter(content.document, "6 ", skip);
    ASSERT_NE(table, nullptr);
    for (std::size_t row = 0; row < table->rows.size(); ++row) EXPECT_FALSE(table->isFinding(row)) << table->rows[row][6];
  }
}

TEST(ReportContent, AnEnglishReportSaysNothingInChineseButTheLogsOwnTexts) {
  TempFolder folder;
  const auto station = WriteStation(folder, "planted", {.records = 200, .plant = true});
  const auto earlier = WriteStation(folder, "earlier", {.records = 100});
  const ReportContent content = BuildReport(
      {.folder = station, .earlier = earlier, .language = Language::English, .made = "x"}, NamingServices());
  for (const Block& block : content.document.blocks) {
    if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
      EXPECT_FALSE(HasCjk(paragraph->text)) << paragraph->text;
    } else if (const auto* table = std::get_if<Table>(&block)) {
      for (const auto& title : table->columns) EXPECT_FALSE(HasCjk(title)) << title;
      for (const auto& row : table->rows) {
        // A configuration group's heading goes through the translation it is given.
        if (table->columns.front() == "Group" && !row[0].empty()) {
          EXPECT_EQ(row[0].rfind("EN:", 0), 0u) << row[0];
        }
      }
    }
  }
  EXPECT_FALSE(HasCjk(content.document.runningHeader));
  EXPECT_FALSE(HasCjk(content.document.title));
}

TEST(ReportContent, OneSideAskedForIsTheOnlyOneReported) {
  TempFolder folder;
  const auto station = WriteStation(folder, "planted", {.records = 60, .plant = true});
  const ReportContent content = BuildReport({.folder = station, .side = "B", .made = "x"}, NamingServices());
  ASSERT_EQ(content.timelines.size(), 1u);
  EXPECT_EQ(content.timelines[0].side(), "B");
  const Table* listed = TableAfter(content.document, "4 ", 1);
  ASSERT_NE(listed, nullptr);
  for (const auto& row : listed->rows) EXPECT_THAT(row[0], ::testing::EndsWith("_B.bin"));
  EXPECT_THAT(content.document.runningHeader, ::testing::HasSubstr("面 B"));
}

}  // namespace
}  // namespace vesk::report
