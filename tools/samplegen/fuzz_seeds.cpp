#include "fuzz_seeds.h"

#include <string>
#include <string_view>

#include "codepage.h"
#include "debug_layout.h"
#include "delivery.h"
#include "fault_layout.h"
#include "field_writer.h"
#include "calculator_info_layout.h"
#include "config_layout.h"
#include "side_files.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"

namespace vesk::samplegen {
namespace {

using namespace std::string_view_literals;
using Bytes = std::vector<std::uint8_t>;

Bytes Raw(std::string_view text) { return {text.begin(), text.end()}; }

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes FirstBytes(Bytes bytes, std::size_t count) {
  bytes.resize(count);
  return bytes;
}

// A transaction with a value in every field and zeros in the scaled values' lead bytes. START and
// END are the digits stored, which need not make a real moment: most STARTs here have minute 99.
Bytes Transaction(std::uint64_t seq, const DateTime& start, const DateTime& end) {
  Bytes bytes(kTransactionRecordSize, 0);
  const Record r(bytes);
  constexpr std::uint8_t kLead = 0;
  PutNumber(r, FieldNamed(kTransactionFields, "CFG_NB_HISTORIC_TRANSACTIONS"), 50);
  PutNumber(r, FieldNamed(kTransactionFields, "CFG_MAX_NB_ZERO_TRANSACTION"), 3);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_GEN_SEQUENCE_NUMBER"), seq);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_FIP_SEQUENCE_NUMBER"), seq % 100);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_FIP_NUMBER"), 1);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_FUELLING_MODE"), 2);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_AMOUNT"), 12345, kLead);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_VOLUME"), 1650, kLead);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_UNIT_PRICE"), 748, kLead);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_LOGICAL_NOZZLE"), 3);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_SECURITY_CHECKSUM"), 0x0301AB);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_STATE"), 4);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_MAX_FLOW"), 4000, kLead);
  PutText(r, FieldNamed(kTransactionFields, "TR_DELIVERY_MODE"), "A");
  PutNumber(r, FieldNamed(kTransactionFields, "TR_AVERAGE_FLOW"), 3550, kLead);
  PutDateTime(r, FieldNamed(kTransactionFields, "START_DATETIME"), start);
  PutDateTime(r, FieldNamed(kTransactionFields, "END_DATETIME"), end);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_PRODUCT_ID"), 92);
  PutNumber(r, FieldNamed(kTransactionFields, "TR_PRESET_ORIGIN"), 12);
  PutNumber(r, FieldNamed(kTransactionFields, "TOT_VOLUME"), 123456789012, kLead);
  PutNumber(r, FieldNamed(kTransactionFields, "TOT_AMOUNT"), 999999999999, kLead);
  return bytes;
}

Bytes Fault(std::uint64_t seq, const DateTime& when) {
  Bytes bytes(kFaultRecordSize, 0);
  const Record r(bytes);
  PutNumber(r, FieldNamed(kFaultFields, "ERROR_GEN_SEQUENCE_NUMBER"), seq);
  PutNumber(r, FieldNamed(kFaultFields, "ERROR_FIP_SEQUENCE_NUMBER"), seq);
  PutNumber(r, FieldNamed(kFaultFields, "ERROR_FIP_NUMBER"), 1);
  PutNumber(r, FieldNamed(kFaultFields, "ERROR_CLASS_ID"), 10);
  PutNumber(r, FieldNamed(kFaultFields, "MODULE_ID"), 12);
  PutNumber(r, FieldNamed(kFaultFields, "EVENT_ERR_ID"), 3401);
  PutNumber(r, FieldNamed(kFaultFields, "DETAIL_ID"), 7);
  PutDateTime(r, FieldNamed(kFaultFields, "DATE_TIME"), when);
  PutNumber(r, FieldNamed(kFaultFields, "ERROR_PRODUCT_ID"), 16);
  return bytes;
}

