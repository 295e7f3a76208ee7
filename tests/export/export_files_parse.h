#pragma once
// Reading an export back: the CSV files through the strict RFC 4180 reader, the JSON lines keeping
// the keys in file order, so tests compare what an engine would load, not bytes.
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "../support/strict_csv.h"

namespace vesk::export_testing {

using Record = testing::CsvRecord;

struct Parsed {
  Record header;
  std::vector<Record> rows;
  std::string error;  // empty when the text was well-formed
};

inline Parsed ParseCsv(std::string_view text) {
  testing::StrictCsv csv = testing::ParseStrictCsv(text);
  if (!csv.error.empty()) return Parsed{{}, {}, csv.error};
  if (csv.records.empty()) return Parsed{{}, {}, "no header line"};
  Parsed parsed;
  parsed.header = std::move(csv.records.front());
  parsed.rows.assign(std::make_move_iterator(csv.records.begin() + 1), std::make_move_iterator(csv.records.end()));
  return parsed;
}

// Each line one object; the header is the first line's keys. Numbers are kept as their text.
inline Parsed ParseJsonLines(std::string_view text) {
  Parsed parsed;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return Parsed{{}, {}, "last line has no LF"};
    nlohmann::ordered_json object;
    try {
      object = nlohmann::ordered_json::parse(text.substr(at, end - at));
    } catch (const std::exception& e) {
      return Parsed{{}, {}, e.what()};
    }
    Record keys;
    Record values;
    for (const auto& [key, value] : object.items()) {
      keys.push_back(key);
      values.push_back(value.is_string() ? value.get<std::string>() : value.dump());
    }
    if (parsed.rows.empty()) parsed.header = keys;
    if (keys != parsed.header) return Parsed{{}, {}, "keys differ between lines"};
    parsed.rows.push_back(std::move(values));
    at = end + 1;
  }
  return parsed;
}

}  // namespace vesk::export_testing
