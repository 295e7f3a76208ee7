// vesk_samplegen: writes a seeded, realistic set of the board's log files, for trying the viewer,
// for the tests (samples/), for the benchmarks (--max-size, --fleet) and the fuzzers' seeds
// (--fuzz-seeds).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "fuzz_seeds.h"
#include "station.h"

// Options bind straight to the locals and to the fields of options, so the mode is chosen only
// once the whole command line is known. One of the three writers then runs; a bad command line, a
// thrown exception and success each leave main by their own return.
int main(int argc, char** argv) {
  using namespace vesk::samplegen;
  CLI::App app{
      "Writes the fourteen log files of one simulated station (seven kinds, sides A and B) into a folder.\n"
      "The same seed gives the same bytes on every platform. Without options it rewrites the set\n"
      "committed under samples/."};
  std::string out;
  StationOptions options;
  // Zero stands for no fleet: the range check refuses an explicit 0, so a positive value means
  // that --fleet was given.
  std::size_t fleet = 0;
  bool fuzzSeeds = false;
  app.add_option("--out", out, "folder to write into (created if needed)")->required();
  app.add_option("--seed", options.seed, "seed of the simulation")->capture_default_str();
  auto* records = app.add_option("--records", options.records,
                                 "deliveries in trans_record_X.bin; debug gets as many, offline an eighth, faults a "
                                 "twentieth (at least 3)")
                      ->capture_default_str()
                      ->check(CLI::Range(std::size_t{1}, std::size_t{16131}));
  auto* maxSize = app.add_flag("--max-size", options.maxSize,
               "make every history file 2,097,151 bytes, the largest accepted: whole records and the first bytes of "
               "one more")
      ->excludes(records);
  app.add_option("--fleet", fleet,
                 "write this many stations, station-0001 ..., with seeds drawn from --seed and sizes of their own")
      ->check(CLI::Range(std::size_t{1}, std::size_t{9999}))
      ->excludes(records)
      ->excludes(maxSize);
  // Excluding an option by name looks it up at once, so --seed and --fleet must be declared before
  // this flag. Together with the exclusions on --plant and --visit, this leaves --out as the one
  // setting that goes with it.
  app.add_flag("--fuzz-seeds", fuzzSeeds,
               "write the fuzz targets' seed inputs instead, one subfolder per target (the set committed under "
               "fuzz/corpus)")
      ->excludes(records)
      ->excludes(maxSize)
      ->excludes("--fleet")
      ->excludes("--seed");
  app.add_flag("--plant", options.plant,
               "plant one fault of each consistency rule on each side, for vesklog check (the list is in "
               "planted_faults.h and the README); needs at least 16 --records")
      ->excludes(maxSize)
      ->excludes("--fleet")
      ->excludes("--fuzz-seeds");
  app.add_option("--visit", options.visit,
                 "write the same station this many deliveries later, as a later visit would read it: the histories' "
                 "rings moved on, the prices and CFG_TIME_MAX_AUTHORIZED changed; with --plant, the differences a "
                 "comparison finds (planted_visit.h and the README) instead of the checks' faults")
      ->excludes("--fleet")
      ->excludes("--fuzz-seeds");
  // The macro returns from main on a parse error and also for --help, with the exit code CLI11
  // picks, so nothing is written in either case.
  CLI11_PARSE(app, argc, argv);

  try {
    if (fuzzSeeds) {
      WriteFiles(out, FuzzSeeds());
    } else if (fleet > 0) {
      // Of the options only the seed is handed on, which is why --records, --max-size, --plant and
      // --visit are refused beside --fleet.
      WriteFleet(out, fleet, options.seed);
    } else {
      WriteFiles(out, GenerateStation(options));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vesk_samplegen: %s\n", e.what());
    return 1;
  }
  return 0;
}