Bytes Debug(std::uint64_t seq, const DateTime& when, std::string_view fileName, std::string_view text) {
  Bytes bytes(kDebugRecordSize, 0);
  const Record r(bytes);
  PutNumber(r, FieldNamed(kDebugFields, "DEBUG_SEQ_NB"), seq);
  PutText(r, FieldNamed(kDebugFields, "FILE_NAME"), fileName);
  PutNumber(r, FieldNamed(kDebugFields, "LINE_NB"), 1234);
  PutNumber(r, FieldNamed(kDebugFields, "UTN"), 7);
  PutText(r, FieldNamed(kDebugFields, "TEXT"), text);
  PutDateTime(r, FieldNamed(kDebugFields, "DATE_TIME"), when);
  return bytes;
}

// Small log files: whole records with plausible values, a record cut off, an empty filter key,
// texts in GBK and with control characters, and bytes no BCD digit or text allows.
void AddLogFileSeeds(std::vector<SampleFile>& seeds) {
  const auto add = [&](std::string_view name, Bytes bytes) {
    seeds.push_back({"decode_view/" + std::string(name), std::move(bytes)});
  };
  add("transactions_two", Transaction(1, {2024, 1, 1, 7, 99, 0}, {2024, 1, 1, 8, 0, 0}) +
                              Transaction(2, {2024, 1, 31, 23, 58, 59}, {2024, 1, 31, 23, 59, 59}));
  add("transaction_cut", FirstBytes(Transaction(3, {2024, 2, 15, 11, 99, 0}, {2024, 2, 15, 12, 0, 0}), 97));
  // END_DATETIME all zero: an empty key, never shown by a filter. START is day 00, 99:99:00.
  add("transaction_zero_end", Transaction(4, {2024, 3, 0, 99, 99, 0}, {0, 0, 0, 0, 0, 0}));
  add("faults_three", Fault(1, {2023, 12, 31, 23, 59, 59}) + Fault(2, {2024, 1, 1, 0, 0, 0}) +
                          Fault(3, {2024, 2, 1, 0, 0, 0}));
  add("debug_gbk", Debug(1, {2024, 5, 10, 10, 10, 10}, "main.c", Utf8ToCp936("加油开始")) +
                       Debug(2, {2024, 5, 10, 10, 10, 11}, "pump,\"io\".c", "line\r\nbreak\x01\x1b"));
  // Every byte a different value, so each field shows bytes of its own.
  Bytes counting(139);
  for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<std::uint8_t>(i);
  add("one_record_config", counting);
  // A GBK serial number, and a version text behind five zero bytes, which shows as empty.
  Bytes info(kCalculatorInfoRecordSize, 0);
  PutText(info, FieldNamed(kCalculatorInfoFields, "CFG_MANUFACTURER_ID"), "VK-");
  PutText(info, FieldNamed(kCalculatorInfoFields, "CFG_CALCULATOR_SERIAL_NUMBER"), Utf8ToCp936("计量板"));
  PutText(info, FieldNamed(kCalculatorInfoFields, "CFG_SW_VERSION_APPLICATION"), "\0\0\0\0\0V1.0.4"sv);
  add("one_record_info", info);
  Bytes nibbles;
  for (int i = 0; i < 40; ++i) nibbles = nibbles + Bytes{0xFF, 0xAB, 0x9A, 0x0F};
  add("bad_nibbles", nibbles);
}

// A side's four histories for the timeline's merge, each after a little-endian 16-bit length in
// bytes (offline, trans, error; debug takes the rest): records of different kinds in one second,
// a ring that wrapped, a cut record, a bad date and an erased slot.
Bytes Length16(std::size_t size) { return {static_cast<std::uint8_t>(size & 0xFF), static_cast<std::uint8_t>(size >> 8)}; }
Bytes SideHistories(const Bytes& offline, const Bytes& trans, const Bytes& faults, const Bytes& debug) {
  return Length16(offline.size()) + offline + Length16(trans.size()) + trans + Length16(faults.size()) + faults + debug;
}

