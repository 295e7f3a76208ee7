#pragma once
// A simulated year of one station: the fourteen log files (seven kinds, sides A and B) its
// calculator board would dump, made from a seed alone.
//
// What holds in every generated set (the tests check it on the committed samples):
// - trans_record_X.bin holds the deliveries made online, standalone_trans_X.bin those made while
//   the link to the console was down (TR_FUELLING_MODE 1 and 2). Both run on one timeline: the
//   general and side sequence numbers increase across the two files (wrapping after 9999), and
//   each record's TOT_VOLUME / TOT_AMOUNT is the side's running total after that delivery.
// - total_X.bin: TOT_ONLINE_* = a starting value + the sum over trans_record_X.bin,
//   TOT_OFFLINE_* = a starting value + the sum over standalone_trans_X.bin, and TOT_VOLUME /
//   TOT_AMOUNT = their sums, equal to the last delivery's running totals.
// - TR_AMOUNT = TR_VOLUME × TR_UNIT_PRICE rounded to the fen, except for amount presets, where the
//   amount is the preset and the volume is rounded to the centilitre.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vesk::samplegen {

// The set committed under samples/: regenerating with these options must give the same bytes.
inline constexpr std::uint64_t kCommittedSeed = 20250101;
inline constexpr std::size_t kCommittedRecords = 200;

struct StationOptions {
  std::uint64_t seed = kCommittedSeed;
  // Deliveries in trans_record_X.bin; the other histories scale with it (debug: the same number,
  // offline: an eighth, faults: a twentieth, at least 3 of each).
  std::size_t records = kCommittedRecords;
  // Instead of `records`: every history file is exactly 2,097,151 bytes, the largest accepted
  // size: as many whole records as fit and the first bytes of one more (16,131 transaction or
  // debug records and 61 bytes; 32,767 fault records and 63 bytes).
  bool maxSize = false;
  // Plant the faults of planted_faults.h, one of each consistency rule on each side; all
  // deliveries are then online. Not with maxSize. With `visit`, planted_visit.h's instead.
  bool plant = false;
  // The same station `visit` deliveries later (planted_visit.h): the histories' rings moved on,
  // the prices and one operational setting changed. With `plant`, the faults a comparison of the
  // two visits finds are planted instead of the checks' (planted_visit.h).
  std::size_t visit = 0;
};

struct SampleFile {
  std::string name;  // "trans_record_A.bin"; may name a subfolder: "decode_view/bad_nibbles"
  std::vector<std::uint8_t> bytes;
};

// All fourteen files, side A first, in the order of the viewer's buttons.
std::vector<SampleFile> GenerateStation(const StationOptions& options);

// Writes the files into dir (created if needed, with the subfolders the names hold). Throws std::runtime_error when a file cannot be
// written.
void WriteFiles(const std::filesystem::path& dir, const std::vector<SampleFile>& files);

// count folders station-0001 ... under dir, each a station with its own seed and size; some miss a
// few of their files, as real collections do. The same seed gives the same fleet.
void WriteFleet(const std::filesystem::path& dir, std::size_t count, std::uint64_t seed);

}  // namespace vesk::samplegen
