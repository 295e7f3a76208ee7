/*
 * Builds a log file's name and reads the file whole into a LoadBuffer, with the system calls of
 * Windows and POSIX hidden behind the same few helpers. Both lookups by prefix and side end in
 * LoadLogFileAt, which opens the file, checks type and size on the open handle, and only then
 * allocates and reads. Failures come back in the LoadResult with a reason; running out of memory
 * still throws from LoadBuffer.
 */
#include "load_log_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vesk {
namespace {

#ifdef _WIN32
using StatBuffer = struct _stat64;
int OpenForReading(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int StatHandle(int fd, StatBuffer* st) { return _fstat64(fd, st); }
bool IsRegular(const StatBuffer& st) { return (st.st_mode & _S_IFMT) == _S_IFREG; }
long long ReadSome(int fd, std::uint8_t* into, std::size_t count) {
  // The narrowing to unsigned loses nothing, as the caller asks for at most kMaxLogFileSize bytes.
  return _read(fd, into, static_cast<unsigned>(count));
}
void CloseFd(int fd) { _close(fd); }
#else
using StatBuffer = struct stat;
int OpenForReading(const std::filesystem::path& path) {
  // O_NONBLOCK so that a FIFO named like a log file cannot stall the open; it is refused below.
  return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}
int StatHandle(int fd, StatBuffer* st) { return fstat(fd, st); }
bool IsRegular(const StatBuffer& st) { return S_ISREG(st.st_mode); }
long long ReadSome(int fd, std::uint8_t* into, std::size_t count) {
  ssize_t n;
  // A signal can interrupt a read before it delivers anything; without the retry, the caller would
  // take that for the end of the file.
  do {
    n = read(fd, into, count);
  } while (n < 0 && errno == EINTR);
  return n;
}
void CloseFd(int fd) { close(fd); }
#endif

// Owns the descriptor, so every early return of LoadLogFileAt closes it. A negative one, from a
// failed open, is held but not closed. Copying is off because two owners would close the same
// descriptor twice.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) CloseFd(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

LoadResult Fail(LoadResult result, LoadFailure failure, std::string reason) {
  result.failure = failure;
  result.reason = std::move(reason);
  return result;
}

}  // namespace

std::string_view LoadFailureMessage(LoadFailure failure) {
  switch (failure) {
    case LoadFailure::CannotOpen: return "打开文件失败！";
    case LoadFailure::TooLarge: return "文件太大！";
  }
  return "打开文件失败！";
}

std::filesystem::path LogFilePath(const std::filesystem::path& dir, std::string_view prefix,
                                  std::string_view side) {
  // With the "./" gone, "./trans_record_" and "A" in folder logs give logs/trans_record_A.bin.
  if (prefix.starts_with("./")) prefix.remove_prefix(2);
  std::string name;
  name.reserve(prefix.size() + side.size() + 4);
  name.append(prefix).append(side).append(".bin");
  return dir / std::filesystem::u8path(name);
}

LoadResult LoadLogFile(std::string_view prefix, std::string_view side) {
  std::string name(prefix);
  name.append(side).append(".bin");
  return LoadLogFileAt(std::filesystem::u8path(name));
}

LoadResult LoadLogFileFrom(const std::filesystem::path& dir, std::string_view prefix, std::string_view side) {
  return LoadLogFileAt(LogFilePath(dir, prefix, side));
}

LoadResult LoadLogFileAt(const std::filesystem::path& path) {
  LoadResult result;
  result.path = path;

  FileHandle file(OpenForReading(path));
  if (file.get() < 0) {
    // Saved at once, since the is_directory call below may change errno before the reason is
    // built.
    const int error = errno;
    // Windows will not open a folder at all ("Permission denied"); it is said as the other systems
    // say it once they have opened one, so a report or a finding reads the same everywhere.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
      return Fail(std::move(result), LoadFailure::CannotOpen, "not a regular file");
    }
    return Fail(std::move(result), LoadFailure::CannotOpen, std::strerror(error));
  }

  StatBuffer st{};
  if (StatHandle(file.get(), &st) != 0) {
    return Fail(std::move(result), LoadFailure::CannotOpen, std::strerror(errno));
  }
  if (!IsRegular(st)) return Fail(std::move(result), LoadFailure::CannotOpen, "not a regular file");

  const auto size = static_cast<unsigned long long>(st.st_size);
  // Checked before the allocation, so an oversized file costs no memory: 2097151 bytes pass,
  // 2097152 are refused.
  if (size > kMaxLogFileSize) {
    return Fail(std::move(result), LoadFailure::TooLarge,
                std::to_string(size) + " bytes; the largest file accepted has " +
                    std::to_string(kMaxLogFileSize));
  }

  result.bytes = LoadBuffer(static_cast<std::size_t>(size));
  std::size_t got = 0;
  // One read may deliver less than asked, so each goes on where the last stopped. Bytes added
  // after the size was taken are not read.
  while (got < result.bytes.size()) {
    const long long n = ReadSome(file.get(), result.bytes.data() + got, result.bytes.size() - got);
    if (n <= 0) break;  // end of file or a read error: what was read so far counts as loaded
    got += static_cast<std::size_t>(n);
  }
  // If 1000 bytes were expected and 600 came, the load still succeeds with a notice, and Shrink
  // hides the 400 bytes that were never filled.
  if (got < result.bytes.size()) {
    result.notice = "文件在读取时变短：打开时 " + std::to_string(size) + " 字节，只读到 " +
                    std::to_string(got) + " 字节。";
    result.bytes.Shrink(got);
  }
  return result;
}

}  // namespace vesk
