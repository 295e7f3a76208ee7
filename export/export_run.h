#pragma once
// Exporting a list of folders with several threads while writing in one fixed order, so the files
// are byte for byte the same whatever the number of threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "date_filter.h"
#include "export_files.h"
#include "problems_file.h"
#include "export_progress.h"
#include "export_walk.h"
#include "output_form.h"

namespace vesk::fleet {

struct ExportTotals {
  std::size_t folders = 0;
  std::size_t foldersWithProblems = 0;
  std::size_t problems = 0;
  std::uint64_t inputBytes = 0;
  // The SHA-256 of every log file read, per folder in the order given.
  std::vector<FolderDigests> digests;
  // The export stopped when asked to, before its last unit: the files are not complete.
  bool stopped = false;
};

// The file names of an export in `format`, in the index order ExportFolders writes them: one per
// view in the order of AllViews() ("offline.csv", "trans.csv", ...), "problems.csv",
// "findings.csv", "timeline.csv", then the typed-loading files "duckdb.sql", "spark_schema.txt" and
// "parquet.sql", and last "manifest.csv", which ExportFolders leaves to its caller.
std::vector<std::string> ExportFileNames(RowFormat format);

// Lets the C library keep freed memory for the next file rather than give it back to the system
// after each one: every file's buffers are megabytes, and getting fresh pages from the system
// costs more than decoding them. Affects the whole process; call once before ExportFolders.
void KeepFreedMemoryForReuse();

// Decodes every log file of `folders` with `jobs` threads and writes the lines into `files` (opened
// with ExportFileNames), headers first, in the form's format and encoding, each file after the
// form's byte order mark if it has one. Workers run ahead of the writer by at most 16 files each
// and a few hundred MB of finished lines, so memory stays bounded whatever the size of the fleet.
// `stopRequested`, when given, is asked before each unit is written; once it says yes, no further
// unit is started or written and the totals say `stopped`. `filter`, when given, selects the
// histories' rows and the timelines' events by date (ExportOneUnit).
ExportTotals ExportFolders(const std::vector<LogFolder>& folders, const OutputForm& form, std::size_t jobs,
                           ExportFiles& files, ProgressLine& progress,
                           const std::function<bool()>& stopRequested = {}, const DateFilter* filter = nullptr);

}  // namespace vesk::fleet
