#include "export_run.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "codepage.h"
#include "export_findings.h"
#include "export_timeline.h"
#include "export_unit.h"
#include "fleet_manifest.h"
#include "ordered_results.h"
#include "typed_loading.h"

namespace vesk::fleet {
namespace {

// How many units each worker may have finished or in hand beyond the one the writer waits for. A
// fleet mixes 2 MB files with files of a few hundred bytes: with a short window, a worker that is
// done with the small ones idles while another is still on a big one the writer waits for.
constexpr std::size_t kUnitsAheadPerJob = 16;
// Finished output held for the writer; with many cores and big files the window alone could hold
// gigabytes.
constexpr std::size_t kMaxHeldOutputBytes = 256 << 20;

UnitOutput ExportGuarded(const ExportUnit& unit, const LogFolder& folder, const UnitForm& form) {
  const RowFormat format = form.format;
  try {
    return ExportOneUnit(unit, folder, form);
  } catch (const std::exception& e) {
    // Running out of memory on one file must not end the run or lose the file silently.
    UnitOutput output;
    output.problemCount = 1;
    const std::string_view kind = unit.timeline ? kTimelineName : AllViews()[unit.viewIndex].cliName;
    StringSink problems(output.problems);
    WriteProblem(format, Problem{folder.source, kSides[unit.sideIndex], kind, {}, {}, "导出失败", e.what()}, problems);
    problems.Finish();
    return output;
  }
}

// A unit's lines in the export's encoding, converted by the worker that made them.
UnitOutput ExportEncoded(const ExportUnit& unit, const LogFolder& folder, const UnitForm& form,
                         TextEncoding encoding) {
  UnitOutput output = ExportGuarded(unit, folder, form);
  if (encoding == TextEncoding::Gbk) {
    output.rows = Utf8ToCp936(output.rows);
    output.problems = Utf8ToCp936(output.problems);
  }
  return output;
}

}  // namespace

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // The largest threshold glibc allows; every buffer of one file stays below it.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
}

std::vector<std::string> ExportFileNames(RowFormat format) {
  std::vector<std::string> names;
  const std::string extension = "." + std::string(FormatName(format));
  for (const auto& view : AllViews()) names.push_back(std::string(view.cliName) + extension);
  names.push_back("problems" + extension);
  names.push_back(std::string(kFindingsName) + extension);
  names.push_back(std::string(kTimelineName) + extension);
  names.emplace_back(kDuckDbScriptName);
  names.emplace_back(kSparkSchemaName);
  names.emplace_back(kParquetScriptName);
  // Written by the caller once the digests are in (station_plan.h).
  names.emplace_back(kManifestName);
  return names;
}

ExportTotals ExportFolders(const std::vector<LogFolder>& folders, const OutputForm& form, std::size_t jobs,
                           ExportFiles& files, ProgressLine& progress, const std::function<bool()>& stopRequested,
                           const DateFilter* filter) {
  const RowFormat format = form.format;
  const UnitForm unitForm{format, filter};
  const auto views = AllViews();
  const std::size_t problemsFile = views.size();
  const std::size_t findingsFile = problemsFile + 1;
  const std::size_t timelineFile = findingsFile + 1;
  for (std::size_t v = 0; v <= timelineFile; ++v) {
    std::string header(form.lead());
    StringSink text(header);
    EncodedSink encoded(text, form.encoding);
    ByteSink& sink = encoded.sink();
    if (v == timelineFile) {
      WriteTimelineHeader(format, sink);
    } else if (v == findingsFile) {
      WriteFindingsHeader(format, sink);
    } else if (v == problemsFile) {
      WriteProblemsHeader(format, sink);
    } else {
      KindRowWriter(views[v], format).WriteHeader(sink);
    }
    sink.Finish();
    files.Write(v, header);
  }
  // How to load the files typed: always UTF-8, whatever the files' encoding.
  files.Write(timelineFile + 1, DuckDbScript(format, form.encoding));
  files.Write(timelineFile + 2, SparkSchemas(format));
  files.Write(timelineFile + 3, ParquetScript());

  const std::vector<ExportUnit> units = PlanUnits(folders);
  jobs = std::max<std::size_t>(1, std::min(jobs, units.size()));
  // With one job everything runs on this thread; with more, `jobs` workers decode and this thread
  // only writes what they made, in order.
  std::optional<OrderedResults> results;
  std::vector<std::jthread> workers;
  if (jobs > 1) {
    results.emplace(units.size(), jobs * kUnitsAheadPerJob, kMaxHeldOutputBytes);
    workers.reserve(jobs);
    for (std::size_t j = 0; j < jobs; ++j) {
      workers.emplace_back([&] {
        while (const auto unit = results->Claim()) {
          const ExportUnit& todo = units[*unit];
          results->Deliver(*unit, ExportEncoded(todo, folders[todo.folder], unitForm, form.encoding));
        }
      });
    }
  }

  // The folder's consistency checks, one per side, filled from its delivery and totalizer units
  // and run when the folder is done.
  std::array<std::unique_ptr<checks::SideCheck>, kSides.size()> folderChecks;
  auto writeFindings = [&](const LogFolder& folder) {
    std::vector<checks::Finding> findings;
    for (auto& check : folderChecks) {
      if (check) check->Finish(findings);
      check.reset();
    }
    if (findings.empty()) return;
    checks::SortFindings(findings);
    std::string lines;
    StringSink sink(lines);
    WriteFindings(format, folder.source, findings, sink);
    sink.Finish();
    files.Write(findingsFile, form.encoding == TextEncoding::Gbk ? Utf8ToCp936(lines) : lines);
  };

  ExportTotals totals;
  totals.folders = folders.size();
  totals.digests.resize(folders.size());
  std::uint64_t folderBytes = 0;
  bool folderHadProblem = false;
  for (std::size_t u = 0; u < units.size(); ++u) {
    // Between units: a unit is a file of at most 2 MB, so a stop is answered within a moment.
    if (stopRequested && stopRequested()) {
      if (results) results->Stop();
      totals.stopped = true;
      break;
    }
    UnitOutput output =
        results ? results->Take(u) : ExportEncoded(units[u], folders[units[u].folder], unitForm, form.encoding);
    if (units[u].timeline) {
      files.Write(timelineFile, output.rows);
    } else if (!units[u].folderProblem) {
      files.Write(units[u].viewIndex, output.rows);
      totals.digests[units[u].folder][LogFileSlot(units[u].viewIndex, units[u].sideIndex)] = std::move(output.digest);
    }
    files.Write(problemsFile, output.problems);
    if (output.check) {
      auto& check = folderChecks[units[u].sideIndex];
      if (check) check->Absorb(std::move(*output.check)); else check = std::move(output.check);
    }
    totals.inputBytes += output.inputBytes;
    folderBytes += output.inputBytes;
    if (output.problemCount > 0) {
      folderHadProblem = true;
      totals.problems += output.problemCount;
    }
    if (units[u].lastOfFolder) {
      writeFindings(folders[units[u].folder]);
      if (folderHadProblem) ++totals.foldersWithProblems;
      progress.FolderDone(folderBytes);
      folderBytes = 0;
      folderHadProblem = false;
    }
  }
  return totals;
}

}  // namespace vesk::fleet
