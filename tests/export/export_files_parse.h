#pragma once
// Reading an export back: an RFC 4180 reader for the CSV files and a JSON lines reader that keeps
// the keys in file order, so tests compare what an engine would load, not bytes.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::export_testing {

using Record = std::vector<std::string>;

struct Parsed {
  Record header;
  std::vector<Record> rows;
  std::string error;  // empty when the text was well-formed
};

// Every line must end in CRLF; a quoted field may hold commas, quotes (doubled) and line breaks.
inline Parsed ParseCsv(std::string_view text) {
  Parsed parsed;
  std::vector<Record> records;
  Record record;
  std::string field;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '"') {
      ++at;
      for (;;) {
        if (at >= text.size()) return Parsed{{}, {}, "unterminated quoted field"};
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field.push_back('"');
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field.push_back(text[at++]);
      }
    }
    while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') field.push_back(text[at++]);
    if (at >= text.size()) return Parsed{{}, {}, "last line has no CRLF"};
    record.push_back(std::move(field));
    field.clear();
    if (text[at] == ',') {
      ++at;
      continue;
    }
    if (text.substr(at, 2) != "\r\n") return Parsed{{}, {}, "line not ended by CRLF"};
    at += 2;
    records.push_back(std::move(record));
    record.clear();
  }
  if (records.empty()) return Parsed{{}, {}, "no header line"};
  parsed.header = std::move(records.front());
  parsed.rows.assign(std::make_move_iterator(records.begin() + 1), std::make_move_iterator(records.end()));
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
