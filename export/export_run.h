#pragma once
// Exporting a list of folders with several threads while writing in one fixed order, so the files
// are byte for byte the same whatever the number of threads.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "export_files.h"
#include "export_format.h"
#include "export_progress.h"
#include "export_walk.h"
#include "text_encoding.h"

namespace vesk::fleet {

struct ExportTotals {
  std::size_t folders = 0;
  std::size_t foldersWithProblems = 0;
  std::size_t problems = 0;
  std::uint64_t inputBytes = 0;
};

// The file names of an export in `format`, in the index order ExportFolders writes them: one per
// view in the order of AllViews() ("offline.csv", "trans.csv", ...), "problems.csv",
// "findings.csv", then the typed-loading files "duckdb.sql" and "spark_schema.txt".
std::vector<std::string> ExportFileNames(RowFormat format);

// Lets the C library keep freed memory for the next file rather than give it back to the system
// after each one: every file's buffers are megabytes, and getting fresh pages from the system
// costs more than decoding them. Affects the whole process; call once before ExportFolders.
void KeepFreedMemoryForReuse();

// How the export's files are encoded: UTF-8 or GBK, and whether each starts with a UTF-8 byte
// order mark (meant for CSV in UTF-8; the command line allows it with nothing else).
struct ExportText {
  TextEncoding encoding = TextEncoding::Utf8;
  bool byteOrderMark = false;
};

// Decodes every log file of `folders` with `jobs` threads and writes the lines into `files` (opened
// with ExportFileNames), headers first. Workers run ahead of the writer by at most 16 files each
// and a few hundred MB of finished lines, so memory stays bounded whatever the size of the fleet.
ExportTotals ExportFolders(const std::vector<LogFolder>& folders, RowFormat format, std::size_t jobs,
                           ExportFiles& files, ProgressLine& progress, const ExportText& text = {});

}  // namespace vesk::fleet
