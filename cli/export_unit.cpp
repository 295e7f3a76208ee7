/*
 * Splits an export into units of one log file each and turns a unit into text: its rows, its
 * problem lines and its counts. PlanUnits fixes the order of the output, and ExportOneUnit works
 * from its arguments alone, returning what it made instead of writing it.
 */
#include "export_unit.h"

#include "load_log_file.h"

namespace vesk::cli {

// Order is folder, view, side, with a folder's listing problem ahead of its files. A folder with a
// listing error and two files gives three units, the third marked lastOfFolder.
std::vector<ExportUnit> PlanUnits(const std::vector<LogFolder>& folders) {
  std::vector<ExportUnit> units;
  const std::size_t viewCount = AllViews().size();
  for (std::size_t f = 0; f < folders.size(); ++f) {
    const std::size_t first = units.size();
    if (!folders[f].listError.empty()) units.push_back({f, 0, 0, true, false});
    for (std::size_t v = 0; v < viewCount; ++v) {
      for (std::size_t s = 0; s < kSidesPerKind; ++s) {
        if (folders[f].has(LogFileSlot(v, s))) units.push_back({f, v, s, false, false});
      }
    }
    // Without the comparison, a folder that added no unit would mark the previous folder's last
    // unit, or call back() on an empty vector.
    if (units.size() > first) units.back().lastOfFolder = true;
  }
  return units;
}

UnitOutput ExportOneUnit(const ExportUnit& unit, const LogFolder& folder, ExportFormat format) {
  UnitOutput output;
  // Such a unit has 0 as filler for view and side, so it must return before they are used as
  // indexes.
  if (unit.listingProblem) {
    ++output.problemCount;
    AppendProblem(output.problems, format,
                  Problem{folder.source, {}, {}, {}, {}, "无法读取文件夹", folder.listError});
    return output;
  }

  const ViewDescriptor& view = AllViews()[unit.viewIndex];
  const std::string_view side = kSides[unit.sideIndex];
  // Counts as it builds, so each call must be followed by exactly one AppendProblem.
  auto problem = [&](std::string message, std::string reason) {
    ++output.problemCount;
    return Problem{folder.source, side, view.cliName, {}, {}, std::move(message), std::move(reason)};
  };

  const LoadResult loaded = LoadLogFileFrom(folder.path, view.prefix, side);
  if (!loaded.ok()) {
    AppendProblem(output.problems, format, problem(std::string(LoadFailureMessage(*loaded.failure)), loaded.reason));
    return output;
  }
  output.inputBytes = loaded.bytes.size();
  // A notice does not end the unit; the bytes are still decoded below.
  if (!loaded.notice.empty()) AppendProblem(output.problems, format, problem(loaded.notice, {}));

  const DecodeResult decoded = DecodeView(view, loaded.data(), nullptr);
  if (!decoded.notice.empty()) {
    Problem notice = problem(decoded.notice, {});
    // A history file's notice is about its last record, which is cut off: point at it.
    if (view.records != nullptr && !decoded.rows.empty()) {
      // Rows count from 0: with 120 rows the cut one is record 119. The check for empty rows keeps
      // the subtraction from wrapping around.
      notice.record = decoded.rows.rowCount() - 1;
      notice.offset = decoded.rows.sourceOffset(decoded.rows.rowCount() - 1);
    }
    AppendProblem(output.problems, format, notice);
  }
  AppendRows(output.rows, format, view, folder.source, side, decoded.rows);
  return output;
}

}  // namespace vesk::cli
