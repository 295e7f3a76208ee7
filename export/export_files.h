#pragma once
// The files an export writes into its output folder: one per kind and the problems file. Each is
// written under a temporary name ("trans.csv.partial") and only renamed to its real name once the
// whole export has been written and flushed to disk, so a run that is cut short leaves no file
// that looks complete, and the files of an earlier run stay whole until they are replaced.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::fleet {

inline constexpr std::string_view kPartialSuffix = ".partial";

class ExportFiles {
 public:
  // Creates dir if needed and opens "<name>.partial" for each name. On failure error() says why
  // and nothing may be written.
  ExportFiles(const std::filesystem::path& dir, const std::vector<std::string>& names);
  // Removes the temporary files unless Commit succeeded.
  ~ExportFiles();
  ExportFiles(const ExportFiles&) = delete;
  ExportFiles& operator=(const ExportFiles&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void Write(std::size_t file, std::string_view bytes);
  // Flushes, syncs and closes every file, then renames each to its real name. False (with error())
  // when any write failed; the temporary files are then removed.
  bool Commit();

 private:
  struct OpenFile {
    std::filesystem::path finalPath;
    std::filesystem::path partialPath;
    std::FILE* handle = nullptr;
    std::uint64_t written = 0;      // bytes handed to the file so far
    std::uint64_t writebackTo = 0;  // how far the disk was already asked to catch up
  };
  void Fail(const std::filesystem::path& path, const std::string& why);
  void CloseAll();
  void RemovePartials();

  std::vector<OpenFile> files_;
  std::string error_;
  bool committed_ = false;
};

}  // namespace vesk::fleet
