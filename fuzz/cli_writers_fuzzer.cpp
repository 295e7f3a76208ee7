// The three row writers and its GBK output on rows of any bytes, under the column titles of one of
// the seven views (the first input byte chooses it). The rest of the input is the cells, separated
// by 0x1E, filling the rows in order.
//  - CSV parsed back by a strict RFC 4180 reader gives exactly the titles and cells, every line
//    ending in CRLF;
//  - every JSON line parses, is an object whose keys are the titles in column order and whose
//    values are strings, each the cell itself when the cell is UTF-8;
//  - the table is valid UTF-8 with no control character but its line ends, one line per row plus
//    the titles;
//  - CSV and JSON lines, with and without an export's origin columns, written batch by batch into
//    blocks, as vesklog streams them, equal one whole write into a string;
//  - GBK output written through the sink in pieces of any size equals the whole text converted at
//    once: no character is lost or doubled at a piece boundary.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codepage.h"
#include "fuzz_check.h"
#include "output_sink.h"
#include "row_writer.h"
#include "strict_csv.h"
#include "view_kinds.h"

namespace {

using namespace vesk;

std::string WriteAll(RowFormat format, const std::vector<std::string_view>& titles, const RowTable& rows) {
  std::string out;
  StringSink sink(out);
  const RowWriter writer(format, titles);
  writer.WriteHeader(sink);
  writer.WriteRows(rows, sink);
  VESK_FUZZ_CHECK(sink.Finish());
  return out;
}

void CheckCsv(const std::vector<std::string_view>& titles, const RowTable& rows) {
  const auto csv = testing::ParseStrictCsv(WriteAll(RowFormat::Csv, titles, rows));
  VESK_FUZZ_CHECK(csv.error.empty());
  const auto& records = csv.records;
  VESK_FUZZ_CHECK(records.size() == rows.rowCount() + 1);
  for (std::size_t column = 0; column < titles.size(); ++column) {
    VESK_FUZZ_CHECK(records[0].size() == titles.size());
    VESK_FUZZ_CHECK(records[0][column] == titles[column]);
  }
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    const auto& record = records[row + 1];
    VESK_FUZZ_CHECK(record.size() == titles.size());
    for (std::size_t column = 0; column < titles.size(); ++column) VESK_FUZZ_CHECK(record[column] == rows.cell(row, column));
  }
}

void CheckJsonLines(const std::vector<std::string_view>& titles, const RowTable& rows) {
  const std::string out = WriteAll(RowFormat::Jsonl, titles, rows);
  std::size_t lines = 0;
  std::size_t begin = 0;
  while (begin < out.size()) {
    const std::size_t end = out.find('\n', begin);
    VESK_FUZZ_CHECK(end != std::string::npos);
    const auto parsed = nlohmann::ordered_json::parse(out.substr(begin, end - begin), nullptr, false);
    VESK_FUZZ_CHECK(!parsed.is_discarded());
    VESK_FUZZ_CHECK(parsed.is_object() && parsed.size() == titles.size());
    VESK_FUZZ_CHECK(lines < rows.rowCount());
    std::size_t column = 0;
    for (const auto& [key, value] : parsed.items()) {
      VESK_FUZZ_CHECK(key == titles[column]);
      VESK_FUZZ_CHECK(value.is_string());
      const std::string_view cell = rows.cell(lines, column);
      if (fuzz::IsValidUtf8(cell)) VESK_FUZZ_CHECK(value.get_ref<const std::string&>() == cell);
      ++column;
    }
    ++lines;
    begin = end + 1;
  }
  VESK_FUZZ_CHECK(lines == rows.rowCount());
}

void CheckTable(const std::vector<std::string_view>& titles, const RowTable& rows) {
  const std::string out = WriteAll(RowFormat::Table, titles, rows);
  VESK_FUZZ_CHECK(fuzz::IsValidUtf8(out));
  std::size_t lines = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte == '\n') {
      ++lines;
      continue;
    }
    VESK_FUZZ_CHECK(byte >= 0x20 && byte != 0x7F);
    // C1 controls (U+0080 to U+009F) act on terminals too.
    if (byte == 0xC2 && i + 1 < out.size()) VESK_FUZZ_CHECK(static_cast<unsigned char>(out[i + 1]) >= 0xA0);
  }
  VESK_FUZZ_CHECK(lines == rows.rowCount() + 1);
}

