#pragma once
// The memory a log file is read into: exactly the bytes read, nothing after them, and no zero-fill
// before the read. On Linux a buffer of a few hundred KiB or more asks for transparent huge
// pages: a 2 MiB dump then costs one page fault instead of 512, which is a third of a whole
// `vesklog` run on a virtual machine.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vesk {

class LoadBuffer {
 public:
  LoadBuffer() = default;
  // Room for `size` bytes, not initialised: the caller fills them.
  explicit LoadBuffer(std::size_t size);

  std::uint8_t* data() { return data_.get(); }
  const std::uint8_t* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::uint8_t* begin() const { return data_.get(); }
  const std::uint8_t* end() const { return data_.get() + size_; }

  // Keeps only the first `size` bytes (a file that shrank while it was read).
  void Shrink(std::size_t size) {
    if (size < size_) size_ = size;
  }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const;
  };
  std::unique_ptr<std::uint8_t[], Free> data_;
  std::size_t size_ = 0;
};

}  // namespace vesk
