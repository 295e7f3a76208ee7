#pragma once
// A folder of its own for one test, removed with everything in it when the test ends. ctest runs
// each test case as a process, several at once, so the folder sits under one named by the process.
#include <filesystem>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vesk::export_testing {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
#ifdef _WIN32
    const std::string process = "w";
#else
    const std::string process = std::to_string(getpid());
#endif
    path_ = std::filesystem::temp_directory_path() / ("vesk_export_test_" + process) / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::remove(path_.parent_path(), ignored);  // only once no other test's folder is left in it
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vesk::export_testing
