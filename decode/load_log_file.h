#pragma once
// Finding a log file by prefix and side letter and reading it whole under the size limit.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "bytes.h"
#include "load_buffer.h"
#include "sides.h"

namespace vesk {

// The board's dumps are read into a 2 MiB buffer of which at least one byte stays unused, so the
// largest file accepted is one byte short of it.
inline constexpr std::size_t kLoadBufferSize = 0x200000;
inline constexpr std::size_t kMaxLogFileSize = kLoadBufferSize - 1;

enum class LoadFailure { CannotOpen, TooLarge };

// The fixed texts the user sees: "打开文件失败！" and "文件太大！".
std::string_view LoadFailureMessage(LoadFailure failure);

struct LoadResult {
  std::filesystem::path path;
  // The bytes actually read; nothing past them exists, so no decoder can read past the data.
  LoadBuffer bytes;
  std::optional<LoadFailure> failure;
  // Why it failed, for the command line and logs ("No such file or directory", "not a regular
  // file", ...). Empty on success.
  std::string reason;
  // Set when the load succeeded but the user should know something, such as a file that became
  // shorter while it was read. Empty otherwise.
  std::string notice;

  bool ok() const { return !failure.has_value(); }
  ByteSpan data() const { return ByteSpan(bytes.data(), bytes.size()); }
};

// dir / (prefix without its "./" + side + ".bin").
std::filesystem::path LogFilePath(const std::filesystem::path& dir, std::string_view prefix,
                                  std::string_view side);

// Reads "<prefix><side>.bin" relative to the working directory, as the board's tools name them
// ("./trans_record_" + "A" + ".bin").
LoadResult LoadLogFile(std::string_view prefix, std::string_view side);
// The same file name looked up in another folder.
LoadResult LoadLogFileFrom(const std::filesystem::path& dir, std::string_view prefix, std::string_view side);
// Any path. Only regular files are read: a directory, FIFO or device gives CannotOpen without
// blocking or reading. The size is taken from the open handle, and if the file shrinks while it is
// read, the result holds only what was read.
LoadResult LoadLogFileAt(const std::filesystem::path& path);

}  // namespace vesk
