#pragma once
// What a station's board is fixed with: its identity texts, its two products and their prices.
#include <array>
#include <cstdint>
#include <string_view>

namespace vesk::samplegen {

struct BoardIdentity {
  std::string_view manufacturer = "VSK";
  std::string_view serial = "VK25A0000137";  // twelve characters, no terminating zero in the field
  std::string_view software = "APP V2.31.07";
  std::string_view softwareChecksum = "3FA9";
  std::string_view canVersion = "CANIO 1.20";
  std::string_view canChecksum = "C0DE";
};

// Nozzle n dispenses product n: the 92 and the 95.
inline constexpr std::array<std::uint64_t, 2> kProductCodes{92, 95};

struct Prices {
  std::array<std::uint64_t, 2> fen;  // per litre, by product
};

}  // namespace vesk::samplegen
