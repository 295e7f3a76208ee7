// WriteFleet: many stations, each its own seed and size, a few with files missing.
#include <string>

#include "prng.h"
#include "station.h"

namespace vesk::samplegen {

void WriteFleet(const std::filesystem::path& dir, std::size_t count, std::uint64_t seed) {
  Prng rng(seed);
  for (std::size_t i = 1; i <= count; ++i) {
    StationOptions options;
    options.seed = rng.Next();
    // Mostly ordinary stations, a few busy ones, and one in eight with full-size histories.
    options.maxSize = rng.Percent(12);
    options.records = rng.Percent(20) ? rng.Between(std::uint64_t{2000}, std::uint64_t{8000})
                                      : rng.Between(std::uint64_t{20}, std::uint64_t{600});
    auto files = GenerateStation(options);
    std::string name = std::to_string(i);
    name.insert(0, name.size() < 4 ? 4 - name.size() : 0, '0');
    const auto stationDir = dir / ("station-" + name);
    // One station in five lost a few of its files; a copy left there by an earlier run goes too,
    // so writing a fleet twice gives the same tree.
    if (rng.Percent(20)) {
      const int missing = rng.Between(1, 3);
      for (int m = 0; m < missing && !files.empty(); ++m) {
        const auto lost = files.begin() + static_cast<std::ptrdiff_t>(rng.Next() % files.size());
        std::filesystem::remove(stationDir / lost->name);
        files.erase(lost);
      }
    }
    WriteFiles(stationDir, files);
  }
}

}  // namespace vesk::samplegen
