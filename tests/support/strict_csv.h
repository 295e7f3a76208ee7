#pragma once
// A strict RFC 4180 reader for the tests and fuzzers that read our CSV back: CRLF line ends only,
// every line (the last included) ended by one; a quote only opens a field or stands doubled inside
// a quoted one; a bare CR or LF only inside quotes. Anything else is an error, not a guess.
#include <string>
#include <string_view>
#include <vector>

namespace vesk::testing {

using CsvRecord = std::vector<std::string>;

struct StrictCsv {
  std::vector<CsvRecord> records;
  std::string error;  // empty when the text is such CSV
};

inline StrictCsv ParseStrictCsv(std::string_view text) {
  const auto fail = [](std::string why) { return StrictCsv{{}, std::move(why)}; };
  StrictCsv parsed;
  std::size_t i = 0;
  while (i < text.size()) {
    CsvRecord record;
    for (;;) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        ++i;
        for (;;) {
          if (i >= text.size()) return fail("unterminated quoted field");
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
          if (text[i] == '"') return fail("quote inside an unquoted field");
          if (text[i] == '\n') return fail("line not ended by CRLF");
          field.push_back(text[i++]);
        }
      }
      record.push_back(std::move(field));
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      if (i >= text.size()) return fail("last line has no CRLF");
      if (text.substr(i, 2) != "\r\n") return fail("field not followed by a comma or CRLF");
      i += 2;
      break;
    }
    parsed.records.push_back(std::move(record));
  }
  return parsed;
}

}  // namespace vesk::testing
