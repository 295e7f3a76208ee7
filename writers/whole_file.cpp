#include "whole_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vesk {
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

std::filesystem::path PartialPathOf(const std::filesystem::path& path) {
  std::filesystem::path partial = path;
  partial += std::filesystem::u8path(kPartialSuffix);
  return partial;
}

WholeFile::WholeFile(std::filesystem::path path) : path_(std::move(path)), partialPath_(PartialPathOf(path_)) {
  handle_ = OpenForWriting(partialPath_);
  if (handle_ == nullptr) {
    Fail(partialPath_, std::strerror(errno));
    return;
  }
  std::setvbuf(handle_, nullptr, _IOFBF, kFileBufferSize);
}

WholeFile::WholeFile(WholeFile&& other) noexcept
    : path_(std::move(other.path_)),
      partialPath_(std::move(other.partialPath_)),
      handle_(std::exchange(other.handle_, nullptr)),
      written_(other.written_),
      writebackTo_(other.writebackTo_),
      reason_(std::move(other.reason_)),
      failedPath_(std::move(other.failedPath_)),
      committed_(std::exchange(other.committed_, true)) {}

WholeFile::~WholeFile() {
  if (!committed_) Discard();
}

void WholeFile::Fail(const std::filesystem::path& path, std::string why) {
  if (!reason_.empty()) return;
  reason_ = std::move(why);
  failedPath_ = path;
}

void WholeFile::Discard() {
  if (handle_ != nullptr) std::fclose(handle_);
  handle_ = nullptr;
  std::error_code ignored;
  std::filesystem::remove(partialPath_, ignored);
}

void WholeFile::Write(std::string_view bytes) {
  if (!ok() || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), handle_) != bytes.size()) {
    Fail(partialPath_, std::strerror(errno));
    return;
  }
  written_ += bytes.size();
  if (written_ - writebackTo_ >= kWritebackStep) {
    StartWriteback(handle_, writebackTo_, written_);
    writebackTo_ = written_;
  }
}

bool WholeFile::Finish() {
  if (ok() && handle_ != nullptr) {
    if (std::fflush(handle_) != 0 || std::ferror(handle_) != 0 || !SyncToDisk(handle_)) {
      Fail(partialPath_, std::strerror(errno));
    }
    const int closed = std::fclose(handle_);
    handle_ = nullptr;
    if (closed != 0) Fail(partialPath_, std::strerror(errno));
  }
  if (ok()) return true;
  Discard();
  return false;
}

bool WholeFile::Rename() {
  if (!ok()) return false;
  std::error_code error;
  std::filesystem::rename(partialPath_, path_, error);
  if (error) {
    Fail(path_, error.message());
    Discard();
    return false;
  }
  committed_ = true;
  return true;
}

std::string CommitPartial(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::rename(PartialPathOf(path), path, error);
  if (!error) return {};
  DiscardPartial(path);
  return error.message();
}

void DiscardPartial(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(PartialPathOf(path), ignored);
}

std::string SaveWhole(const std::filesystem::path& path, std::string_view bytes) {
  WholeFile file(path);
  file.Write(bytes);
  file.Commit();
  return file.reason();
}

}  // namespace vesk
