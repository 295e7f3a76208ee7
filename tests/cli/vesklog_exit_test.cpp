// The executable as a user meets it: exit codes, the first words on stderr, and complete output.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "run_vesklog.h"

namespace vesk::cli {
namespace {

using testing::FreshFolder;
using testing::Quoted;
using testing::RunVesklog;
using testing::WriteWhole;

// 2 * 1024 * 1024 - 1: a file of exactly two mebibytes is already refused.
constexpr std::size_t kLargestAccepted = 2097151;

// Bytes of a 130-byte transaction record whose END_DATETIME (offset 77) is the given 7 BCD bytes,
// with TR_GEN_SEQUENCE_NUMBER (offset 2, BCD) set so the rows can be told apart.
std::string TransactionRecord(std::uint8_t sequence, const char (&endDateTime)[8]) {
  // Everything not set below stays zero, so the other numeric cells show as 0.
  std::string record(130, '\0');
  // The sequence number takes two bytes, high digits first, and this is the lower one. Being BCD,
  // 0x12 is shown as 12, not 18.
  record[3] = static_cast<char>(sequence);
  // The length is passed explicitly because the date may hold zero bytes, at which a plain C
  // string would end. The array parameter of 8 is the seven bytes plus the literal's terminator,
  // so a literal of another length does not compile.
  record.replace(77, 7, endDateTime, 7);
  return record;
}

// Tests plant their log files in dir_ and run the program on them. The captured stdout.bin and
// stderr.txt land in the same folder, so a planted file must not use those names.
class VesklogExit : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  testing::RunResult Run(const std::string& args) { return RunVesklog(args, dir_); }

  // Holds views, so the texts must outlive the case; the tests pass string literals.
  struct FormatCase {
    std::string_view format;
    std::string_view out;
  };
  // Runs `vesklog ARGS --format F` for each case's format: exit 0 and exactly the case's output.
  void ExpectEachFormat(const std::string& args, std::span<const FormatCase> cases) {
    for (const auto& c : cases) {
      // --format is appended here, so args must not carry one of its own.
      const auto result = Run(args + " --format " + std::string(c.format));
      EXPECT_EQ(result.exitCode, 0) << c.format << ": " << result.err;
      // Compares every byte, line ends included: CSV rows end in \r\n, the other text formats in
      // \n. This works because the captured output is read back in binary mode.
      EXPECT_EQ(result.out, c.out) << c.format;
    }
  }

