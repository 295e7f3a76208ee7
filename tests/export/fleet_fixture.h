#pragma once
// A small generated fleet for the export tests:
//   station-01 ... station-03   whole stations, each with its own seed and size; station-03's
//                               histories run past the export's 256-row batches
//   station-04                  a station that lost a few of its files
//   region/north/station-05     a station two levels down
//   depot 7, "east"             a folder name that needs quoting in CSV and escaping in JSON
//   zz-bad                      a too-large trans_record_A.bin, a directory named err_record_B.bin,
//                               an err_record_A.bin of four records with bad digits and a bad
//                               date, an erased config_B.bin, a debug_A.bin of 300 records (every
//                               date month 22) cut off 7 bytes into the next one, and a good
//                               total_A.bin
//   station-01/loop -> ..       a link back up the tree, and link-to-01 -> station-01: each leads
//                               to a folder walked already and adds nothing (POSIX only)
//   empty/, notes/readme.txt    folders without log files: no rows, no problems
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config_layout.h"
#include "fault_layout.h"
#include "load_log_file.h"
#include "station.h"

namespace vesk::export_testing {

// Windows forbids quotes in names; the comma still needs quoting there.
#ifdef _WIN32
inline const std::string kQuotedFolder = "depot 7, east";
#else
inline const std::string kQuotedFolder = "depot 7, \"east\"";
#endif

struct BadFolderFacts {
  static constexpr std::size_t kDebugWholeRecords = 300;
  static constexpr std::size_t kDebugTail = 7;
};

// Four fault records of 0x11 bytes (all digits valid, dates 1111-11-11 11:11:11), then record 1's
// MODULE_ID holds 0xAB, record 2's month 0x13 and record 3's EVENT_ERR_ID 0xFA.
inline std::string DamagedFaultRecords() {
  std::string bytes(4 * kFaultRecordSize, '\x11');
  bytes[1 * kFaultRecordSize + FieldNamed(kFaultFields, "MODULE_ID").offset] = '\xAB';
  bytes[2 * kFaultRecordSize + FieldNamed(kFaultFields, "DATE_TIME").offset + 2] = '\x13';
  bytes[3 * kFaultRecordSize + FieldNamed(kFaultFields, "EVENT_ERR_ID").offset + 1] = '\xFA';
  return bytes;
}

inline void WriteBytes(const std::filesystem::path& path, std::size_t size, char fill) {
  std::ofstream out(path, std::ios::binary);
  const std::string bytes(size, fill);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes the fleet under root (which must not exist yet or be empty) and returns the folders
// that hold log files, as sources relative to root, in the order an export must give them.
inline std::vector<std::string> WriteTestFleet(const std::filesystem::path& root, bool withBadFolder) {
  namespace fs = std::filesystem;
  using samplegen::GenerateStation;
  using samplegen::StationOptions;
  using samplegen::WriteFiles;

  auto station = [&](const fs::path& dir, std::uint64_t seed, std::size_t records) {
    StationOptions options;
    options.seed = seed;
    options.records = records;
    auto files = GenerateStation(options);
    WriteFiles(root / dir, files);
    return files;
  };
  station("station-01", 11, 40);
  station("station-02", 12, 25);
  station("station-03", 13, 600);
  for (const auto& file : station("station-04", 14, 30)) {
    if (file.name == "trans_record_B.bin" || file.name == "config_A.bin" || file.name == "err_record_A.bin") {
      fs::remove(root / "station-04" / file.name);
    }
  }
  station(fs::path("region") / "north" / "station-05", 15, 20);
  station(fs::u8path(kQuotedFolder), 16, 20);
  fs::create_directories(root / "empty");
  fs::create_directories(root / "notes");
  WriteBytes(root / "notes" / "readme.txt", 10, 'x');

  std::vector<std::string> sources{kQuotedFolder, "region/north/station-05", "station-01", "station-02",
                                   "station-03", "station-04"};
  if (withBadFolder) {
    const fs::path bad = root / "zz-bad";
    fs::create_directories(bad / "err_record_B.bin");
    WriteBytes(bad / "trans_record_A.bin", kLoadBufferSize, '\x11');
    WriteBytes(bad / "debug_A.bin",
               BadFolderFacts::kDebugWholeRecords * 130 + BadFolderFacts::kDebugTail, '\x22');
    WriteBytes(bad / "config_B.bin", kConfigRecordSize, '\xFF');
    std::ofstream(bad / "err_record_A.bin", std::ios::binary) << DamagedFaultRecords();
    const auto total = GenerateStation(StationOptions{});
    for (const auto& file : total) {
      if (file.name == "total_A.bin") WriteFiles(bad, {file});
    }
    sources.push_back("zz-bad");
  }
#ifndef _WIN32
  fs::create_directory_symlink("..", root / "station-01" / "loop");
  fs::create_directory_symlink("station-01", root / "link-to-01");
#endif
  return sources;
}

}  // namespace vesk::export_testing
