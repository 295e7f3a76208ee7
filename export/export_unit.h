#pragma once
// One piece of an export: one log file of one folder decoded into the lines of its kind's file and
// of the problems file, or the problems of a folder itself (it could not be listed, its name is not
// UTF-8).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "problems_file.h"
#include "row_writer.h"
#include "date_filter.h"
#include "view_kinds.h"
#include "export_walk.h"
#include "side_checks.h"

namespace vesk::fleet {

struct ExportUnit {
  std::size_t folder;      // index into the folder list
  std::size_t viewIndex;   // index into AllViews(); unused for a folder's listing problem
  std::size_t sideIndex;   // index into kSides; unused for a folder's listing problem
  bool folderProblem;      // this unit reports the folder's listError or escaped source
  bool lastOfFolder;       // the folder is done once this unit is written
  bool timeline;           // this unit is the side's timeline (export_timeline.h), not a file
};

struct UnitOutput {
  std::string rows;      // for the kind's file
  std::string problems;  // for the problems file
  // For the folder's consistency checks: what a delivery or totalizer file gave them (its
  // deliveries, flags, totals, or its loading failure); the writer runs the rules once the
  // folder's files are all in. Null for the other kinds.
  std::unique_ptr<checks::SideCheck> check;
  std::uint64_t inputBytes = 0;
  // The SHA-256 of the file's bytes as read, for the manifest; empty for a file not read and for
  // the units that read no file of their own (a folder's problems, a timeline).
  std::string digest;
  std::size_t problemCount = 0;  // lines in `problems` of level problem (not the notices)
};

// The units of a fleet in output order: by folder, then kind (in the order of AllViews()), then
// side, a folder's own problems first and its sides' timelines last (for a side with any of
// the four history files).
std::vector<ExportUnit> PlanUnits(const std::vector<LogFolder>& folders);

// The writer of a kind's lines: the view's columns after where each row came from (source, side,
// record, offset) and its flags; without a source and side, for the file's header line (nothing
// for JSON lines).
RowWriter KindRowWriter(const ViewDescriptor& view, RowFormat format, RowOrigin origin = {});

// What every unit of one export is written by: the format, and the date range the histories' rows
// are selected by (none: every row).
struct UnitForm {
  RowFormat format;
  const DateFilter* filter = nullptr;
};

// Loads and decodes the unit's file through the view's one decode path. Never throws for bad
// input: every failure becomes a problem line. A timeline unit reads the side's four histories
// again and writes its timeline's lines; a history that cannot be loaded is its own unit's
// problem and has no events. Under a date range a history gives only the rows in it (with their
// own record numbers) and a timeline only its events in it; the consistency checks still read
// the whole delivery files, since a range's first delivery follows one before it and the
// totalizer file counts them all.
UnitOutput ExportOneUnit(const ExportUnit& unit, const LogFolder& folder, const UnitForm& form);

}  // namespace vesk::fleet
