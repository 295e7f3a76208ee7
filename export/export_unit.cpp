#include "export_unit.h"

#include <algorithm>

#include "export_timeline.h"
#include "file_digest.h"
#include "flag_tally.h"
#include "full_file.h"
#include "row_flags.h"
#include "load_side.h"
#include "load_log_file.h"
#include "station_checks.h"
#include "output_sink.h"
#include "row_writer.h"

namespace vesk::fleet {
namespace {

// A few hundred rows: their table fits in the processor's second-level cache.
constexpr std::size_t kRowsPerBatch = 256;

}  // namespace

std::vector<ExportUnit> PlanUnits(const std::vector<LogFolder>& folders) {
  std::vector<ExportUnit> units;
  const std::size_t viewCount = AllViews().size();
  for (std::size_t f = 0; f < folders.size(); ++f) {
    const std::size_t first = units.size();
    if (!folders[f].listError.empty() || folders[f].sourceEscaped) units.push_back({f, 0, 0, true, false, false});
    for (std::size_t v = 0; v < viewCount; ++v) {
      for (std::size_t s = 0; s < kSides.size(); ++s) {
        if (folders[f].has(LogFileSlot(v, s))) units.push_back({f, v, s, false, false, false});
      }
    }
    for (std::size_t s = 0; s < kSides.size(); ++s) {
      const bool hasHistory = std::any_of(timeline::kEventKinds.begin(), timeline::kEventKinds.end(), [&](auto kind) {
        return folders[f].has(LogFileSlot(static_cast<std::size_t>(timeline::ViewOf(kind)), s));
      });
      if (hasHistory) units.push_back({f, 0, s, false, false, true});
    }
    if (units.size() > first) units.back().lastOfFolder = true;
  }
  return units;
}

RowWriter KindRowWriter(const ViewDescriptor& view, RowFormat format, RowOrigin origin) {
  return RowWriter(format, ColumnPlan(view.dataTitles(), FlagsPlace::First), origin);
}

UnitOutput ExportOneUnit(const ExportUnit& unit, const LogFolder& folder, const UnitForm& form) {
  const RowFormat format = form.format;
  UnitOutput output;
  StringSink problems(output.problems);
  if (unit.folderProblem) {
    if (folder.sourceEscaped) {
      ++output.problemCount;
      WriteProblem(format,
                   Problem{folder.source, {}, {}, {}, {}, "文件夹名不是 UTF-8",
                           "a name in the path is not UTF-8: source shows its bytes above 0x7F as \\xNN"},
                   problems);
    }
    if (!folder.listError.empty()) {
      ++output.problemCount;
      WriteProblem(format, Problem{folder.source, {}, {}, {}, {}, "无法读取文件夹", folder.listError}, problems);
    }
    problems.Finish();
    return output;
  }
  if (unit.timeline) {
    const timeline::LoadedSide side = timeline::LoadSide(folder.path, kSides[unit.sideIndex], timeline::kAllKinds, form.filter);
    StringSink rows(output.rows);
    WriteTimeline(format, folder.source, side.timeline, rows);
    rows.Finish();
    return output;
  }

  const ViewDescriptor& view = AllViews()[unit.viewIndex];
  const std::string_view side = kSides[unit.sideIndex];
  auto makeProblem = [&](std::string message, std::string reason) {
    ++output.problemCount;
    return Problem{folder.source, side, view.cliName, {}, {}, std::move(message), std::move(reason)};
  };

  // The consistency checks read the delivery and totalizer files from the same decode.
  const bool checked = std::find(checks::kCheckedKinds.begin(), checks::kCheckedKinds.end(), view.kind) !=
                       checks::kCheckedKinds.end();
  if (checked) output.check = std::make_unique<checks::SideCheck>(side);

  const LoadResult loaded = LoadLogFileFrom(folder.path, view.prefix, side);
  if (!loaded.ok()) {
    if (checked) output.check->FileNotLoaded(view.kind, checks::LoadFailureText(loaded));
    WriteProblem(format, makeProblem(std::string(LoadFailureMessage(*loaded.failure)), loaded.reason), problems);
    problems.Finish();
    return output;
  }
  output.inputBytes = loaded.bytes.size();
  // Hashed here, on the worker that has the bytes in hand: the manifest needs no second read.
  output.digest = Sha256Hex(loaded.bytes.data(), loaded.bytes.size());
  if (!loaded.notice.empty()) WriteProblem(format, makeProblem(loaded.notice, {}), problems);
  // A board's full history file ends in a cut record: that record, its notice and its `cut` flag
  // are no fault of the file.
  const bool full = IsFullHistoryFile(view, loaded.bytes.size());
  const auto asNotice = [&](Problem& problem) {
    problem.level = ProblemLevel::Notice;
    --output.problemCount;
  };

  // Rows are decoded and turned into lines a batch at a time, so each batch's table is still in
  // the processor's cache when its lines are made.
  // A filtered history's rows are not consecutive records: each row's record is its offset's.
  const bool filtered = form.filter != nullptr && view.hasDateFilter();
  const RowWriter lines =
      KindRowWriter(view, format, RowOrigin{folder.source, side, filtered ? view.recordSize() : 0});
  // Under a date range the checks read the whole delivery file: a decode of their own.
  const bool checkedApart = checked && filtered;
  if (checkedApart) {
    output.check->DeliveryFileLoaded(view.kind, (loaded.bytes.size() + view.recordSize() - 1) / view.recordSize());
    std::size_t firstRecord = 0;
    DecodeViewInBatches(view, loaded.data(), nullptr, kRowsPerBatch, [&](const RowTable& batch) {
      output.check->AddDeliveries(view.kind, batch, firstRecord);
      firstRecord += batch.rowCount();
    });
  }
  FlagTally flagged(view);
  StringSink rows(output.rows);
  const std::size_t fileRecords = (loaded.bytes.size() + view.recordSize() - 1) / view.recordSize();
  if (checked && !checkedApart && view.kind != ViewKind::Totalizer) {
    output.check->DeliveryFileLoaded(view.kind, fileRecords);
  }
  std::size_t recordsDone = 0;
  const std::string notice =
      DecodeViewInBatches(view, loaded.data(), form.filter, kRowsPerBatch, [&](const RowTable& batch) {
        lines.WriteRows(batch, rows, recordsDone);
        flagged.Add(batch, recordsDone);
        if (checked && view.kind == ViewKind::Totalizer) output.check->SetTotals(batch);
        if (checked && !checkedApart && view.kind != ViewKind::Totalizer) {
          output.check->AddDeliveries(view.kind, batch, recordsDone);
        }
        if (!filtered && recordsDone == 0 && batch.rowCount() < fileRecords) {
          // The first batch shows what a line takes: room for the whole file's at once.
          rows.Reserve(rows.bytesWritten() / batch.rowCount() * (fileRecords - batch.rowCount()) * 9 / 8);
        }
        recordsDone += batch.rowCount();
      });
  rows.Finish();
  if (!notice.empty()) {
    Problem problem = makeProblem(notice, {});
    // A history file's notice is about its last record, which is cut off: point at it (in or out
    // of a date range).
    if (view.rowPerRecord() && fileRecords > 0) {
      problem.record = fileRecords - 1;
      problem.offset = (fileRecords - 1) * view.recordSize();
    }
    if (full) asNotice(problem);
    WriteProblem(format, problem, problems);
  }
  const std::string cutRows = "flagged rows: " + std::string(FlagKindName(kFlagCut));
  for (Problem& problem : flagged.Problems()) {
    ++output.problemCount;
    problem.source = folder.source;
    problem.side = side;
    // The tally counts the rows written: under a date range its first row's record is its offset's.
    if (filtered && problem.offset) problem.record = *problem.offset / view.recordSize();
    if (full && problem.message == cutRows && problem.count == 1u && problem.record == fileRecords - 1) {
      asNotice(problem);
    }
    WriteProblem(format, problem, problems);
  }
  problems.Finish();
  return output;
}

}  // namespace vesk::fleet