void CheckGbkPieces(const std::vector<std::string_view>& titles, const RowTable& rows, std::string_view pieceSizes) {
  const std::string utf8 = WriteAll(RowFormat::Jsonl, titles, rows);  // always valid UTF-8, whatever the cells hold
  std::string gbk;
  StringSink gbkOut(gbk);
  const std::size_t blockSize = pieceSizes.empty() ? 1 : 1 + static_cast<unsigned char>(pieceSizes[0]) % 64;
  Cp936Sink sink(gbkOut, blockSize);
  std::size_t at = 0;
  std::size_t piece = 0;
  while (at < utf8.size()) {
    const std::size_t length = pieceSizes.empty() ? utf8.size() : 1 + static_cast<unsigned char>(pieceSizes[piece++ % pieceSizes.size()]) % 16;
    sink.Write(std::string_view(utf8).substr(at, length));
    at += length;
  }
  VESK_FUZZ_CHECK(sink.Finish());
  VESK_FUZZ_CHECK(gbk == Utf8ToCp936(utf8));
}

// A sink in blocks, as a file's is.
class BlocksToString final : public BlockSink {
 public:
  BlocksToString(std::string& out, std::size_t blockSize) : BlockSink(blockSize), out_(out) {}

 protected:
  void Deliver(std::string_view block) override { out_.append(block); }
  bool Done() override { return true; }

 private:
  std::string& out_;
};

// vesklog streams CSV and JSON lines a batch of rows at a time into a file's blocks, and an export
// into a string, record numbers counted on from batch to batch: the header, then the batches, give
// exactly what one write of all the rows gives.
void CheckBatches(const std::vector<std::string_view>& titles, const RowTable& rows, std::size_t batchRows,
                  std::size_t blockSize) {
  for (const RowFormat format : {RowFormat::Csv, RowFormat::Jsonl}) {
    for (const bool origin : {false, true}) {
      const RowWriter writer = origin ? RowWriter(format, titles, RowOrigin{"a/b", "A"}) : RowWriter(format, titles);
      std::string whole;
      StringSink wholeSink(whole);
      writer.WriteHeader(wholeSink);
      writer.WriteRows(rows, wholeSink);
      VESK_FUZZ_CHECK(wholeSink.Finish());

      std::string streamed;
      BlocksToString blocks(streamed, blockSize);
      writer.WriteHeader(blocks);
      RowTable batch(rows.columnCount());
      std::size_t firstRecord = 0;
      for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        batch.StartRow(rows.sourceOffset(row));
        for (std::size_t column = 0; column < rows.columnCount(); ++column) batch.AddCell(rows.cell(row, column));
        if (batch.rowCount() == batchRows || row + 1 == rows.rowCount()) {
          writer.WriteRows(batch, blocks, firstRecord);
          firstRecord += batch.rowCount();
          batch.Clear();
        }
      }
      VESK_FUZZ_CHECK(blocks.Finish());
      VESK_FUZZ_CHECK(streamed == whole);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto views = AllViews();
  const ViewDescriptor& view = views[data[0] % views.size()];
  const std::vector<std::string_view> titles(view.columnTitles.begin(), view.columnTitles.end());

  const std::string_view cells(reinterpret_cast<const char*>(data) + 1, size - 1);
  RowTable rows(titles.size());
  std::size_t column = 0;
  std::size_t begin = 0;
  while (begin <= cells.size() && !cells.empty()) {
    std::size_t end = cells.find('\x1E', begin);
    if (end == std::string_view::npos) end = cells.size();
    if (column == 0) rows.StartRow(begin);
    rows.AddCell(cells.substr(begin, end - begin));
    column = (column + 1) % titles.size();
    begin = end + 1;
  }
  while (column != 0) {
    rows.AddCell("");
    column = (column + 1) % titles.size();
  }

  CheckCsv(titles, rows);
  CheckJsonLines(titles, rows);
  CheckTable(titles, rows);
  // Small blocks too, so rows straddle the sink's block boundaries.
  CheckBatches(titles, rows, 1 + data[0] % 4, 1 + data[0] / 8 % 32 * 16);
  CheckGbkPieces(titles, rows, cells.substr(0, 8));
  return 0;
}
