#pragma once
// The files an export writes into its output folder: one per kind and the problems file. Each is
// saved whole (WholeFile: written as "trans.csv.partial"), and none is renamed to its real name
// until every one has been written and flushed to disk, so a run that is cut short leaves no file
// that looks complete, and the files of an earlier run stay whole until they are replaced.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "whole_file.h"

namespace vesk::fleet {

class ExportFiles {
 public:
  // Creates dir if needed and opens "<name>.partial" for each name. On failure error() says why
  // and nothing may be written.
  ExportFiles(const std::filesystem::path& dir, const std::vector<std::string>& names);

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void Write(std::size_t file, std::string_view bytes);
  // Flushes, syncs and closes every file, then renames each to its real name. False (with error())
  // when any write failed; the temporary files are then removed.
  bool Commit();
  // Removes every partial file and keeps nothing, for an export that stopped before its end; the
  // files of an earlier export stay as they were.
  void Abandon() { files_.clear(); }

 private:
  // Takes the first failure of a file as the export's: "PATH: why".
  void NoteFailure(const WholeFile& file);
  void Fail(const std::filesystem::path& path, const std::string& why);

  std::vector<WholeFile> files_;  // removed unless committed, when the export goes
  std::string error_;
};

}  // namespace vesk::fleet