void AddTimelineSeeds(std::vector<SampleFile>& seeds) {
  const auto add = [&](std::string_view name, Bytes bytes) {
    seeds.push_back({"timeline/" + std::string(name), std::move(bytes)});
  };
  add("one_second", SideHistories(Transaction(7, {2024, 3, 1, 9, 58, 0}, {2024, 3, 1, 10, 0, 0}),
                                  Transaction(9, {2024, 3, 1, 11, 0, 0}, {2024, 3, 1, 11, 5, 0}) +
                                      Transaction(8, {2024, 3, 1, 9, 59, 0}, {2024, 3, 1, 10, 0, 0}),
                                  Fault(1, {2024, 3, 1, 10, 0, 0}) + Fault(2, {2024, 3, 1, 10, 9, 59}),
                                  Debug(1, {2024, 3, 1, 10, 0, 0}, "main.c", "valve") +
                                      Debug(2, {2024, 3, 1, 9, 49, 0}, "main.c", "pump")));
  Bytes erased(kFaultRecordSize, 0xFF);
  add("damaged", SideHistories({}, Transaction(1, {2024, 2, 29, 23, 0, 0}, {2024, 2, 30, 0, 0, 0}) +
                                       FirstBytes(Transaction(2, {2024, 3, 1, 0, 0, 0}, {2024, 3, 1, 0, 1, 0}), 80),
                               Fault(1, {2024, 13, 1, 0, 0, 0}) + erased,
                               Debug(1, {2024, 3, 1, 0, 0, 30}, "main.c", "\xff")));
}

// Two dumps of side A for the comparison, each as its offline, trans, error, config, total and
// info files, every part after a little-endian 16-bit length but the very last: a later visit
// with a delivery of the earlier altered, numbers running on across 9999, a configuration and an
// identity changed, and a damaged one with a cut record, an erased slot and a bad date.
Bytes Totalizer(std::uint64_t volume, std::uint64_t amount, std::uint64_t count, std::uint64_t leak) {
  Bytes bytes(kTotalizerRecordSize, 0);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_VOLUME"), volume);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_AMOUNT"), amount);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_NB_OF_TRANSACTIONS"), count);
  PutNumber(bytes, FieldNamed(kTotalizerFields, "TOT_LEAK_VOLUME"), leak);
  return bytes;
}

Bytes DumpParts(const std::vector<Bytes>& parts, bool last) {
  Bytes bytes;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!(last && i + 1 == parts.size())) bytes = bytes + Length16(parts[i].size());
    bytes = bytes + parts[i];
  }
  return bytes;
}

void AddCompareSeeds(std::vector<SampleFile>& seeds) {
  const auto add = [&](std::string_view name, Bytes bytes) {
    seeds.push_back({"compare/" + std::string(name), std::move(bytes)});
  };
  const BoardIdentity first;
  BoardIdentity swapped;
  swapped.serial = "VK25A0000298";
  const Prices prices{{748, 798}}, raised{{758, 808}};
  const Bytes d9998 = Transaction(9998, {2024, 3, 1, 9, 0, 0}, {2024, 3, 1, 9, 1, 0});
  const Bytes d9999 = Transaction(9999, {2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 10, 1, 0});
  const Bytes d1 = Transaction(1, {2024, 3, 1, 11, 0, 0}, {2024, 3, 1, 11, 1, 0});
  Bytes altered = d9999;
  PutNumber(Record(altered), FieldNamed(kTransactionFields, "TR_MAX_FLOW"), 9999, 0);
  const Bytes earlier = DumpParts({Transaction(9997, {2024, 3, 1, 8, 0, 0}, {2024, 3, 1, 8, 1, 0}), d9998 + d9999,
                                   Fault(1, {2024, 3, 1, 9, 30, 0}), MakeConfig(first, prices, 1),
                                   Totalizer(123456789012, 800000000000, 17, 500), MakeCalculatorInfo(first)},
                                  false);
  add("visits", earlier + DumpParts({{}, d9998 + altered + d1, Fault(1, {2024, 3, 1, 9, 30, 0}) + Fault(2, {2024, 3, 1, 11, 2, 0}),
                                     MakeConfig(swapped, raised, 1, 40), Totalizer(123456790662, 800000012345, 18, 400),
                                     MakeCalculatorInfo(swapped)},
                                    true));
  add("damaged", earlier + DumpParts({Bytes(kTransactionRecordSize, 0xFF),
                                      Transaction(9999, {2024, 3, 1, 10, 0, 0}, {2024, 2, 30, 10, 1, 0}) + FirstBytes(d1, 90),
                                      Fault(1, {2024, 13, 1, 0, 0, 0}), FirstBytes(MakeConfig(first, prices, 1), 100),
                                      Bytes(kTotalizerRecordSize, 0), Raw("VSK")},
                                     true));
}

