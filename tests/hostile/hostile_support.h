#pragma once
// What the hostile-file tests share: a scratch folder per test, files written byte for byte, and
// running a step in a child process under a watchdog, so a step that would block (a FIFO, a device
// read without end) fails the test instead of hanging the run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::hostile {

// A fresh empty folder under the system's temporary folder, removed with everything in it at the
// end of its scope.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, std::string_view bytes);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// A file of `size` bytes that takes no disk space: all zero, made by extending an empty file.
void WriteSparseFile(const std::filesystem::path& path, std::uint64_t size);

// Runs step in a forked child and gives its exit status (0 to 255), or nothing when the child did
// not finish within `seconds` (it is then killed) or died by a signal.
std::optional<int> RunInChild(const std::function<int()>& step, int seconds = 20);

struct ProgramRun {
  std::optional<int> exitCode;  // nothing when it hung (and was killed) or died by a signal
  std::string out;
  std::string err;
};

// Runs program with exactly these arguments (no shell in between, so any bytes pass as they are),
// stdout going to `stdoutPath` (a scratch file by default, "/dev/full" to see a write fail), under
// a watchdog.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& scratch, const std::string& stdoutPath = "", int seconds = 60);

// Bytes from a fixed-seed generator: the same "random" file on every run.
std::vector<std::uint8_t> SeededBytes(std::size_t size, std::uint32_t seed);

}  // namespace vesk::hostile
