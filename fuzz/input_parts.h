#pragma once
// Cutting one fuzz input into several files: each part but the last is a little-endian 16-bit
// length and that many bytes (fewer where the input ends); the last part is whatever is left. So
// the fuzzer can grow and shrink every file of a folder on its own.
#include <algorithm>
#include <cstddef>

#include "bytes.h"

namespace vesk::fuzz {

// The next part of `input`, which moves past it.
inline ByteSpan TakePart(ByteSpan& input, bool last) {
  if (last) return input;
  std::size_t length = 0;
  if (input.size() >= 2) {
    length = input[0] | std::size_t{input[1]} << 8;
    input = input.subspan(2);
  } else {
    input = input.subspan(input.size());
  }
  length = std::min(length, input.size());
  const ByteSpan part = input.subspan(0, length);
  input = input.subspan(length);
  return part;
}

}  // namespace vesk::fuzz
