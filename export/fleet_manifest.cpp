/*
 * Writes an export's manifest as CSV and reads it back strictly. ManifestText turns rows into
 * text; ParseManifest checks the header, lets SplitRecords cut the text into cells, tests each row
 * alone with RowFault and then against the station's earlier rows. The first fault ends the parse
 * with a message and no rows. ReadManifest finds and loads the file and puts its path before such
 * a message. BatchNameAt makes names of a form that IsBatchName accepts.
 */
#include "fleet_manifest.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "log_folder.h"
#include "path_text.h"

namespace vesk::fleet {
namespace {

// StationStateName indexes this by the enum's value and ParseManifest casts a position back to the
// enum, so the order must be StationState's own.
constexpr std::array kStateNames{std::string_view("new"), std::string_view("changed"), std::string_view("unchanged"),
                                 std::string_view("removed")};

// Quotes a cell only when it needs it: a,"b is written as "a,""b", while plain text goes in as it
// is.
void AppendCell(std::string& line, std::string_view cell) {
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    line.append(cell);
    return;
  }
  line.push_back('"');
  for (const char c : cell) {
    if (c == '"') line.push_back('"');
    line.push_back(c);
  }
  line.push_back('"');
}

// Splits the text into CSV records (RFC 4180: a quoted cell may hold commas, quotes doubled and
// line breaks). Each record remembers the line it starts on. False, with `error`, on a quote out
// of place or a text that does not end with a line break.
struct Record {
  std::size_t line = 0;
  std::vector<std::string> cells;
};

bool SplitRecords(std::string_view text, std::vector<Record>& records, std::string& error) {
  std::size_t line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    Record record{line, {}};
    // One cell a round: for a,"b,c" and a line break, the cells are a and b,c.
    for (;;) {
      std::string cell;
      if (i < text.size() && text[i] == '"') {
        ++i;
        for (;;) {
          if (i >= text.size()) {
            error = "line " + std::to_string(record.line) + ": a quoted cell is not closed";
            return false;
          }
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              cell.push_back('"');
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          // A break inside quotes moves the line count on, while record.line keeps the line where
          // the record began.
          if (text[i] == '\n') ++line;
          cell.push_back(text[i++]);
        }
        // i now stands just past the closing quote. The end of the text is let through here and
        // reported below as a missing line break.
        if (i < text.size() && text[i] != ',' && text[i] != '\n') {
          error = "line " + std::to_string(line) + ": text after a quoted cell";
          return false;
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\n') {
          // Refusing the carriage return makes a CRLF row fail instead of leaving a stray
          // character on its last cell.
          if (text[i] == '"' || text[i] == '\r') {
            error = "line " + std::to_string(line) + ": a quote or carriage return in an unquoted cell";
            return false;
          }
          cell.push_back(text[i++]);
        }
      }
      record.cells.push_back(std::move(cell));
      if (i >= text.size()) {
        error = "line " + std::to_string(line) + ": the last line has no line break (the file is cut short)";
        return false;
      }
      // Steps over the separator. After a comma another cell always follows, so a row ending in a
      // comma has an empty last cell.
      if (text[i++] == '\n') break;
    }
    ++line;
    records.push_back(std::move(record));
  }
  return true;
}

