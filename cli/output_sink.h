#pragma once
// Where the writers put their bytes: a block that goes on only when it is full, so a 16,000-row
// table is a few dozen large writes. The CSV writer formats straight into the block.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vesk::cli {

class ByteSink {
 public:
  explicit ByteSink(std::size_t blockSize = std::size_t{1} << 16);
  virtual ~ByteSink() = default;
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;

  // Room for at least `bytes` more bytes at the end of the block: write there, then Release the
  // end of what was written. Nothing is zero-filled first.
  char* Claim(std::size_t bytes);
  // Ends a write begun with Claim at `end`, and passes the block on once it is full.
  void Release(char* end) {
    used_ = static_cast<std::size_t>(end - block_.get());
    if (used_ >= blockSize_) PassBlock();
  }
  void Write(std::string_view bytes);
  // Passes on what is left; false when the output could not be written. Call it once, at the end.
  bool Finish();

 protected:
  virtual void Deliver(std::string_view block) = 0;
  // After the last block: flush whatever lies below and report success.
  virtual bool Done() = 0;

 private:
  void PassBlock();

  std::size_t blockSize_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_;
  std::size_t used_ = 0;
};

// Appends to a string (tests, and callers that post-process the output).
class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::string& out, std::size_t blockSize = std::size_t{1} << 16)
      : ByteSink(blockSize), out_(out) {}

 protected:
  void Deliver(std::string_view block) override { out_.append(block); }
  bool Done() override { return true; }

 private:
  std::string& out_;
};

// Writes blocks with fwrite. The stream must be in binary mode for the bytes to arrive unchanged
// (the caller's job: on Windows, stdout starts in text mode).
class FileSink final : public ByteSink {
 public:
  explicit FileSink(std::FILE* file, std::size_t blockSize = std::size_t{1} << 16)
      : ByteSink(blockSize), file_(file) {}

 protected:
  void Deliver(std::string_view block) override;
  bool Done() override;

 private:
  std::FILE* file_;
  bool failed_ = false;
};

// Converts the UTF-8 it is given to code page 936 (GBK) and passes that on. Characters GBK cannot
// hold become '?'. A character split between two blocks is held back until it is whole.
class Cp936Sink final : public ByteSink {
 public:
  explicit Cp936Sink(ByteSink& next, std::size_t blockSize = std::size_t{1} << 16) : ByteSink(blockSize), next_(next) {}

 protected:
  void Deliver(std::string_view block) override;
  bool Done() override;

 private:
  ByteSink& next_;
  std::string pending_;  // the start of a character cut off at the end of the last block
};

}  // namespace vesk::cli