struct TextSeed {
  std::string_view path;
  std::string_view bytes;
};

// Inputs that are not log files. cli_arguments: the arguments after the program name, each ended
// by a zero byte. cli_writers: the first byte picks the view whose titles head the rows, then cells
// separated by 0x1E.
constexpr TextSeed kTextSeeds[] = {
    {"codepage/gbk_invalid", "\x81\x20\xff\xfe\x80ok\xa1"sv},
    {"codepage/utf8_text", "交易记录 – ü €"sv},
    {"codepage/ascii_controls", "a\x00" "b\r\n\t\x1b,\""sv},
    {"date_argument/long_form", "2024-01-31 23:59:58"sv},
    {"date_argument/leap_day", "2024-02-29"sv},
    {"date_argument/not_leap", "2023-02-29"sv},
    {"date_argument/digits", "20240131235958"sv},
    {"date_argument/month_13", "2024-13-01"sv},
    {"date_argument/last_second", "9999-12-31 23:59:59"sv},
    {"date_argument/hour_24", "2024-01-31 24:00:00"sv},
    {"date_argument/short_month", "2024-1-31"sv},
    {"cli_arguments/trans_csv", "trans\0--side\0B\0--format\0csv"sv},
    {"cli_arguments/error_range", "error\0--from\0" "2024-01-01\0--to\0" "2024-01-31 23:59:59\0--format\0jsonl"sv},
    {"cli_arguments/filter_on_config", "config\0--from\0" "2024-01-01"sv},
    {"cli_arguments/debug_gbk", "debug\0--encoding\0GBK\0--format\0table"sv},
    {"cli_arguments/unknown_kind", "bogus"sv},
    {"cli_arguments/bad_side", "trans\0--side\0C"sv},
    {"cli_arguments/bad_date", "offline\0--to\0" "2024-02-30"sv},
    {"cli_arguments/dir_and_file", "info\0--dir\0/tmp\0--file\0x.bin"sv},
    {"cli_writers/csv_quotes_commas_newlines", "\x01" "a,b\x1e\"q\"\x1e\r\n\x1e\x1ex"sv},
    {"cli_writers/gbk_and_controls", "\x06加油\x1e\x1b[31m\x1e\xff\xfe\x1e\x7f\xc2\x85"sv},
};

}  // namespace

std::vector<SampleFile> FuzzSeeds() {
  std::vector<SampleFile> seeds;
  AddLogFileSeeds(seeds);
  AddTimelineSeeds(seeds);
  AddCompareSeeds(seeds);
  seeds.push_back({"codepage/gbk_text", Raw(Utf8ToCp936("计量板 故障, \"引号\""))});
  seeds.push_back({"codepage/gbk_cut", FirstBytes(Raw(Utf8ToCp936("加油")), 3)});
  for (const auto& seed : kTextSeeds) seeds.push_back({std::string(seed.path), Raw(seed.bytes)});
  std::string wide = "\x03";
  for (int i = 0; i < 5; ++i) wide += "计量板";
  seeds.push_back({"cli_writers/wide_table", Raw(wide + "\x1e" + std::string(40, 'x'))});
  return seeds;
}

}  // namespace vesk::samplegen
