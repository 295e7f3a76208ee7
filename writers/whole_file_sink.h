#pragma once
// A sink whose bytes are saved whole or not at all (WholeFile): `vesklog KIND --output FILE`
// writes through it, so a full disk or a failed write leaves the file that was there before as it
// was and no half-written one.
#include <filesystem>
#include <string>
#include <string_view>

#include "output_sink.h"
#include "whole_file.h"

namespace vesk {

class WholeFileSink final : public BlockSink {
 public:
  // Opens "<path>.partial"; on failure failure() says why and nothing may be written.
  explicit WholeFileSink(std::filesystem::path path, std::size_t blockSize = std::size_t{1} << 16)
      : BlockSink(blockSize), file_(std::move(path)) {}

  // Why the file could not be opened, written or saved (the system's words), or an empty text.
  const std::string& failure() const { return file_.reason(); }
  // After Finish: gives the file its name. False when it could not (failure() says why); the
  // partial file is then gone, and so it is when the sink goes without being committed.
  bool Commit() { return file_.ok() && file_.Rename(); }

 protected:
  void Deliver(std::string_view block) override { file_.Write(block); }
  bool Done() override { return file_.ok() && file_.Finish(); }

 private:
  WholeFile file_;
};

}  // namespace vesk
