// vesk_samplegen --plant: every planted fault is found where it was planted, and nothing else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "planted_faults.h"
#include "side_fixture.h"
#include "station.h"
#include "temp_folder.h"
#include "value_type.h"

namespace vesk::checks {
namespace {

std::string Where(std::string_view side, std::string_view kind, std::ptrdiff_t record, std::string_view check,
                  std::string_view field) {
  return std::string(side) + " " + std::string(kind) + " " + (record < 0 ? "-" : std::to_string(record)) + " " +
         std::string(check) + " " + std::string(field);
}

TEST(PlantedStation, EveryPlantedFaultIsFoundWhereItWasPlantedAndNothingElse) {
  for (const std::size_t records : {std::size_t{16}, std::size_t{200}, std::size_t{1000}}) {
    TempFolder folder;
    samplegen::WriteFiles(folder.path(), samplegen::GenerateStation({.records = records, .plant = true}));
    const auto findings = CheckFolder(folder.path());

    std::vector<std::string> found, planted;
    for (const auto& f : findings) {
      found.push_back(Where(f.side, Describe(f.kind).cliName,
                            f.record ? static_cast<std::ptrdiff_t>(*f.record) : -1, CheckName(f.check), f.field));
    }
    for (const auto& p : samplegen::PlantedFaults(records)) {
      planted.push_back(Where(p.side, p.kind, p.record, p.check, p.field));
    }
    EXPECT_THAT(found, ::testing::ElementsAreArray(planted)) << records;

    // What the findings say, beyond where they are: the three planted breaks of the sequence
    // are, in order, a skipped number, a repeated one and one going back.
    std::vector<SequenceBreak> breaks;
    for (const auto& f : findings) {
      if (f.check == Check::Sequence && f.side == "A") breaks.push_back(f.sequenceBreak);
      if (f.check == Check::Totalizer) {
        EXPECT_EQ(ParseCellValue(f.found, ValueType::Decimal2)->number - ParseCellValue(f.expected, ValueType::Decimal2)->number, 100) << "the totalizer jumps by 1.00";
      }
      if (f.check == Check::File) {
        EXPECT_THAT(f.found, ::testing::StartsWith(f.side == "A" ? "文件太大！" : "打开文件失败！"));
      }
      if (f.check == Check::TotalsFile) {
        EXPECT_EQ(std::stoi(f.found), std::stoi(f.expected) % 9999 + 1);
      }
    }
    EXPECT_THAT(breaks, ::testing::ElementsAre(SequenceBreak::Skip, SequenceBreak::Repeat, SequenceBreak::StepBack))
        << records;
  }
}

}  // namespace
}  // namespace vesk::checks
