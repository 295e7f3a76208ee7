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

// Bytes from a fixed-seed generator: the same "random" file on every run.
std::vector<std::uint8_t> SeededBytes(std::size_t size, std::uint32_t seed);

}  // namespace vesk::hostile
