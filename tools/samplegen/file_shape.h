#pragma once
// How many records a history file gets, and whether the first bytes of one more follow.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "load_log_file.h"
#include "station.h"

namespace vesk::samplegen {

struct FileShape {
  std::size_t whole;
  std::size_t partialBytes;
};

// `scaled` whole records, or as many as fit below the loader's limit and a cut-off one after them.
inline FileShape ShapeFor(const StationOptions& options, std::size_t recordSize, std::size_t scaled) {
  if (options.maxSize) return {kMaxLogFileSize / recordSize, kMaxLogFileSize % recordSize};
  return {scaled, 0};
}

// The records to simulate: the cut-off one is made whole first and cut afterwards.
inline std::size_t Records(const FileShape& shape) { return shape.whole + (shape.partialBytes > 0 ? 1 : 0); }

// Whole records, then the first bytes of the last one when the shape ends in a partial record.
inline std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, const FileShape& shape, std::size_t recordSize) {
  bytes.resize(shape.whole * recordSize + shape.partialBytes);
  return bytes;
}

}  // namespace vesk::samplegen
