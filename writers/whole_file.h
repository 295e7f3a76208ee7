#pragma once
// A file saved whole or not at all: its bytes go to "<name>.partial", which is flushed, synced to
// the disk and only then renamed to the chosen name. Until then, and whenever anything fails, a
// file of the chosen name stays as it was (an earlier run's stays whole until it is replaced), and
// the partial file is removed: nothing that looks complete is ever half-written. The viewer's
// "导出…", a workbook, and every file of an export are saved this way.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

inline constexpr std::string_view kPartialSuffix = ".partial";

// "<path>.partial", beside path.
std::filesystem::path PartialPathOf(const std::filesystem::path& path);

class WholeFile {
 public:
  // Opens "<path>.partial" for writing; on failure reason() says why and nothing may be written.
  explicit WholeFile(std::filesystem::path path);
  // Removes the partial file unless Commit succeeded.
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  WholeFile(WholeFile&& other) noexcept;
  WholeFile& operator=(WholeFile&&) = delete;

  bool ok() const { return reason_.empty(); }
  // Why the file could not be written (the system's words), and the file it is about.
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& failedPath() const { return failedPath_; }
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& partialPath() const { return partialPath_; }

  void Write(std::string_view bytes);
  // Flushes, syncs and closes the partial file, then renames it to path. False (with reason())
  // when any write failed; the partial file is then removed.
  bool Commit() { return Finish() && Rename(); }
  // Commit's two steps, for a caller that saves several files together and renames none of them
  // unless every one was written: Finish flushes, syncs and closes, Rename gives the name. Either
  // removes the partial file when it fails.
  bool Finish();
  bool Rename();

 private:
  void Fail(const std::filesystem::path& path, std::string why);
  void Discard();

  std::filesystem::path path_;
  std::filesystem::path partialPath_;
  std::FILE* handle_ = nullptr;
  std::uint64_t written_ = 0;      // bytes handed to the file so far
  std::uint64_t writebackTo_ = 0;  // how far the disk was already asked to catch up
  std::string reason_;
  std::filesystem::path failedPath_;
  bool committed_ = false;
};

// For a file another library writes under the partial name itself (a workbook): renames the
// complete "<path>.partial" to path, or removes it when that fails. Returns why it failed, or an
// empty text.
std::string CommitPartial(const std::filesystem::path& path);
// Removes "<path>.partial", whatever it holds.
void DiscardPartial(const std::filesystem::path& path);

// Writes bytes to path whole or not at all. Returns why it failed, or an empty text.
std::string SaveWhole(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vesk
