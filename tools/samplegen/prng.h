#pragma once
// The generator's own random numbers. The standard distributions may give different sequences on
// different standard libraries; the samples must come out byte-identical everywhere, so every draw
// here is plain 64-bit integer arithmetic (SplitMix64).
#include <cstdint>

namespace vesk::samplegen {

class Prng {
 public:
  explicit Prng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [low, high], both inclusive. The modulo bias is far below anything a sample shows.
  std::uint64_t Between(std::uint64_t low, std::uint64_t high) { return low + Next() % (high - low + 1); }
  int Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }

  // True with the probability percent / 100.
  bool Percent(int percent) { return Between(0, 99) < percent; }

  // A child generator for one independent stream (a side, a kind of file), so adding draws to one
  // stream never shifts the numbers of another.
  Prng Fork(std::uint64_t salt) { return Prng(Next() ^ (salt * 0xD1B54A32D192ED03ull)); }

 private:
  std::uint64_t state_;
};

}  // namespace vesk::samplegen
