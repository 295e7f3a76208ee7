#pragma once
// Where the writers put their bytes. Output is gathered into large blocks before it reaches the
// file, so a 16,000-row table costs a few dozen writes, not one per cell.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::cli {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Pushes out whatever is still buffered; false when the output could not be written.
  virtual bool Finish() = 0;
};

// Appends to a string (tests, and callers that post-process the output).
class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.append(bytes); }
  bool Finish() override { return true; }

 private:
  std::string& out_;
};

// Buffers into blocks and writes them with fwrite. The stream must be in binary mode for the bytes
// to arrive unchanged (the caller's job: on Windows, stdout starts in text mode).
class FileSink final : public ByteSink {
 public:
  explicit FileSink(std::FILE* file, std::size_t blockSize = 1 << 18);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void Write(std::string_view bytes) override;
  bool Finish() override;

 private:
  void FlushBlock();

  std::FILE* file_;
  std::vector<char> block_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

// Converts the UTF-8 it is given to code page 936 (GBK) and passes that on. Characters GBK cannot
// hold become '?'. Conversion happens a block at a time; a character split between two writes is
// held back until it is whole.
class Cp936Sink final : public ByteSink {
 public:
  explicit Cp936Sink(ByteSink& next, std::size_t blockSize = 1 << 16);
  void Write(std::string_view bytes) override;
  bool Finish() override;

 private:
  void ConvertWholeCharacters(bool final);

  ByteSink& next_;
  std::size_t blockSize_;
  std::string pending_;
};

}  // namespace vesk::cli
