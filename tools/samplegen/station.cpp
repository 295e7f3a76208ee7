#include "station.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "debug_layout.h"
#include "fault_layout.h"
#include "load_log_file.h"
#include "planted_faults.h"
#include "prng.h"
#include "side_files.h"
#include "sides.h"
#include "transaction_layout.h"

namespace vesk::samplegen {
namespace {

struct SideFiles {
  std::vector<std::uint8_t> online, offline, faults, debug, config, totalizer, info;
};

SideFiles MakeSide(Prng rng, const StationOptions& options, int fip) {
  const std::size_t n = options.records;
  const auto atLeast3 = [](std::size_t value) { return std::max<std::size_t>(value, 3); };
  const FileShape online = ShapeFor(options, kTransactionRecordSize, n);
  const FileShape offline =
      options.plant ? FileShape{0, 0} : ShapeFor(options, kTransactionRecordSize, atLeast3(n / 8));
  const FileShape faults = ShapeFor(options, kFaultRecordSize, atLeast3(n / 20));
  const FileShape debug = ShapeFor(options, kDebugRecordSize, n);

  const BoardIdentity id;
  History h = SimulateDeliveries(rng.Fork(1), fip, online, offline,
                                 PriceMoves{options.plant, PlantedPriceChangeAt(n)});
  SideFiles files;
  files.totalizer = MakeTotalizer(h, fip);
  files.config = MakeConfig(id, h.finalPrices, fip);
  files.info = MakeCalculatorInfo(id);
  files.online = std::move(h.online);
  files.offline = std::move(h.offline);
  const std::vector<std::int64_t> plantedFaultTimes =
      options.plant ? PlantFaultTimes(n, h.starts, h.ends) : std::vector<std::int64_t>{};
  files.faults = MakeFaults(rng.Fork(2), fip, faults, options.plant ? &plantedFaultTimes : nullptr);
  files.debug = MakeDebug(rng.Fork(3), debug);
  if (options.plant) PlantFaults(files.online, files.totalizer);
  return files;
}

}  // namespace

std::vector<SampleFile> GenerateStation(const StationOptions& options) {
  Prng root(options.seed);
  std::vector<SampleFile> out;
  for (const int fip : {1, 2}) {
    const std::string side(kSides[static_cast<std::size_t>(fip - 1)]);
    SideFiles files = MakeSide(root.Fork(static_cast<std::uint64_t>(fip)), options, fip);
    if (!options.plant) {
      out.push_back({"standalone_trans_" + side + ".bin", std::move(files.offline)});
    } else if (fip == 1) {
      // The planted file faults: too large on side A, a folder of that name on side B.
      out.push_back({"standalone_trans_" + side + ".bin", std::vector<std::uint8_t>(kMaxLogFileSize + 1, 0xFF)});
    } else {
      const std::string note = "Not a log file: a folder named like one.\n";
      out.push_back({"standalone_trans_" + side + ".bin/note.txt", std::vector<std::uint8_t>(note.begin(), note.end())});
    }
    out.push_back({"trans_record_" + side + ".bin", std::move(files.online)});
    out.push_back({"err_record_" + side + ".bin", std::move(files.faults)});
    out.push_back({"config_" + side + ".bin", std::move(files.config)});
    out.push_back({"total_" + side + ".bin", std::move(files.totalizer)});
    out.push_back({"calcu_info_" + side + ".bin", std::move(files.info)});
    out.push_back({"debug_" + side + ".bin", std::move(files.debug)});
  }
  return out;
}

void WriteFiles(const std::filesystem::path& dir, const std::vector<SampleFile>& files) {
  std::filesystem::create_directories(dir);
  for (const auto& file : files) {
    const auto path = dir / file.name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}


}  // namespace vesk::samplegen
