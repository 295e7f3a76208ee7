#include "output_sink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "codepage.h"
#include "utf8.h"

namespace vesk {

void ByteSink::Write(std::string_view bytes) {
  // An empty view may hold no pointer at all, which memcpy must not be given.
  if (bytes.empty()) return;
  char* at = Claim(bytes.size());
  std::memcpy(at, bytes.data(), bytes.size());
  Release(at + bytes.size());
}

bool ByteSink::Finish() {
  Pass();
  return Done();
}

StringSink::StringSink(std::string& out) : out_(out) { SetRoom(out.data(), out.size(), out.size()); }

void StringSink::Grow(std::size_t size) {
  const std::size_t taken = used();
  out_.resize(size);
  SetRoom(out_.data(), taken, out_.size());
}

void StringSink::MakeRoom(std::size_t bytes) {
  // Doubling: a row at a time, the string is resized a few dozen times, not once per row.
  Grow(std::max({used() + bytes, 2 * out_.size(), std::size_t{4096}}));
}

void StringSink::Reserve(std::size_t bytes) {
  if (used() + bytes > out_.size()) Grow(used() + bytes);
}

bool StringSink::Done() {
  out_.resize(used());
  SetRoom(out_.data(), out_.size(), out_.size());
  return true;
}

// Room for a block and the row that fills it past its size.
BlockSink::BlockSink(std::size_t blockSize)
    : blockSize_(blockSize), block_(std::make_unique_for_overwrite<char[]>(blockSize + 4096)), capacity_(blockSize + 4096) {
  SetRoom(block_.get(), 0, capacity_, blockSize_);
}

void BlockSink::MakeRoom(std::size_t bytes) {
  Pass();
  if (capacity_ < bytes) {
    block_ = std::make_unique_for_overwrite<char[]>(bytes);
    capacity_ = bytes;
    SetRoom(block_.get(), 0, capacity_, blockSize_);
  }
}

void BlockSink::Pass() {
  if (used() == 0) return;
  Deliver(std::string_view(block_.get(), used()));
  SetRoom(block_.get(), 0, capacity_, blockSize_);
}

void FileSink::Fail() {
  if (!failure_.empty()) return;
  // errno is the stream's reason on both C libraries; a stream may fail without setting one.
  failure_ = errno != 0 ? std::strerror(errno) : "the stream reported a write error";
}

void FileSink::Deliver(std::string_view block) {
  if (!failure_.empty()) return;
  errno = 0;
  if (std::fwrite(block.data(), 1, block.size(), file_) != block.size()) Fail();
}

bool FileSink::Done() {
  if (failure_.empty()) {
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) Fail();
  }
  return failure_.empty();
}

namespace {

// Where the last UTF-8 character of text starts if that character is still missing bytes;
// text.size() when text ends on a character boundary.
std::size_t IncompleteTailStart(std::string_view text) {
  const std::size_t lookBack = text.size() < 4 ? text.size() : 4;
  for (std::size_t back = 1; back <= lookBack; ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte: keep looking for the lead
    return Utf8AnnouncedLength(byte) > back ? text.size() - back : text.size();
  }
  return text.size();
}

}  // namespace

void Cp936Sink::Deliver(std::string_view block) {
  std::string_view text = block;
  if (!pending_.empty()) {
    pending_.append(block);
    text = pending_;
  }
  const std::size_t whole = IncompleteTailStart(text);
  next_.Write(Utf8ToCp936(text.substr(0, whole)));
  std::string rest(text.substr(whole));
  pending_ = std::move(rest);
}

bool Cp936Sink::Done() {
  if (!pending_.empty()) next_.Write(Utf8ToCp936(pending_));
  pending_.clear();
  return next_.Finish();
}

}  // namespace vesk
