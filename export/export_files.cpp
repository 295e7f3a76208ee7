#include "export_files.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "path_text.h"

namespace vesk::fleet {
namespace {

constexpr std::size_t kFileBufferSize = 1 << 20;
// How much a file may grow before the disk is asked to start writing it out.
constexpr std::uint64_t kWritebackStep = 16 << 20;

std::FILE* OpenForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

// Pushes the file's data to the disk, so that a rename seen after a crash never names a file whose
// contents were lost.
bool SyncToDisk(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

// Asks the kernel to start writing bytes [from, to) of the file to disk without waiting for it.
// An export writes gigabytes that would otherwise all sit in the page cache until the final
// sync, which then stalls the run for as long as the disk needs to take them; started early, the
// disk works while the decoding goes on. Only a hint: the final sync still decides success.
void StartWriteback(std::FILE* file, std::uint64_t from, std::uint64_t to) {
#if defined(__linux__)
  if (std::fflush(file) != 0) return;
  sync_file_range(fileno(file), static_cast<off_t>(from), static_cast<off_t>(to - from), SYNC_FILE_RANGE_WRITE);
#else
  (void)file;
  (void)from;
  (void)to;
#endif
}

}  // namespace

ExportFiles::ExportFiles(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    Fail(dir, error.message());
    return;
  }
  for (const auto& name : names) {
    OpenFile file;
    file.finalPath = dir / std::filesystem::u8path(name);
    file.partialPath = dir / std::filesystem::u8path(name + std::string(kPartialSuffix));
    file.handle = OpenForWriting(file.partialPath);
    if (file.handle == nullptr) {
      Fail(file.partialPath, std::strerror(errno));
      return;
    }
    std::setvbuf(file.handle, nullptr, _IOFBF, kFileBufferSize);
    files_.push_back(std::move(file));
  }
}

ExportFiles::~ExportFiles() {
  if (committed_) return;
  CloseAll();
  RemovePartials();
}

void ExportFiles::Fail(const std::filesystem::path& path, const std::string& why) {
  if (error_.empty()) error_ = PathText(path) + ": " + why;
}

void ExportFiles::Write(std::size_t file, std::string_view bytes) {
  if (!ok() || bytes.empty()) return;
  OpenFile& target = files_[file];
  if (std::fwrite(bytes.data(), 1, bytes.size(), target.handle) != bytes.size()) {
    Fail(target.partialPath, std::strerror(errno));
    return;
  }
  target.written += bytes.size();
  if (target.written - target.writebackTo >= kWritebackStep) {
    StartWriteback(target.handle, target.writebackTo, target.written);
    target.writebackTo = target.written;
  }
}

void ExportFiles::CloseAll() {
  for (auto& file : files_) {
    if (file.handle == nullptr) continue;
    std::fclose(file.handle);
    file.handle = nullptr;
  }
}

void ExportFiles::RemovePartials() {
  for (const auto& file : files_) {
    std::error_code ignored;
    std::filesystem::remove(file.partialPath, ignored);
  }
}

bool ExportFiles::Commit() {
  for (auto& file : files_) {
    if (!ok()) break;
    if (std::fflush(file.handle) != 0 || std::ferror(file.handle) != 0) {
      Fail(file.partialPath, std::strerror(errno));
    } else if (!SyncToDisk(file.handle)) {
      Fail(file.partialPath, std::strerror(errno));
    }
    const int closed = std::fclose(file.handle);
    file.handle = nullptr;
    if (closed != 0) Fail(file.partialPath, std::strerror(errno));
  }
  if (!ok()) {
    CloseAll();
    RemovePartials();
    return false;
  }
  for (const auto& file : files_) {
    std::error_code error;
    std::filesystem::rename(file.partialPath, file.finalPath, error);
    if (error) {
      Fail(file.finalPath, error.message());
      RemovePartials();
      return false;
    }
  }
  committed_ = true;
  return true;
}

}  // namespace vesk::fleet
