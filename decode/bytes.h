#pragma once
// The one view of raw log bytes that every decoder takes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vesk {

using ByteSpan = std::span<const std::uint8_t>;

}  // namespace vesk
