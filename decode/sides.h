#pragma once
// The dispenser's two sides, as the board names them in its file names ("trans_record_A.bin") and
// the views offer them in their side selector.
#include <array>
#include <cstddef>
#include <string_view>

namespace vesk {

inline constexpr std::array<std::string_view, 2> kSides = {"A", "B"};

// "A" for the first entry of a side selector, "B" for anything else (the second entry or none).
constexpr std::string_view FuelingPoint(int selectionIndex) { return kSides[selectionIndex == 0 ? 0 : 1]; }

}  // namespace vesk
