#pragma once
// Where a command's text output goes: the file --output names, opened for the run, or the
// standard stream; and how a failure to write it is reported.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "path_text.h"
#include "view_command.h"

namespace vesk::cli {

// Where the text formats go: --output's file, opened for the run, or the stream given.
struct OutputFile {
  OutputFile(const std::optional<std::filesystem::path>& path, std::FILE* standard) : stream(standard) {
    if (!path) return;
#ifdef _WIN32
    opened = _wfopen(path->c_str(), L"wb");
#else
    opened = std::fopen(path->c_str(), "wb");
#endif
    if (opened == nullptr) failure = std::strerror(errno);
    stream = opened;
  }
  ~OutputFile() {
    if (opened != nullptr) std::fclose(opened);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Closes the file, if one was opened: why what was written did not reach it, or an empty text.
  std::string Close() {
    if (opened == nullptr) return {};
    std::FILE* file = std::exchange(opened, nullptr);
    errno = 0;
    if (std::fclose(file) == 0) return {};
    return errno != 0 ? std::strerror(errno) : "the file could not be closed";
  }

  std::FILE* stream;
  std::FILE* opened = nullptr;
  std::string failure;  // why the file could not be opened
};

// Exit status 1 with the reason, or success when there is none.
inline int ReportOutputFailure(std::FILE* err, const std::filesystem::path& output, std::string_view failure) {
  if (failure.empty()) return kExitOk;
  return ReportFailure(err, "cannot write " + PathText(output), failure);
}

}  // namespace vesk::cli
