/*
 * Opens a group of output files and treats them as one unit, with a single error for all. Writes
 * go to a file by its position in the constructor's names, and Commit ends the run. After the
 * first failure Write does nothing and Commit drops the files and returns false.
 */
#include "export_files.h"

#include <system_error>

#include "path_text.h"

namespace vesk::fleet {

ExportFiles::ExportFiles(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    Fail(dir, error.message());
    return;
  }
  // Room for every name up front, so emplace_back never has to move a file already open.
  files_.reserve(names.size());
  for (const auto& name : names) {
    WholeFile& file = files_.emplace_back(dir / std::filesystem::u8path(name));
    if (!file.ok()) {
      NoteFailure(file);
      return;
    }
  }
}

void ExportFiles::Fail(const std::filesystem::path& path, const std::string& why) {
  if (error_.empty()) error_ = PathText(path) + ": " + why;
}

void ExportFiles::NoteFailure(const WholeFile& file) {
  if (!file.ok()) Fail(file.failedPath(), file.reason());
}

void ExportFiles::Write(std::size_t file, std::string_view bytes) {
  if (!ok()) return;
  // The index must be below the number of names given.
  files_[file].Write(bytes);
  NoteFailure(files_[file]);
}

bool ExportFiles::Commit() {
  for (auto& file : files_) {
    if (!ok()) break;
    file.Finish();
    NoteFailure(file);
  }
  if (!ok()) {
    files_.clear();  // each removes its partial file
    return false;
  }
  for (auto& file : files_) {
    if (!file.Rename()) {
      NoteFailure(file);
      files_.clear();
      return false;
    }
  }
  return true;
}

}  // namespace vesk::fleet
