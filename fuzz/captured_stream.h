#pragma once
// A FILE* whose contents can be read back, for targets that drive code writing to streams.
#include <cstdio>
#include <string>

namespace vesk::fuzz {

class CapturedStream {
 public:
  CapturedStream() : file_(std::tmpfile()) {}
  ~CapturedStream() {
    if (file_ != nullptr) std::fclose(file_);
  }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  std::FILE* file() const { return file_; }
  // Everything written so far.
  std::string text() const {
    std::string all;
    std::fflush(file_);
    std::rewind(file_);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) all.append(buffer, n);
    std::fseek(file_, 0, SEEK_END);
    return all;
  }

 private:
  std::FILE* file_;
};

// vesklog's usage errors are one line that starts with the program's name and points to --help.
inline bool IsOneUsageLine(const std::string& text) {
  const std::string ending = " (see vesklog --help)\n";
  return text.starts_with("vesklog: ") && text.ends_with(ending) && text.find('\n') == text.size() - 1 &&
         text.find('\r') == std::string::npos && text.find('\x1b') == std::string::npos;
}

}  // namespace vesk::fuzz
