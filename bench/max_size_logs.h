#pragma once
// History files of the largest size the loader accepts, built from the record layouts: every field
// filled with plausible bytes for its encoding (valid BCD, rising date-times, ASCII and GBK texts),
// so decoding them costs what a full board dump costs.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "view_kinds.h"

namespace vesk::bench {

// 2,097,151 bytes of back-to-back records of the view's layout (the last one cut off by the size).
// view must be a history view. The same seed gives the same bytes.
std::vector<std::uint8_t> MaxSizeHistory(const RecordLayout& layout, std::uint32_t seed = 1);

// Writes the max-size file of every history view for side A into dir, under its usual name.
void WriteMaxSizeHistories(const std::filesystem::path& dir);

}  // namespace vesk::bench
