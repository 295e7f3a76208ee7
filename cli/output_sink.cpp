#include "output_sink.h"

#include <cstring>

#include "codepage.h"

namespace vesk::cli {

ByteSink::ByteSink(std::size_t blockSize)
    // Room for a block and the row that fills it past its size.
    : blockSize_(blockSize), block_(std::make_unique_for_overwrite<char[]>(blockSize + 4096)), capacity_(blockSize + 4096) {}

char* ByteSink::Claim(std::size_t bytes) {
  if (capacity_ - used_ < bytes) {
    PassBlock();
    if (capacity_ < bytes) {
      block_ = std::make_unique_for_overwrite<char[]>(bytes);
      capacity_ = bytes;
    }
  }
  return block_.get() + used_;
}

void ByteSink::Write(std::string_view bytes) {
  char* at = Claim(bytes.size());
  std::memcpy(at, bytes.data(), bytes.size());
  Release(at + bytes.size());
}

void ByteSink::PassBlock() {
  if (used_ == 0) return;
  Deliver(std::string_view(block_.get(), used_));
  used_ = 0;
}

bool ByteSink::Finish() {
  PassBlock();
  return Done();
}

void FileSink::Deliver(std::string_view block) {
  if (!failed_ && std::fwrite(block.data(), 1, block.size(), file_) != block.size()) failed_ = true;
}

bool FileSink::Done() {
  if (std::fflush(file_) != 0) failed_ = true;
  return !failed_ && std::ferror(file_) == 0;
}

namespace {

// Where the last UTF-8 character of text starts if that character is still missing bytes;
// text.size() when text ends on a character boundary.
std::size_t IncompleteTailStart(std::string_view text) {
  const std::size_t lookBack = text.size() < 4 ? text.size() : 4;
  for (std::size_t back = 1; back <= lookBack; ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte: keep looking for the lead
    const std::size_t want = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return want > back ? text.size() - back : text.size();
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

}  // namespace vesk::cli
