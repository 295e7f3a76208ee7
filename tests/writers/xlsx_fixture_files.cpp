// Writes the log files the workbook test reads besides the samples: values a spreadsheet would
// misread if they were not written as text, and records whose flagged values must stay text.
//
//   xlsx_fixture_files DIR
//
//   calcu_info_A.bin    serial "000000000137", manufacturer "3/4", software checksum "1E10"
//   debug_A.bin         TEXT "=1+1" and "-2", FILE_NAME "0012"; a record dated 2024-13-01 (bad
//                       date); an erased record (0xFF); one dated 1899-12-31, a real moment that
//                       Excel's calendar cannot show
//   trans_record_A.bin  a delivery with checksum 0x001E10; one with a nibble 0xA in TR_AMOUNT
//                       (bad digits); an erased record; one with all-zero dates (empty cells);
//                       the first 40 bytes of one more (cut)
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "calculator_info_layout.h"
#include "debug_layout.h"
#include "field_writer.h"
#include "station.h"
#include "transaction_layout.h"

namespace {

using namespace vesk;
using samplegen::DateTime;
using samplegen::PutDateTime;
using samplegen::PutNumber;
using samplegen::PutText;
using Record = std::vector<std::uint8_t>;

void Save(const std::filesystem::path& path, const std::vector<Record>& records) {
  std::ofstream out(path, std::ios::binary);
  for (const Record& record : records) {
    out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
}

template <std::size_t N>
const FieldDef& Field(const std::array<FieldDef, N>& fields, std::string_view name) {
  for (const auto& field : fields) {
    if (field.name == name) return field;
  }
  throw std::out_of_range(std::string(name));
}

Record Delivery(std::uint64_t amount, std::uint64_t checksum, const DateTime& end) {
  Record record(kTransactionRecordSize, 0);
  const auto put = [&](std::string_view name, std::uint64_t value) {
    PutNumber(record, Field(kTransactionFields, name), value);
  };
  put("TR_GEN_SEQUENCE_NUMBER", 42);
  put("TR_FIP_NUMBER", 1);
  put("TR_AMOUNT", amount);
  put("TR_VOLUME", 1520);
  put("TR_UNIT_PRICE", 812);
  put("TR_SECURITY_CHECKSUM", checksum);
  put("TOT_VOLUME", 123456789012);
  PutText(record, Field(kTransactionFields, "TR_DELIVERY_MODE"), "0");
  PutDateTime(record, Field(kTransactionFields, "START_DATETIME"), {end.year, end.month, end.day, end.hour, 0, 0});
  PutDateTime(record, Field(kTransactionFields, "END_DATETIME"), end);
  return record;
}

Record DebugLine(std::string_view text, const DateTime& when) {
  Record record(kDebugRecordSize, 0);
  PutNumber(record, Field(kDebugFields, "DEBUG_SEQ_NB"), 7);
  PutText(record, Field(kDebugFields, "FILE_NAME"), "0012");
  PutNumber(record, Field(kDebugFields, "LINE_NB"), 310);
  PutText(record, Field(kDebugFields, "TEXT"), text);
  PutDateTime(record, Field(kDebugFields, "DATE_TIME"), when);
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xlsx_fixture_files DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  Record info(kCalculatorInfoRecordSize, 0);
  PutText(info, Field(kCalculatorInfoFields, "CFG_MANUFACTURER_ID"), "3/4");
  PutText(info, Field(kCalculatorInfoFields, "CFG_CALCULATOR_SERIAL_NUMBER"), "000000000137");
  PutText(info, Field(kCalculatorInfoFields, "CFG_SW_VERSION_APPLICATION"), "V1.02");
  PutText(info, Field(kCalculatorInfoFields, "CFG_SW_CHECKSUM"), "1E10");
  Save(dir / "calcu_info_A.bin", {info});

  Record badDate = DebugLine("month 13", {2024, 1, 1, 8, 0, 0});
  badDate[Field(kDebugFields, "DATE_TIME").offset + 2] = 0x13;
  Save(dir / "debug_A.bin", {DebugLine("=1+1", {2024, 5, 17, 9, 30, 5}), DebugLine("-2", {2024, 5, 17, 9, 31, 0}),
                             badDate, Record(kDebugRecordSize, 0xFF), DebugLine("1899", {1899, 12, 31, 23, 59, 59})});

  Record badDigits = Delivery(123456, 0x001E10, {2024, 6, 1, 12, 0, 0});
  badDigits[Field(kTransactionFields, "TR_AMOUNT").offset + 2] = 0x3A;  // hundreds and tens: 3, then A
  Record noDates = Delivery(100, 0xABCDEF, {2024, 6, 2, 8, 0, 0});
  for (const auto name : {"START_DATETIME", "END_DATETIME"}) {
    const FieldDef& field = Field(kTransactionFields, name);
    std::fill_n(noDates.begin() + field.offset, field.length, 0);
  }
  Record cut = Delivery(5, 1, {2024, 6, 3, 8, 0, 0});
  cut.resize(40);
  Save(dir / "trans_record_A.bin", {Delivery(123456, 0x001E10, {2024, 5, 31, 23, 59, 59}), badDigits,
                                    Record(kTransactionRecordSize, 0xFF), noDates, cut});
  // The samples' station 40 deliveries later, for vesklog compare's workbook.
  vesk::samplegen::WriteFiles(dir / "later_visit", vesk::samplegen::GenerateStation({.visit = 40}));
  return 0;
}