  std::filesystem::path dir_;
};

TEST_F(VesklogExit, MissingFileIsExit1WithTheOpenFailureFirst) {
  // The folder "logs" is never created, so the path fails before any file in it is looked at.
  const auto result = Run("trans --side B --dir " + Quoted(dir_ / "logs"));
  EXPECT_EQ(result.exitCode, 1);
  // rfind with position 0 can match only at the very start, so this means "begins with". The same
  // idiom is used throughout these tests.
  EXPECT_EQ(result.err.rfind("打开文件失败！", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("trans_record_B.bin"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("No such file"), std::string::npos) << "the reason: " << result.err;
  EXPECT_TRUE(result.out.empty());
}

TEST_F(VesklogExit, AFolderNamedLikeALogFileCannotBeOpened) {
  // The name exists, so a mere existence check would let it through. On Linux a folder can even be
  // opened for reading and fails only at the read, yet the user must get the open-failure message.
  std::filesystem::create_directory(dir_ / "config_A.bin");
  const auto result = Run("config --dir " + Quoted(dir_));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err.rfind("打开文件失败！", 0), 0u) << result.err;
  EXPECT_TRUE(result.out.empty());
}

TEST_F(VesklogExit, TheSizeLimitIsOneByteShortOfTwoMebibytes) {
  // One byte above the limit, 2,097,152 in all: refused outright, with no rows printed.
  WriteWhole(dir_ / "big.bin", std::string(kLargestAccepted + 1, '\0'));
  const auto tooLarge = Run("debug --format csv --file " + Quoted(dir_ / "big.bin"));
  EXPECT_EQ(tooLarge.exitCode, 1);
  EXPECT_EQ(tooLarge.err.rfind("文件太大！", 0), 0u) << tooLarge.err;
  EXPECT_NE(tooLarge.err.find("big.bin"), std::string::npos);
  EXPECT_TRUE(tooLarge.out.empty());

  // The largest accepted size loads; 2,097,151 is not a multiple of 130, so the last record is
  // cut off, reported on stderr, and still printed.
  WriteWhole(dir_ / "max.bin", std::string(kLargestAccepted, '\0'));
  const auto largest = Run("debug --format csv --file " + Quoted(dir_ / "max.bin"));
  EXPECT_EQ(largest.exitCode, 0) << largest.err;
  // Division rounded up: 2,097,151 bytes hold 16,131 whole records (2,097,030 bytes) and 121 bytes
  // of another, which gives 16,132 records.
  const std::size_t records = (kLargestAccepted + 129) / 130;
  // One line break per record and one for the header. Counting '\n' is enough, since each \r\n
  // holds just one.
  EXPECT_EQ(static_cast<std::size_t>(std::count(largest.out.begin(), largest.out.end(), '\n')), records + 1);
  EXPECT_NE(largest.err.find("2097151"), std::string::npos) << largest.err;
  // That cut is what a board's full file looks like: the notice says so, in every format.
  EXPECT_NE(largest.err.find("notice, a board's full file"), std::string::npos) << largest.err;
  // A workbook cannot go to stdout, hence --output; the notice must still reach stderr.
  const auto workbook =
      Run("debug --format xlsx --file " + Quoted(dir_ / "max.bin") + " --output " + Quoted(dir_ / "max.xlsx"));
  EXPECT_EQ(workbook.exitCode, 0) << workbook.err;
  EXPECT_NE(workbook.err.find("notice, a board's full file"), std::string::npos) << workbook.err;
}

TEST_F(VesklogExit, ACutOffLastRecordIsReportedAndStillPrinted) {
  const std::string full = TransactionRecord(0x01, "\x20\x16\x05\x12\x13\x45\x01");
  // 130 + 10 = 140 bytes. The ten extra bytes reach past the sequence number at offset 2 but end
  // long before END_DATETIME at offset 77.
  WriteWhole(dir_ / "trans_record_A.bin", full + full.substr(0, 10));
  const auto result = Run("trans --format csv --dir " + Quoted(dir_));
  // A cut-off record is a notice, not a failure, so scripts still see success.
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("140"), std::string::npos) << "names the file's size: " << result.err;
  EXPECT_NE(result.err.find("trans_record_A.bin"), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("full file"), std::string::npos) << "a short file is no full one: " << result.err;
  // Header, the whole record, and the cut-off one with its first fields.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3);
  // The cut-off row starts like the whole one, with sequence number 1 as its third cell. The first
  // empty cell is where the ten bytes ran out: a field that is only partly there is left empty
  // rather than decoded from half its bytes.
  EXPECT_NE(result.out.find("\r\n0,0,1,0,0,0,,"), std::string::npos) << result.out;
}

TEST_F(VesklogExit, FromAndToSelectInclusively) {
  // Six records placed around the year 2016: one on each edge, one just outside each edge, one
  // without a date and one with an impossible date.
  std::string bytes;
  bytes += TransactionRecord(0x01, "\x20\x15\x12\x31\x23\x59\x59");
  bytes += TransactionRecord(0x02, "\x20\x16\x01\x01\x00\x00\x00");  // first second of the range
  bytes += TransactionRecord(0x03, "\0\0\0\0\0\0\0");             // no date-time: never filtered in
  bytes += TransactionRecord(0x04, "\x20\x16\x12\x31\x23\x59\x59");  // last second of the range
  bytes += TransactionRecord(0x05, "\x20\x17\x01\x01\x00\x00\x00");
  bytes += TransactionRecord(0x06, "\x20\x16\x13\x45\x25\x61\x99");  // garbled: month 13, 25:61:99
  WriteWhole(dir_ / "t.bin", bytes);
  const std::string file = " --format csv --file " + Quoted(dir_ / "t.bin");

  // The sequence numbers are single digits, so the rows shown can be written as one string: "24"
  // means records 2 and 4, in that order.
  struct Case {
    std::string args;
    std::string sequences;  // TR_GEN_SEQUENCE_NUMBER of the rows shown, in order
  };
  // Record 6 has the key 20161345256199. That sorts after 20161231235959, so --to 2016-12-31 drops
  // it, while an open-ended --from keeps it. Record 3 has no date and stays out even where the
  // lower bound is all zeros. Moving both bounds inwards by one second loses records 2 and 4,
  // which shows that the bounds themselves are included.
  const Case cases[] = {
      {"", "123456"},
      {"--from 2016-01-01 --to 2016-12-31", "24"},
      {"--from \"2016-01-01 00:00:01\" --to 20161231235958", ""},
      {"--from 2016-01-01", "2456"},
      {"--to 2016-12-31", "124"},
      // Fourteen digits are raw key bounds: the documented default, and a garbled key on purpose.
      {"--from 00000000000000 --to 20160101000000", "12"},
      {"--from 20161300000000 --to 20161399999999", "6"},
      {"--from 2016-01-01 --to 2016-01-01", "2"},  // one day: from its first second to its last
  };
  for (const auto& c : cases) {
    // The records are read through the offline kind here, which shares the END_DATETIME and
    // sequence number positions with trans.
    const auto result = Run("offline " + c.args + file);
    // Stops the test on failure, as the loop below relies on well-formed CSV.
    ASSERT_EQ(result.exitCode, 0) << c.args << ": " << result.err;
    std::string sequences;
    // Starts at the line break that ends the header and moves from break to break. The break that
    // ends the output has nothing after it, which stops the loop, so a header alone gives no rows.
    // The output has to end in \r\n for this to work.
    for (std::size_t line = result.out.find("\r\n"); line + 2 < result.out.size();
         line = result.out.find("\r\n", line + 2)) {
      // Third field of each row.
      const std::size_t first = result.out.find(',', line);
      const std::size_t second = result.out.find(',', first + 1);
      // Takes what lies between the second and third commas: in "\r\n0,0,1,0" that is "1". The
      // search may begin at the line break because it holds no comma.
      sequences += result.out.substr(second + 1, result.out.find(',', second + 1) - second - 1);
    }
    EXPECT_EQ(sequences, c.sequences) << c.args;
  }
}

TEST_F(VesklogExit, UsageErrorsAreExit2WithOnePlainLine) {
  // Loadable files are put in place so that a missing file cannot be the cause of a failure. If a
  // wrong option slipped through, the run would get as far as reading them and not exit with 2.
  WriteWhole(dir_ / "config_A.bin", std::string(139, '\0'));
  WriteWhole(dir_ / "trans_record_A.bin", std::string(130, '\0'));
  const std::string dir = " --dir " + Quoted(dir_);
  // The text in says is searched anywhere in the message, so some cases pin the full wording and
  // others a single word. A bound is checked against the other one whichever form each was written
  // in, which is why a fourteen-digit --from meets a plain date in --to.
  const struct {
    std::string args;
    std::string_view says;  // a part of the line after "vesklog: "
  } cases[] = {
      {"", "missing KIND"},
      {"transactions" + dir, "unknown kind"},
      {"trans --bogus" + dir, "--bogus"},
      {"trans --side C" + dir, "--side must be one of: A, B"},
      // Choices are words: neither a wrong word nor the number behind a right one is taken.
      {"trans --format xml" + dir, "--format must be one of: table, csv, jsonl, xlsx, records"},
      {"trans --format 1" + dir, "--format must be one of:"},
      {"trans --encoding latin1" + dir, "--encoding must be one of: utf-8, gbk"},
      {"trans --encoding 1" + dir, "--encoding must be one of:"},
      {"trans --from 2016-13-01" + dir, "month"},
      {"trans --to 2016-02-30" + dir, "has no day 30"},
      {"trans --from 2016/01/01" + dir, "expected"},
      {"trans --from 2017-01-01 --to 2016-12-31" + dir, "--from 2017-01-01 is later than --to 2016-12-31"},
      {"trans --from 20170101000000 --to 2016-12-31" + dir, "is later than --to"},
      {"config --from 2016-01-01" + dir, "config has no date filter"},
      {"info --to 2016-01-01" + dir, "no date filter"},
      {"trans --file x.bin" + dir, "--file"},
      {"trans extra" + dir, "extra"},
      {"trans --columns TR_AMOUNT,NOPE" + dir, "no column \"NOPE\"; the columns are: CFG_NB_HISTORIC_TRANSACTIONS, "},
      {"trans --columns TR_AMOUNT," + dir, "empty name"},
      {"config --columns TR_AMOUNT" + dir, "the columns are: 类型, 字段, 数值"},
      {"trans --bom" + dir, "--bom goes with --format csv only"},
      {"trans --format jsonl --bom" + dir, "--bom goes with --format csv only"},
      {"trans --format csv --encoding gbk --bom" + dir, "GBK has no byte order mark"},
      // A workbook is binary: never to a terminal, and it holds Unicode whatever --encoding says.
      {"trans --format xlsx" + dir, "--format xlsx needs --output FILE"},
      {"trans --format xlsx --encoding gbk --output " + Quoted(dir_ / "t.xlsx") + dir, "--encoding goes with"},
      {"trans --format xlsx --bom --output " + Quoted(dir_ / "t.xlsx") + dir, "--bom goes with --format csv only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The first case has empty args, so the program runs with no arguments at all.
    const auto result = Run(c.args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err.rfind("vesklog: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    // The hint must be followed directly by the line break. With the single line break counted
    // next, this makes it the end of the whole message.
    EXPECT_NE(result.err.find(" (see vesklog --help)\n"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // Never the parser's internals ("Check xml value in {csv->1,...} FAILED").
    for (const std::string_view internal : {"->", "FAILED", "{"}) {
      // These marks would show that a library's own error text had reached the user unedited.
      EXPECT_EQ(result.err.find(internal), std::string::npos) << internal << " in " << result.err;
    }
    EXPECT_TRUE(result.out.empty());
  }
}

TEST_F(VesklogExit, ColumnsPickAndOrderTheCellsInEveryFormat) {
  std::string bytes;
  bytes += TransactionRecord(0x07, "\x20\x16\x05\x12\x13\x45\x01");
  // 0x12 is BCD and must come out as 12 in all formats.
  bytes += TransactionRecord(0x12, "\x20\x16\x05\x13\x08\x00\x00");
  WriteWhole(dir_ / "trans_record_A.bin", bytes);
  // END_DATETIME is asked for twice and must appear twice, with the sequence number between,
  // although the record stores that number first.
  const std::string args = " --columns END_DATETIME,TR_GEN_SEQUENCE_NUMBER,END_DATETIME --dir " + Quoted(dir_);
  // The JSON objects repeat a key on purpose. Parsing them would typically merge the two, so the
  // raw text is compared. In the table a column is as wide as its widest cell plus two spaces, and
  // the last column is not padded. In the records format an empty line stands between records, not
  // after the last.
  const FormatCase cases[] = {
      {"csv",
       "END_DATETIME,TR_GEN_SEQUENCE_NUMBER,END_DATETIME\r\n"
       "2016-05-12 13:45:01,7,2016-05-12 13:45:01\r\n"
       "2016-05-13 08:00:00,12,2016-05-13 08:00:00\r\n"},
      {"jsonl",
       "{\"END_DATETIME\":\"2016-05-12 13:45:01\",\"TR_GEN_SEQUENCE_NUMBER\":\"7\",\"END_DATETIME\":\"2016-05-12 13:45:01\"}\n"
       "{\"END_DATETIME\":\"2016-05-13 08:00:00\",\"TR_GEN_SEQUENCE_NUMBER\":\"12\",\"END_DATETIME\":\"2016-05-13 08:00:00\"}\n"},
      {"table",
       "END_DATETIME         TR_GEN_SEQUENCE_NUMBER  END_DATETIME\n"
       "2016-05-12 13:45:01  7                       2016-05-12 13:45:01\n"
       "2016-05-13 08:00:00  12                      2016-05-13 08:00:00\n"},
      {"records",
       "END_DATETIME: 2016-05-12 13:45:01\nTR_GEN_SEQUENCE_NUMBER: 7\nEND_DATETIME: 2016-05-12 13:45:01\n"
       "\n"
       "END_DATETIME: 2016-05-13 08:00:00\nTR_GEN_SEQUENCE_NUMBER: 12\nEND_DATETIME: 2016-05-13 08:00:00\n"},
  };
  ExpectEachFormat("trans" + args, cases);

  // The one-record views by the titles they show; together with a date filter, on the rows it keeps.
  WriteWhole(dir_ / "total_A.bin", std::string(66, '\0'));
  const auto total = Run("total --format csv --columns 数值,字段 --dir " + Quoted(dir_));
  // The inner find gives the end of the first line and the outer one the end of the second, so the
  // substring is the header and the first row with their line ends.
  EXPECT_EQ(total.out.substr(0, total.out.find('\n', total.out.find('\n') + 1) + 1), "数值,字段\r\n0,TOT_GEN_SEQ_NB\r\n")
      << total.out;
  // The date filter works on the record and not on the cells shown: END_DATETIME is not among the
  // columns, yet the row of 12 May is dropped.
  const auto filtered = Run("trans --format csv --columns TR_GEN_SEQUENCE_NUMBER --from 2016-05-13 --dir " + Quoted(dir_));
  EXPECT_EQ(filtered.out, "TR_GEN_SEQUENCE_NUMBER\r\n12\r\n");
}

// --flags: each row's flags as the last column, after the columns asked for, in every format.
TEST_F(VesklogExit, FlagsComeLastInEveryFormat) {
  std::string good = TransactionRecord(0x07, "\x20\x16\x05\x12\x13\x45\x01");
  // Copies the seven bytes at offset 77 over those at offset 70. The lengths are equal, so no
  // later field moves.
  good.replace(70, 7, good, 77, 7);  // START_DATETIME as END_DATETIME: nothing to flag
  std::string damaged = good;
  // Gives the damaged record its own number, 12, to tell its row from those numbered 7.
  damaged[3] = 0x12;
  // The first of the amount's four bytes.
  damaged[9] = '\xAB';   // a TR_AMOUNT digit above 9
  // The third byte of the date, after the two bytes of the year.
  damaged[79] = '\x13';  // END_DATETIME in month 13
  // The second record is an erased slot, the last one cut off inside TR_AMOUNT.
  WriteWhole(dir_ / "trans_record_A.bin", good + std::string(130, '\xFF') + damaged + good.substr(0, 10));
  const std::string args = " --columns TR_GEN_SEQUENCE_NUMBER,TR_AMOUNT --flags --dir " + Quoted(dir_);
  // Damaged digits are still added up at their place value, and the flag tells the reader not to
  // rely on them. In the erased record each digit is 15, so the sequence number is 15 * 1111 =
  // 16665 and the amount 15 * 11111111 hundredths = 1666666.65. The byte 0xAB gives 10 * 10000000
  // + 11 * 1000000 hundredths = 1110000.00. Two flags on one row are joined by a semicolon, which
  // needs no quoting in CSV.
  const FormatCase cases[] = {
      {"csv",
       "TR_GEN_SEQUENCE_NUMBER,TR_AMOUNT,flags\r\n"
       "7,0.00,\r\n"
       "16665,1666666.65,erased\r\n"
       "12,1110000.00,bad-digits:TR_AMOUNT;bad-date:END_DATETIME\r\n"
       "7,,cut\r\n"},
      {"jsonl",
       "{\"TR_GEN_SEQUENCE_NUMBER\":\"7\",\"TR_AMOUNT\":\"0.00\",\"flags\":\"\"}\n"
       "{\"TR_GEN_SEQUENCE_NUMBER\":\"16665\",\"TR_AMOUNT\":\"1666666.65\",\"flags\":\"erased\"}\n"
       "{\"TR_GEN_SEQUENCE_NUMBER\":\"12\",\"TR_AMOUNT\":\"1110000.00\",\"flags\":\"bad-digits:TR_AMOUNT;bad-date:END_DATETIME\"}\n"
       "{\"TR_GEN_SEQUENCE_NUMBER\":\"7\",\"TR_AMOUNT\":\"\",\"flags\":\"cut\"}\n"},
      {"table",
       "TR_GEN_SEQUENCE_NUMBER  TR_AMOUNT   flags\n"
       "7                       0.00\n"
       "16665                   1666666.65  erased\n"
       "12                      1110000.00  bad-digits:TR_AMOUNT;bad-date:END_DATETIME\n"
       "7                                   cut\n"},
      {"records",
       "TR_GEN_SEQUENCE_NUMBER: 7\nTR_AMOUNT: 0.00\nflags:\n"
       "\n"
       "TR_GEN_SEQUENCE_NUMBER: 16665\nTR_AMOUNT: 1666666.65\nflags: erased\n"
       "\n"
       "TR_GEN_SEQUENCE_NUMBER: 12\nTR_AMOUNT: 1110000.00\nflags: bad-digits:TR_AMOUNT;bad-date:END_DATETIME\n"
       "\n"
       "TR_GEN_SEQUENCE_NUMBER: 7\nTR_AMOUNT:\nflags: cut\n"},
  };
  // An empty flag leaves no trailing spaces: the table line ends after the amount, and the records
  // line ends at the colon.
  ExpectEachFormat("trans" + args, cases);

  // Without --columns, after all of the view's columns; a one-record view's rows are its fields.
  const auto all = Run("trans --format csv --flags --dir " + Quoted(dir_));
  // TOT_AMOUNT is the view's last own column, so nothing may come between it and flags.
  EXPECT_TRUE(all.out.substr(0, all.out.find('\n') + 1).ends_with(",TOT_AMOUNT,flags\r\n")) << all.out;
  EXPECT_NE(all.out.find(",erased\r\n"), std::string::npos);
  // Replaces any total file with an erased one. In this view a record spreads over many rows, and
  // the first of them already carries the record's flag.
  WriteWhole(dir_ / "total_A.bin", std::string(66, '\xFF'));
  const auto total = Run("total --format csv --flags --columns 字段 --dir " + Quoted(dir_));
  EXPECT_EQ(total.out.substr(0, total.out.find('\n', total.out.find('\n') + 1) + 1),
            "字段,flags\r\nTOT_GEN_SEQ_NB,erased\r\n")
      << total.out;
}

TEST_F(VesklogExit, OutputWritesTheRowsIntoTheNamedFile) {
  const std::string samples = " --dir " + Quoted(VESK_SAMPLES_DIR);
  // Each round writes to the same file name, so the second and third also check that an existing
  // file is replaced and not added to.
  for (const std::string format : {"csv", "jsonl", "table"}) {
    const auto printed = Run("debug --format " + format + samples);
    const auto written = Run("debug --format " + format + " --output " + Quoted(dir_ / "rows") + samples);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_TRUE(written.out.empty()) << format;
    // The file must hold the same bytes that the same command prints, line ends included.
    EXPECT_EQ(testing::ReadWhole(dir_ / "rows"), printed.out) << format;
  }
  const auto book = Run("trans --format xlsx --output " + Quoted(dir_ / "trans.xlsx") + samples);
  EXPECT_EQ(book.exitCode, 0) << book.err;
  // A successful export is silent on both streams.
  EXPECT_TRUE(book.out.empty() && book.err.empty()) << book.err;
  EXPECT_EQ(testing::ReadWhole(dir_ / "trans.xlsx").substr(0, 4), "PK\x03\x04");  // a zip, as a workbook is
}

TEST_F(VesklogExit, AnOutputThatCannotBeWrittenIsExit1AndLeavesNoFile) {
  // A folder occupies the name of the output file, so writing fails although the parent folder
  // exists.
  std::filesystem::create_directory(dir_ / "taken.xlsx");
  const std::string samples = " --dir " + Quoted(VESK_SAMPLES_DIR);
  // Covers a missing parent folder for both a workbook and a text format, and a target name that
  // is taken.
  for (const std::string& args : {"trans --format xlsx --output " + Quoted(dir_ / "no" / "such" / "t.xlsx"),
                                 "trans --format xlsx --output " + Quoted(dir_ / "taken.xlsx"),
                                 "trans --format csv --output " + Quoted(dir_ / "no" / "t.csv")}) {
    SCOPED_TRACE(args);
    const auto result = Run(args + samples);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.rfind("vesklog: cannot write ", 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
  // A failed run must not have created the missing parent folders on the way, nor replaced the
  // folder that was already there.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "no"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "taken.xlsx"));
}

TEST_F(VesklogExit, ByteOrderMarkStartsOnlyAUtf8Csv) {
  WriteWhole(dir_ / "total_A.bin", std::string(66, '\0'));
  const auto plain = Run("total --format csv --dir " + Quoted(dir_));
  const auto marked = Run("total --format csv --bom --dir " + Quoted(dir_));
  EXPECT_EQ(marked.exitCode, 0) << marked.err;
  // The mark is three bytes in front of otherwise identical output, so nothing else may depend on
  // --bom.
  EXPECT_EQ(marked.out, "\xEF\xBB\xBF" + plain.out);
}

#ifdef __linux__
// A full disk must not pass for success: the rows were not written.
TEST_F(VesklogExit, OutputThatCannotBeWrittenIsExit1) {
  // The command is built by hand because RunVesklog sends stdout to a file in the scratch folder.
  // Writes to /dev/full fail as on a disk with no space left; with buffered output that may show
  // only at the final flush, so the exit status has to take the flush into account.
  const std::string command = std::string("\"") + VESKLOG_PATH + "\" trans --format csv --dir " +
                              Quoted(VESK_SAMPLES_DIR) + " >/dev/full 2>" + Quoted(dir_ / "err.txt");
  const int status = std::system(command.c_str());
  // The exit status has a meaning only if the process ended normally, so this is checked first and
  // ends the test otherwise.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(testing::ReadWhole(dir_ / "err.txt").find("cannot write the standard output"), std::string::npos);
}
#endif

TEST_F(VesklogExit, EachCommandsHelpCarriesItsOwnTextOnly) {
  // Line breaks inside some texts pin where a line ends: "table|csv|jsonl|records\n" shows that
  // the format list of check stops there, without xlsx.
  const struct {
    std::string args;
    std::vector<std::string_view> says;
    std::vector<std::string_view> never;  // another command's text
  } cases[] = {
      {"--help",
       {"offline", "trans", "error", "debug", "config", "total", "info", "--side", "--dir", "--file", "--from",
        "--to", "--format", "jsonl", "xlsx", "--output", "records", "--columns", "--encoding", "gbk", "--bom",
        "--flags", "YYYY-MM-DD", "打开文件失败！", "文件太大！", "vesklog export --help", "vesklog check --help",
        "one file per kind.\n", "totalizers add up.\n"},
       {"duckdb.sql", "totals-file", "Exit status: 0 no problem"}},
      {"export --help",
       {"ROOT", "--out", "--jobs", "--encoding", "--bom", "problems.csv", "findings.csv", "duckdb.sql",
        "spark_schema.txt", "manifest.csv", "sha256", "--batch", "--since-manifest", "fleet.sql",
        "Exit status: 0 no problem"},
       {"Dates for --from", "--columns", "--flags adds", "--format xlsx", "打开文件失败！", "totals-file"}},
      {"check --help",
       {"--dir", "--side", "table|csv|jsonl|records\n", "amount", "sequence", "totalizer", "totals-file", "flag",
        "Exit status: 0 no finding"},
       {"Dates for --from", "--columns", "--flags adds", "xlsx", "打开文件失败！", "duckdb.sql"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto result = Run(c.args);
    EXPECT_EQ(result.exitCode, 0);
    for (const std::string_view text : c.says) EXPECT_NE(result.out.find(text), std::string::npos) << text;
    // Keeps the help texts apart: wording that moves into text shared by the commands would turn
    // up here under the wrong one.
    for (const std::string_view text : c.never) EXPECT_EQ(result.out.find(text), std::string::npos) << text;
  }
}

TEST_F(VesklogExit, GbkOutputCarriesTheBoardsBytes) {
  // A debug record whose TEXT (offset 45) holds 中文 in GBK, as the board writes it.
  std::string record(130, '\0');
  record.replace(2, 6, "main.c");
  // Two characters of two bytes each and " ok" make seven bytes. They replace exactly seven, so
  // the record keeps its 130 bytes.
  record.replace(45, 7, "\xD6\xD0\xCE\xC4 ok", 7);
  WriteWhole(dir_ / "debug_A.bin", record);

  const auto gbk = Run("debug --format csv --encoding gbk --dir " + Quoted(dir_));
  EXPECT_EQ(gbk.exitCode, 0) << gbk.err;
  // The commas on both sides show that the cell is exactly this text: the zero bytes that follow
  // it in the record are not printed.
  EXPECT_NE(gbk.out.find(",\xD6\xD0\xCE\xC4 ok,"), std::string::npos) << gbk.out;
  const auto utf8 = Run("debug --format csv --dir " + Quoted(dir_));
  // The same file without --encoding: UTF-8 is the default, so the stored GBK bytes are converted.
  EXPECT_NE(utf8.out.find(",中文 ok,"), std::string::npos) << utf8.out;
  // The header is ASCII in either encoding; the config view's Chinese titles are converted too.
  WriteWhole(dir_ / "total_A.bin", std::string(66, '\0'));
  const auto titles = Run("total --format csv --encoding gbk --dir " + Quoted(dir_));
  // The titles are spelled out as bytes because this source file is UTF-8, where the literal
  // characters would give other bytes than GBK does.
  EXPECT_EQ(titles.out.rfind("\xD7\xD6\xB6\xCE,\xCA\xFD\xD6\xB5\r\n", 0), 0u) << titles.out;  // 字段,数值
}

}  // namespace
}  // namespace vesk::cli