// Empty text is no number, so RowFault tests for an empty size before it asks.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYY-MM-DDThh:mm:ss.nnnnnnnnnZ", the form station_plan.cpp writes.
bool IsModifiedText(std::string_view text) {
  // Each d stands for a digit and every other character for itself. This tests the form alone: a
  // month of 99 passes.
  constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:dd.dddddddddZ";
  if (text.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    if (kForm[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != kForm[i]) return false;
  }
  return true;
}

bool IsDigest(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Why the row is not one an export writes; empty when it is.
std::string RowFault(const ManifestRow& row) {
  if (row.source.empty()) return "source is empty";
  if (!row.batch.empty() && !IsBatchName(row.batch)) return "batch \"" + row.batch + "\" is no batch name";
  if (row.state == StationState::Removed) {
    if (!row.file.empty() || !row.size.empty() || !row.modified.empty() || !row.sha256.empty()) {
      return "a removed station's row names a file";
    }
    return {};
  }
  // A station may have a row that names no file; ParseManifest then accepts no other row for it.
  if (row.file.empty()) {
    if (!row.size.empty() || !row.modified.empty() || !row.sha256.empty()) return "a row without a file has a size, time or digest";
    return {};
  }
  if (!LogFileSlotOf(row.file)) return "\"" + row.file + "\" is no log file's name";
  if (!row.size.empty() && !AllDigits(row.size)) return "size \"" + row.size + "\" is no number of bytes";
  if (!row.modified.empty() && !IsModifiedText(row.modified)) {
    return "modified \"" + row.modified + "\" is not YYYY-MM-DDThh:mm:ss.nnnnnnnnnZ";
  }
  // The digest is not tied to these two: it may be empty beside them or given without them.
  if (row.size.empty() != row.modified.empty()) return "size and modified must both be given or both be empty";
  if (!row.sha256.empty() && !IsDigest(row.sha256)) return "sha256 \"" + row.sha256 + "\" is not 64 lowercase hex digits";
  return {};
}

}  // namespace

std::string_view StationStateName(StationState state) { return kStateNames[static_cast<std::size_t>(state)]; }

const std::vector<std::string_view>& ManifestColumns() {
  static const std::vector<std::string_view> columns{"source", "file", "size", "modified", "sha256", "batch", "state"};
  return columns;
}

std::string ManifestText(const std::vector<ManifestRow>& rows) {
  std::string text;
  for (const auto column : ManifestColumns()) {
    if (!text.empty()) text.push_back(',');
    text.append(column);
  }
  text.push_back('\n');
  for (const auto& row : rows) {
    for (const std::string* cell : {&row.source, &row.file, &row.size, &row.modified, &row.sha256, &row.batch}) {
      AppendCell(text, *cell);
      text.push_back(',');
    }
    // The state needs no AppendCell, since none of its names holds a character that calls for
    // quotes.
    text.append(StationStateName(row.state)).push_back('\n');
  }
  return text;
}

ManifestReading ParseManifest(std::string_view text) {
  ManifestReading reading;
  const auto& columns = ManifestColumns();
  // The header first: another file (a kind's CSV, a CRLF copy) is named for what it is.
  if (!text.starts_with(ManifestText({}))) {
    reading.error = "line 1: the header is not \"source,file,size,modified,sha256,batch,state\": not a manifest";
    return reading;
  }
  std::vector<Record> records;
  if (!SplitRecords(text, records, reading.error)) return reading;
  // Per station: its batch and state, and the files named so far.
  struct Station {
    std::string batch;
    StationState state;
    std::vector<std::string> files;
  };
  std::map<std::string, Station> stations;
  // Record 0 is the header, which was compared above.
  for (std::size_t r = 1; r < records.size(); ++r) {
    const Record& record = records[r];
    // Drops the rows accepted so far, so a caller never gets part of a manifest along with an
    // error.
    const auto fail = [&](const std::string& why) {
      reading.rows.clear();
      reading.error = "line " + std::to_string(record.line) + ": " + why;
      return reading;
    };
    if (record.cells.size() != columns.size()) {
      return fail(std::to_string(record.cells.size()) + " cells where a manifest row has " + std::to_string(columns.size()));
    }
    const auto state = std::find(kStateNames.begin(), kStateNames.end(), record.cells[6]);
    if (state == kStateNames.end()) return fail("state \"" + record.cells[6] + "\" is none of new, changed, unchanged, removed");
    ManifestRow row{record.cells[0], record.cells[1], record.cells[2], record.cells[3], record.cells[4], record.cells[5],
                    static_cast<StationState>(state - kStateNames.begin())};
    if (const std::string fault = RowFault(row); !fault.empty()) return fail(fault);
    // try_emplace leaves an existing entry as it is, so a station keeps the batch and state of its
    // first row and later rows are held against them.
    auto [station, first] = stations.try_emplace(row.source, Station{row.batch, row.state, {}});
    if (!first && (station->second.batch != row.batch || station->second.state != row.state)) {
      return fail("station \"" + row.source + "\" has rows of two batches or states");
    }
    auto& files = station->second.files;
    // A row without a file must be its station's only one, whichever comes first: this row is
    // refused if it names no file, or if an earlier one named none.
    if (!first && (row.file.empty() || std::find(files.begin(), files.end(), "") != files.end())) {
      return fail("station \"" + row.source + "\" is listed twice");
    }
    if (std::find(files.begin(), files.end(), row.file) != files.end()) {
      return fail("station \"" + row.source + "\" lists " + row.file + " twice");
    }
    // An empty name is stored too; the search for "" above relies on it.
    files.push_back(row.file);
    reading.rows.push_back(std::move(row));
  }
  return reading;
}

ManifestReading ReadManifest(const std::filesystem::path& path) {
  std::error_code error;
  // A folder stands for the manifest inside it. A path that does not exist gives false and is then
  // tried as a file.
  const bool folder = std::filesystem::is_directory(path, error);
  const std::filesystem::path file = folder ? path / std::filesystem::u8path(kManifestName) : path;
  ManifestReading reading;
  std::ifstream in(file, std::ios::binary);
  // On some systems a directory opens as a stream without an error, so it is tested for
  // separately.
  if (!in || std::filesystem::is_directory(file, error)) {
    reading.error = PathText(file) + ": cannot be read (no such manifest file)";
    return reading;
  }
  std::ostringstream bytes;
  // An empty file inserts nothing, which marks bytes as failed but not in; its empty text then
  // fails the header check.
  bytes << in.rdbuf();
  if (in.bad()) {
    reading.error = PathText(file) + ": cannot be read";
    return reading;
  }
  reading = ParseManifest(bytes.str());
  if (!reading.ok()) reading.error = PathText(file) + ": " + reading.error;
  return reading;
}

std::string BatchNameAt(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  // Rounding down, not towards zero, keeps the time of day from going negative before 1970. A
  // moment 97445.9 seconds after the epoch becomes second 97445, day 1 and 11045 seconds into it:
  // 1970-01-02T030405Z. Two moments within one second get the same name.
  const auto second = floor<seconds>(moment);
  const auto day = floor<days>(second);
  const year_month_day date(day);
  const hh_mm_ss clock(second - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

bool IsBatchName(std::string_view name) {
  // With no leading dot and no slash among the allowed characters, a name is always one plain path
  // component, never "." or "..".
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
  });
}

}  // namespace vesk::fleet
