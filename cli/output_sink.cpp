#include "output_sink.h"

#include <cstring>

#include "codepage.h"

namespace vesk::cli {

FileSink::FileSink(std::FILE* file, std::size_t blockSize) : file_(file), block_(blockSize) {}

FileSink::~FileSink() { FlushBlock(); }

void FileSink::Write(std::string_view bytes) {
  if (bytes.size() > block_.size() - used_) {
    FlushBlock();
    if (bytes.size() >= block_.size()) {
      if (!failed_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
      return;
    }
  }
  std::memcpy(block_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void FileSink::FlushBlock() {
  if (used_ == 0) return;
  if (!failed_ && std::fwrite(block_.data(), 1, used_, file_) != used_) failed_ = true;
  used_ = 0;
}

bool FileSink::Finish() {
  FlushBlock();
  if (std::fflush(file_) != 0) failed_ = true;
  return !failed_ && std::ferror(file_) == 0;
}

Cp936Sink::Cp936Sink(ByteSink& next, std::size_t blockSize) : next_(next), blockSize_(blockSize) {
  pending_.reserve(blockSize_ + 8);
}

void Cp936Sink::Write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= blockSize_) ConvertWholeCharacters(false);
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

void Cp936Sink::ConvertWholeCharacters(bool final) {
  const std::size_t whole = final ? pending_.size() : IncompleteTailStart(pending_);
  if (whole > 0) next_.Write(Utf8ToCp936(std::string_view(pending_).substr(0, whole)));
  pending_.erase(0, whole);
}

bool Cp936Sink::Finish() {
  ConvertWholeCharacters(true);
  return next_.Finish();
}

}  // namespace vesk::cli
