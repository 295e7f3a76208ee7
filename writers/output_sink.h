#pragma once
// Where the row writers put their bytes. A writer claims room, writes straight into it and
// releases what it wrote, so no cell costs a call of its own: a file's sink passes its block on
// only when it is full (a 16,000-row table is a few dozen large writes), a string's sink writes
// into the string itself.
#include <cstddef>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace vesk {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;

  // Room for at least `bytes` more bytes: write there, then Release the end of what was written.
  // Nothing is zero-filled first.
  char* Claim(std::size_t bytes) {
    if (capacity_ - used_ < bytes) MakeRoom(bytes);
    return data_ + used_;
  }
  // Ends a write begun with Claim at `end`.
  void Release(char* end) {
    used_ = static_cast<std::size_t>(end - data_);
    if (used_ >= passAt_) Pass();
  }
  void Write(std::string_view bytes);
  // Passes on what is left; false when the output could not be written. Call it once, at the end.
  bool Finish();

 protected:
  ByteSink() = default;
  // The room being written: `used` bytes at data are taken, `capacity` in all; once `passAt` are
  // taken, Release calls Pass.
  void SetRoom(char* data, std::size_t used, std::size_t capacity,
               std::size_t passAt = std::numeric_limits<std::size_t>::max()) {
    data_ = data, used_ = used, capacity_ = capacity, passAt_ = passAt;
  }
  std::size_t used() const { return used_; }
  // At least `bytes` free after what is taken, by passing it on or by growing.
  virtual void MakeRoom(std::size_t bytes) = 0;
  virtual void Pass() {}
  // After the last write: pass on or keep what is taken and report success.
  virtual bool Done() = 0;

 private:
  char* data_ = nullptr;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  std::size_t passAt_ = std::numeric_limits<std::size_t>::max();
};

// Appends to a string, writing into it in place: the string is grown ahead of the writes and cut
// to what was written by Finish, so read it only after that.
class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::string& out);
  // What the string holds so far, the bytes it had before included.
  std::size_t bytesWritten() const { return used(); }
  // Makes room for `bytes` in all at once, when the caller can tell how much is coming.
  void Reserve(std::size_t bytes);

 protected:
  void MakeRoom(std::size_t bytes) override;
  bool Done() override;

 private:
  void Grow(std::size_t size);

  std::string& out_;
};

// Collects bytes into a block and delivers the block once it is full.
class BlockSink : public ByteSink {
 public:
  explicit BlockSink(std::size_t blockSize);

 protected:
  virtual void Deliver(std::string_view block) = 0;
  void MakeRoom(std::size_t bytes) override;
  void Pass() override;

 private:
  std::size_t blockSize_;
  std::unique_ptr<char[]> block_;
  std::size_t capacity_;
};

// Writes blocks with fwrite. The stream must be in binary mode for the bytes to arrive unchanged
// (the caller's job: on Windows, stdout starts in text mode).
class FileSink final : public BlockSink {
 public:
  explicit FileSink(std::FILE* file, std::size_t blockSize = std::size_t{1} << 16)
      : BlockSink(blockSize), file_(file) {}

  // Why the first write that failed did: the system's text for its error number, or, when the
  // stream gave none, a plain one. Empty while nothing has failed.
  const std::string& failure() const { return failure_; }

 protected:
  void Deliver(std::string_view block) override;
  bool Done() override;

 private:
  void Fail();

  std::FILE* file_;
  std::string failure_;
};

// Converts the UTF-8 it is given to code page 936 (GBK) and passes that on. Characters GBK cannot
// hold become '?'. A character split between two blocks is held back until it is whole.
class Cp936Sink final : public BlockSink {
 public:
  explicit Cp936Sink(ByteSink& next, std::size_t blockSize = std::size_t{1} << 16) : BlockSink(blockSize), next_(next) {}

 protected:
  void Deliver(std::string_view block) override;
  bool Done() override;

 private:
  ByteSink& next_;
  std::string pending_;  // the start of a character cut off at the end of the last block
};

}  // namespace vesk
