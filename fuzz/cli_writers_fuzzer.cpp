// vesklog's three writers and its GBK output on rows of any bytes, under the column titles of one of
// the seven views (the first input byte chooses it). The rest of the input is the cells, separated
// by 0x1E, filling the rows in order.
//  - CSV parsed back by a strict RFC 4180 reader gives exactly the titles and cells, every line
//    ending in CRLF;
//  - every JSON line parses, is an object whose keys are the titles in column order and whose
//    values are strings, each the cell itself when the cell is UTF-8;
//  - the table is valid UTF-8 with no control character but its line ends, one line per row plus
//    the titles;
//  - CSV and JSON lines written batch by batch, as vesklog streams them, equal one whole write;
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
#include "row_writers.h"
#include "view_kinds.h"

namespace {

using namespace vesk;
using namespace vesk::cli;

using Records = std::vector<std::vector<std::string>>;

// Strict RFC 4180 with CRLF line ends; nullopt when the text is not such CSV.
std::optional<Records> ParseCsv(std::string_view text) {
  Records records;
  std::size_t i = 0;
  while (i < text.size()) {
    std::vector<std::string> record;
    while (true) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        ++i;
        while (true) {
          if (i >= text.size()) return std::nullopt;
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field.push_back('"');
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          field.push_back(text[i++]);
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\r') {
          if (text[i] == '"' || text[i] == '\n') return std::nullopt;
          field.push_back(text[i++]);
        }
      }
      record.push_back(std::move(field));
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      if (text.substr(i, 2) != "\r\n") return std::nullopt;
      i += 2;
      break;
    }
    records.push_back(std::move(record));
  }
  return records;
}

void CheckCsv(const std::vector<std::string_view>& titles, const RowTable& rows, std::size_t blockSize) {
  std::string out;
  StringSink sink(out, blockSize);
  WriteCsv(titles, rows, sink);
  VESK_FUZZ_CHECK(sink.Finish());
  const auto records = ParseCsv(out);
  VESK_FUZZ_CHECK(records.has_value());
  VESK_FUZZ_CHECK(records->size() == rows.rowCount() + 1);
  for (std::size_t column = 0; column < titles.size(); ++column) {
    VESK_FUZZ_CHECK((*records)[0].size() == titles.size());
    VESK_FUZZ_CHECK((*records)[0][column] == titles[column]);
  }
  for (std::size_t row = 0; row < rows.rowCount(); ++row) {
    const auto& record = (*records)[row + 1];
    VESK_FUZZ_CHECK(record.size() == titles.size());
    for (std::size_t column = 0; column < titles.size(); ++column) VESK_FUZZ_CHECK(record[column] == rows.cell(row, column));
  }
}

void CheckJsonLines(const std::vector<std::string_view>& titles, const RowTable& rows, std::size_t blockSize) {
  std::string out;
  StringSink sink(out, blockSize);
  WriteJsonLines(titles, rows, sink);
  VESK_FUZZ_CHECK(sink.Finish());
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

void CheckTable(const std::vector<std::string_view>& titles, const RowTable& rows, std::size_t blockSize) {
  std::string out;
  StringSink sink(out, blockSize);
  WriteTable(titles, rows, sink);
  VESK_FUZZ_CHECK(sink.Finish());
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
  std::string utf8;
  StringSink whole(utf8);
  WriteJsonLines(titles, rows, whole);  // always valid UTF-8, whatever the cells hold
  VESK_FUZZ_CHECK(whole.Finish());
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

// vesklog streams CSV and JSON lines a batch of rows at a time: the header, then the batches,
// give exactly what one write of all the rows gives.
void CheckBatches(const std::vector<std::string_view>& titles, const RowTable& rows, std::size_t batchRows) {
  for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::Jsonl}) {
    std::string whole;
    StringSink wholeSink(whole);
    WriteRows(format, titles, rows, wholeSink);
    VESK_FUZZ_CHECK(wholeSink.Finish());

    std::string streamed;
    StringSink streamSink(streamed, 7);
    WriteHeader(format, titles, streamSink);
    RowTable batch(rows.columnCount());
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
      batch.StartRow(rows.sourceOffset(row));
      for (std::size_t column = 0; column < rows.columnCount(); ++column) batch.AddCell(rows.cell(row, column));
      if (batch.rowCount() == batchRows || row + 1 == rows.rowCount()) {
        WriteBatch(format, titles, batch, streamSink);
        batch.Clear();
      }
    }
    VESK_FUZZ_CHECK(streamSink.Finish());
    VESK_FUZZ_CHECK(streamed == whole);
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

  // Small blocks too, so rows straddle the sink's block boundaries.
  const std::size_t blockSize = 1 + data[0] / 8 % 32 * 16;
  CheckCsv(titles, rows, blockSize);
  CheckJsonLines(titles, rows, blockSize);
  CheckTable(titles, rows, blockSize);
  CheckBatches(titles, rows, 1 + data[0] % 4);
  CheckGbkPieces(titles, rows, cells.substr(0, 8));
  return 0;
}
