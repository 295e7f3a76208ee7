/*
 * Turns a seed into the bytes of both sides' log files, writes such files to disk, and lists the
 * differences a planted later visit leaves. GenerateStation gives each side a stream of its own.
 * MakeSide first simulates the side's deliveries, then builds the totalizer, configuration and
 * calculator info from the result, with faults and debug records drawn from further forks. Planted
 * changes go either into the simulated history and board identity before the files are built, or
 * into finished bytes. PlantedVisitDifferences simulates side B again, so it relies on the same
 * order of forks.
 */
#include "station.h"

#include <algorithm>
#include <fstream>
#include <span>
#include <stdexcept>

#include "debug_layout.h"
#include "fault_layout.h"
#include "load_log_file.h"
#include "config_layout.h"
#include "field_writer.h"
#include "planted_faults.h"
#include "planted_visit.h"
#include "prng.h"
#include "side_files.h"
#include "sides.h"
#include "transaction_layout.h"

namespace vesk::samplegen {
namespace {

struct SideFiles {
  std::vector<std::uint8_t> online, offline, faults, debug, config, totalizer, info;
};

// The random stream of a side: the station's seed forked once per side, A first.
Prng SideStream(std::uint64_t seed, int fip) {
  // Repeats the forks GenerateStation takes from its root, in the same order: for side B, fork 1
  // is taken and dropped before fork 2.
  Prng root(seed);
  Prng side = root.Fork(1);
  for (int f = 2; f <= fip; ++f) side = root.Fork(static_cast<std::uint64_t>(f));
  return side;
}

// At most one of these two holds: planting at visit 0 is for the consistency checks, planting at a
// later visit for the comparison.
bool PlantsChecks(const StationOptions& options) { return options.plant && options.visit == 0; }
bool PlantsVisit(const StationOptions& options) { return options.plant && options.visit > 0; }

FileShape OnlineShape(const StationOptions& options) {
  return ShapeFor(options, kTransactionRecordSize, options.records);
}
// Without planted checks an eighth of the records, at least 3: 200 records give 25, 16 give 2,
// raised to 3.
FileShape OfflineShape(const StationOptions& options) {
  return PlantsChecks(options) ? FileShape{0, 0}
                               : ShapeFor(options, kTransactionRecordSize, std::max<std::size_t>(options.records / 8, 3));
}

// The side's deliveries; `rng` is the side's stream, of which the deliveries take the first fork.
History SimulateSide(Prng& rng, const StationOptions& options, int fip) {
  const LaterVisit visit{options.visit, PlantsVisit(options) && fip == 2 ? kPlantedLostDeliveries : 0};
  return SimulateDeliveries(rng.Fork(1), fip, OnlineShape(options), OfflineShape(options),
                            PriceMoves{PlantsChecks(options), PlantedPriceChangeAt(options.records)}, visit);
}

// The lower bound leaves at least one new delivery after the lost ones, which
// PlantedVisitDifferences looks up by index. The upper bound keeps the new deliveries fewer than
// the records asked for, so they cannot push every old delivery out of side A's online ring, whose
// record 0 gets altered.
void CheckVisitCanBePlanted(const StationOptions& options) {
  if (options.visit <= kPlantedLostDeliveries || options.visit >= options.records) {
    throw std::invalid_argument("planting a later visit needs more than " + std::to_string(kPlantedLostDeliveries) +
                                " deliveries later and fewer than --records");
  }
}

SideFiles MakeSide(Prng rng, const StationOptions& options, int fip) {
  const std::size_t n = options.records;
  const auto atLeast3 = [](std::size_t value) { return std::max<std::size_t>(value, 3); };
  const FileShape faults = ShapeFor(options, kFaultRecordSize, atLeast3(n / 20));
  const FileShape debug = ShapeFor(options, kDebugRecordSize, n);

  BoardIdentity id;
  // Takes fork 1 of the side's stream, before forks 2 and 3 below; PlantedVisitDifferences gets
  // the same deliveries by starting from the same point.
  History h = SimulateSide(rng, options, fip);
  const bool plantVisit = PlantsVisit(options);
  // Both planted blocks must run before the files are made: the identity goes into the config and
  // the info file alike, so one change shows up in two files, and the totals go into the
  // totalizer.
  if (plantVisit && fip == 1) {
    id.serial = "VK25A0000298";
    h.totals.online.volume += 100;  // the totalizers count 1.00 more than was delivered
  }
  // Side B's leak total ends 1.00 below what the first visit found, whatever was added since, so
  // the totalizer appears to run backwards.
  if (plantVisit && fip == 2) {
    id.softwareChecksum = "4C21";
    h.totals.leak.volume = h.firstVisitTotals.leak.volume - 100;
  }
  SideFiles files;
  files.totalizer = MakeTotalizer(h, fip);
  files.config = MakeConfig(id, h.finalPrices, fip, options.visit);
  if (plantVisit && fip == 1) PutNumber(files.config, FieldNamed(kConfigFields, "CFG_HOSE_EXPANSION_VOLUME"), 6);
  files.info = MakeCalculatorInfo(id);
  // The two byte vectors are moved out only once the totalizer has been made from the whole
  // history; the delivery times used below stay in place.
  files.online = std::move(h.online);
  files.offline = std::move(h.offline);
  if (plantVisit && fip == 1) {
    // A delivery the first visit read, altered since: record 0 is the oldest the ring still holds.
    PutNumber(std::span<std::uint8_t>(files.online).first(kTransactionRecordSize),
              FieldNamed(kTransactionFields, "TR_MAX_FLOW"), 9999);
  }
  const std::vector<std::int64_t> plantedFaultTimes =
      PlantsChecks(options) ? PlantFaultTimes(n, h.starts, h.ends) : std::vector<std::int64_t>{};
  std::vector<std::int64_t> laterFaultTimes;
  // Forty new deliveries give faults after indexes 10 and 30. Without a later visit, or with ten
  // new deliveries or fewer, the list stays empty.
  for (std::size_t j = kVisitFirstFault; j < h.laterEnds.size(); j += kVisitFaultEvery) {
    laterFaultTimes.push_back(h.laterEnds[j] + 120);
  }
  files.faults = MakeFaults(rng.Fork(2), fip, faults, PlantsChecks(options) ? &plantedFaultTimes : nullptr,
                            laterFaultTimes);
  files.debug = MakeDebug(rng.Fork(3), debug);
  // Comes last because it edits the finished online and totalizer bytes in place.
  if (PlantsChecks(options)) PlantFaults(files.online, files.totalizer);
  return files;
}

}  // namespace

std::vector<SampleFile> GenerateStation(const StationOptions& options) {
  if (PlantsVisit(options)) CheckVisitCanBePlanted(options);
  Prng root(options.seed);
  std::vector<SampleFile> out;
  for (const int fip : {1, 2}) {
    const std::string side(kSides[static_cast<std::size_t>(fip - 1)]);
    SideFiles files = MakeSide(root.Fork(static_cast<std::uint64_t>(fip)), options, fip);
    if (!PlantsChecks(options)) {
      out.push_back({"standalone_trans_" + side + ".bin", std::move(files.offline)});
    } else if (fip == 1) {
      // The planted file faults: too large on side A, a folder of that name on side B.
      out.push_back({"standalone_trans_" + side + ".bin", std::vector<std::uint8_t>(kMaxLogFileSize + 1, 0xFF)});
    } else {
      // The name holds a slash, so WriteFiles creates the .bin part as a folder and puts the note
      // inside.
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
    // Closing flushes what is still buffered, so the test after it catches a failed open, write or
    // flush. Files written before a failure stay on disk.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}


std::vector<PlantedDifference> PlantedVisitDifferences(const StationOptions& options) {
  CheckVisitCanBePlanted(options);
  // Where side B's rings start again: the first delivery after the lost ones, record 0 of its file.
  Prng sideB = SideStream(options.seed, 2);
  // Needs the options given to GenerateStation, plant included: without it no deliveries are lost
  // and the survivor would be a different one.
  const History b = SimulateSide(sideB, options, 2);
  const std::string_view survivor = b.laterOffline[kPlantedLostDeliveries] ? "offline" : "trans";
  // Must be kept in step with the changes MakeSide plants. Entries for one-record files carry -1,
  // those for histories the index of the record.
  return {
      {"A", "config", -1, "metrological-change", "CFG_HOSE_EXPANSION_VOLUME"},
      {"A", "config", -1, "board-changed", "CFG_CALCULATOR_SERIAL_NUMBER"},
      {"A", "info", -1, "board-changed", "CFG_CALCULATOR_SERIAL_NUMBER"},
      {"A", "total", -1, "variance", "TOT_VOLUME"},
      {"A", "trans", 0, "altered-record", "TR_MAX_FLOW"},
      {"B", "config", -1, "software-changed", "CFG_SW_CHECKSUM"},
      {"B", "info", -1, "software-changed", "CFG_SW_CHECKSUM"},
      {"B", "total", -1, "totalizer-decrease", "TOT_LEAK_VOLUME"},
      {"B", survivor, 0, "not-reconcilable", "TR_GEN_SEQUENCE_NUMBER"},
  };
}

}  // namespace vesk::samplegen
