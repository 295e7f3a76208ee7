#include "station_checks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "load_log_file.h"
#include "side_checks.h"
#include "sides.h"

namespace vesk::checks {
namespace {

std::size_t KindRank(ViewKind kind) { return static_cast<std::size_t>(kind); }

// Loads and decodes one file of the side; nothing when it is missing, a `file` finding when it
// is there but cannot be loaded.
std::optional<RowTable> LoadChecked(const std::filesystem::path& dir, std::string_view side, ViewKind kind,
                                    std::vector<Finding>& out) {
  const ViewDescriptor& view = Describe(kind);
  const std::filesystem::path path = LogFilePath(dir, view.prefix, side);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  const LoadResult loaded = LoadLogFileAt(path);
  if (!loaded.ok()) {
    out.push_back({side, kind, std::nullopt, std::nullopt, Check::File, std::string(),
                   std::string(), std::string(LoadFailureMessage(*loaded.failure)) + " " + loaded.reason});
    return std::nullopt;
  }
  return std::move(DecodeView(view, loaded.data(), nullptr).rows);
}

void AppendNumber(std::string& text, const std::optional<std::size_t>& number) {
  if (number) text.append(std::to_string(*number));
}

}  // namespace

bool ListsBefore(const Finding& a, const Finding& b) {
  const auto sideRank = [](std::string_view side) { return side == kSides[0] ? 0 : 1; };
  if (a.side != b.side) return sideRank(a.side) < sideRank(b.side);
  if (a.kind != b.kind) return KindRank(a.kind) < KindRank(b.kind);
  if (a.record != b.record) return a.record < b.record;  // no record (a file's) comes first
  return a.check < b.check;
}

void SortFindings(std::vector<Finding>& findings) { std::stable_sort(findings.begin(), findings.end(), ListsBefore); }

std::vector<Finding> CheckSide(const std::filesystem::path& dir, std::string_view side) {
  std::vector<Finding> findings;
  const auto offline = LoadChecked(dir, side, ViewKind::Offline, findings);
  const auto trans = LoadChecked(dir, side, ViewKind::Transactions, findings);
  const auto totals = LoadChecked(dir, side, ViewKind::Totalizer, findings);
  const auto pointer = [](const std::optional<RowTable>& table) { return table ? &*table : nullptr; };
  CheckDecodedSide({side, pointer(offline), pointer(trans), pointer(totals)}, findings);
  SortFindings(findings);
  return findings;
}

std::vector<Finding> CheckFolder(const std::filesystem::path& dir) {
  std::vector<Finding> findings = CheckSide(dir, kSides[0]);
  std::vector<Finding> sideB = CheckSide(dir, kSides[1]);
  findings.insert(findings.end(), std::make_move_iterator(sideB.begin()), std::make_move_iterator(sideB.end()));
  return findings;
}

RowTable FindingRows(const std::vector<Finding>& findings) {
  RowTable rows(kFindingColumns.size());
  for (const Finding& finding : findings) {
    rows.StartRow(finding.offset.value_or(0));
    rows.AddCell(finding.side);
    rows.AddCell(Describe(finding.kind).cliName);
    AppendNumber(rows.text(), finding.record);
    rows.EndCell();
    AppendNumber(rows.text(), finding.offset);
    rows.EndCell();
    rows.AddCell(CheckName(finding.check));
    rows.AddCell(finding.field);
    rows.AddCell(finding.expected);
    rows.AddCell(finding.found);
  }
  return rows;
}

}  // namespace vesk::checks
