#include "station.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "calculator_info_layout.h"
#include "codepage.h"
#include "config_layout.h"
#include "debug_layout.h"
#include "decoders.h"
#include "fault_layout.h"
#include "field_writer.h"
#include "load_log_file.h"
#include "prng.h"
#include "totalizer_layout.h"
#include "transaction_layout.h"

namespace vesk::samplegen {
namespace {

using Record = std::span<std::uint8_t>;

// --- time ---------------------------------------------------------------------------------------

constexpr std::int64_t kYearSeconds = 365LL * 86400;

// Seconds since 2025-01-01 00:00:00 to the parts of the date; calendar arithmetic is exact integer
// work in <chrono>, the same on every platform.
DateTime ToDateTime(std::int64_t secondsSinceStart) {
  using namespace std::chrono;
  const sys_seconds at = sys_days{year{2025} / January / 1} + seconds{secondsSinceStart};
  const auto day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss time{at - day};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

// count moments spread over about a year, increasing, each at least minGap seconds after the one
// before.
std::vector<std::int64_t> Timeline(Prng& rng, std::size_t count, std::int64_t minGap) {
  std::vector<std::int64_t> times;
  times.reserve(count);
  const std::int64_t mean = std::max<std::int64_t>(2 * minGap, kYearSeconds / static_cast<std::int64_t>(std::max<std::size_t>(count, 1)));
  std::int64_t at = static_cast<std::int64_t>(rng.Between(std::uint64_t{6 * 3600}, std::uint64_t{9 * 3600}));
  for (std::size_t i = 0; i < count; ++i) {
    times.push_back(at);
    at += static_cast<std::int64_t>(rng.Between(static_cast<std::uint64_t>(mean / 2), static_cast<std::uint64_t>(mean * 3 / 2)));
  }
  return times;
}

// Four-digit BCD counters run 1 ... 9999 and then start again at 1.
std::uint64_t Counter4(std::uint64_t start, std::size_t step) { return (start - 1 + step) % 9999 + 1; }

// How many records a history file gets and whether a cut-off one follows.
struct FileShape {
  std::size_t whole;
  std::size_t partialBytes;
};

FileShape ShapeFor(const StationOptions& options, std::size_t recordSize, std::size_t scaled) {
  if (options.maxSize) return {kMaxLogFileSize / recordSize, kMaxLogFileSize % recordSize};
  return {scaled, 0};
}

std::size_t Records(const FileShape& shape) { return shape.whole + (shape.partialBytes > 0 ? 1 : 0); }

// Whole records, then the first bytes of the last one when the shape ends in a partial record.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, const FileShape& shape, std::size_t recordSize) {
  bytes.resize(shape.whole * recordSize + shape.partialBytes);
  return bytes;
}

std::string Gbk(std::string_view utf8) { return Utf8ToCp936(utf8); }

std::string Fixed2(std::uint64_t hundredths) { return FormatFixed2(hundredths); }

// --- the station's fixed data -------------------------------------------------------------------

struct BoardIdentity {
  std::string_view manufacturer = "VSK";
  std::string_view serial = "VK25A0000137";  // twelve characters, no terminating zero in the field
  std::string_view software = "APP V2.31.07";
  std::string_view softwareChecksum = "3FA9";
  std::string_view canVersion = "CANIO 1.20";
  std::string_view canChecksum = "C0DE";
};

constexpr std::array<std::uint64_t, 2> kProductCodes{92, 95};

struct Prices {
  std::array<std::uint64_t, 2> fen;  // per litre, by product
};

// --- deliveries ---------------------------------------------------------------------------------

enum class PresetKind { None, LocalAmount, LocalVolume, RemoteAmount, RemoteVolume };

struct Totals {
  std::uint64_t volume = 0;  // centilitres
  std::uint64_t amount = 0;  // fen
};

struct SideTotals {
  Totals online, offline, leak, idle;
  std::uint64_t deliveries = 0;
  std::uint64_t updates = 0;
  Totals All() const { return {online.volume + offline.volume, online.amount + offline.amount}; }
};

std::uint32_t SecurityChecksum(Record record, const PlacedField& skip) {
  std::uint32_t sum = 0x5A5A5A;
  for (std::size_t i = 0; i < 110; ++i) {
    if (i >= skip.offset && i < skip.offset + skip.length) continue;
    sum = (sum * 31 + record[i]) & 0xFFFFFF;
  }
  return sum;
}

struct TransactionFields {
  static constexpr auto kHistoric = Place(TransactionColumns, "CFG_NB_HISTORIC_TRANSACTIONS");
  static constexpr auto kMaxZero = Place(TransactionColumns, "CFG_MAX_NB_ZERO_TRANSACTION");
  static constexpr auto kGenSeq = Place(TransactionColumns, "TR_GEN_SEQUENCE_NUMBER");
  static constexpr auto kFipSeq = Place(TransactionColumns, "TR_FIP_SEQUENCE_NUMBER");
  static constexpr auto kFip = Place(TransactionColumns, "TR_FIP_NUMBER");
  static constexpr auto kMode = Place(TransactionColumns, "TR_FUELLING_MODE");
  static constexpr auto kAmount = Place(TransactionColumns, "TR_AMOUNT");
  static constexpr auto kVolume = Place(TransactionColumns, "TR_VOLUME");
  static constexpr auto kPrice = Place(TransactionColumns, "TR_UNIT_PRICE");
  static constexpr auto kNozzle = Place(TransactionColumns, "TR_LOGICAL_NOZZLE");
  static constexpr auto kError = Place(TransactionColumns, "TR_ERROR_CODE");
  static constexpr auto kChecksum = Place(TransactionColumns, "TR_SECURITY_CHECKSUM");
  static constexpr auto kState = Place(TransactionColumns, "TR_STATE");
  static constexpr auto kMaxFlow = Place(TransactionColumns, "TR_MAX_FLOW");
  static constexpr auto kDeliveryMode = Place(TransactionColumns, "TR_DELIVERY_MODE");
  static constexpr auto kAverageFlow = Place(TransactionColumns, "TR_AVERAGE_FLOW");
  static constexpr auto kLocalPresetAmount = Place(TransactionColumns, "TR_LOCAL_PRESET_AMOUNT");
  static constexpr auto kLocalPresetVolume = Place(TransactionColumns, "TR_LOCAL_PRESET_VOLUME");
  static constexpr auto kRemotePresetAmount = Place(TransactionColumns, "TR_PRESET_REMOTE_AMOUNT");
  static constexpr auto kRemotePresetVolume = Place(TransactionColumns, "TR_PRESET_REMOTE_VOLUME");
  static constexpr auto kFinalPresetVolume = Place(TransactionColumns, "FINAL_PRESET_VOLUME");
  static constexpr auto kFinalPresetAmount = Place(TransactionColumns, "FINAL_PRESET_AMOUNT");
  static constexpr auto kOvershoot = Place(TransactionColumns, "PRESET_OVERSHOOT_VOLUME");
  static constexpr auto kStart = Place(TransactionColumns, "START_DATETIME");
  static constexpr auto kEnd = Place(TransactionColumns, "END_DATETIME");
  static constexpr auto kProduct = Place(TransactionColumns, "TR_PRODUCT_ID");
  static constexpr auto kLeak = Place(TransactionColumns, "TR_LEAK_VOLUME");
  static constexpr auto kIdle = Place(TransactionColumns, "TR_IDLE_VOLUME");
  static constexpr auto kPresetOrigin = Place(TransactionColumns, "TR_PRESET_ORIGIN");
  static constexpr auto kTotalVolume = Place(TransactionColumns, "TOT_VOLUME");
  static constexpr auto kTotalAmount = Place(TransactionColumns, "TOT_AMOUNT");
};

// Rounds a / b to the nearest integer, halves up.
std::uint64_t RoundedDivide(std::uint64_t a, std::uint64_t b) { return (a + b / 2) / b; }

struct Delivery {
  bool offline;
  std::int64_t start;
  int nozzle;  // 1 or 2; nozzle n dispenses product n
  PresetKind preset;
  std::uint64_t presetValue;  // fen or centilitres
  std::uint64_t volume;       // centilitres
  std::uint64_t amount;       // fen
  std::uint64_t price;        // fen per litre
  std::uint64_t maxFlow;      // centilitres per minute
  std::uint64_t averageFlow;
  std::uint64_t overshoot, leak, idle;
  int errorCode;
  char deliveryMode;
  std::int64_t seconds;  // from nozzle lift to hang-up
};

Delivery DrawDelivery(Prng& rng, bool offline, std::int64_t start, const Prices& prices) {
  Delivery d{};
  d.offline = offline;
  d.start = start;
  d.nozzle = rng.Percent(62) ? 1 : 2;
  d.price = prices.fen[static_cast<std::size_t>(d.nozzle - 1)];
  const int choice = rng.Between(0, 99);
  // Offline, the console cannot send presets, so only the local keypad sets them.
  if (choice < 45) d.preset = PresetKind::None;
  else if (choice < 75) d.preset = PresetKind::LocalAmount;
  else if (choice < 85) d.preset = PresetKind::LocalVolume;
  else d.preset = offline ? PresetKind::LocalAmount : (choice < 95 ? PresetKind::RemoteAmount : PresetKind::RemoteVolume);

  static constexpr std::array<std::uint64_t, 6> kAmountPresets{5000, 10000, 15000, 20000, 30000, 50000};
  static constexpr std::array<std::uint64_t, 5> kVolumePresets{1000, 2000, 3000, 4000, 5000};
  switch (d.preset) {
    case PresetKind::None:
      d.volume = rng.Between(std::uint64_t{300}, std::uint64_t{6500});
      d.amount = RoundedDivide(d.volume * d.price, 100);
      d.deliveryMode = 'F';
      break;
    case PresetKind::LocalAmount:
    case PresetKind::RemoteAmount:
      d.presetValue = kAmountPresets[rng.Next() % kAmountPresets.size()];
      d.amount = d.presetValue;
      d.volume = RoundedDivide(d.amount * 100, d.price);
      d.deliveryMode = 'A';
      break;
    case PresetKind::LocalVolume:
    case PresetKind::RemoteVolume:
      d.presetValue = kVolumePresets[rng.Next() % kVolumePresets.size()];
      d.volume = d.presetValue;
      d.amount = RoundedDivide(d.volume * d.price, 100);
      d.deliveryMode = 'V';
      break;
  }
  if (d.preset != PresetKind::None) d.overshoot = rng.Between(std::uint64_t{0}, std::uint64_t{3});
  // Now and then a delivery is cut short by a fault: less volume, an error code.
  if (rng.Percent(2)) {
    d.errorCode = rng.Percent(50) ? 0x21 : 0x35;
    d.volume = std::max<std::uint64_t>(d.volume / 3, 1);
    d.amount = RoundedDivide(d.volume * d.price, 100);
  }
  if (rng.Percent(1)) d.leak = rng.Between(std::uint64_t{1}, std::uint64_t{5});
  if (rng.Percent(3)) d.idle = rng.Between(std::uint64_t{1}, std::uint64_t{4});
  d.maxFlow = rng.Between(std::uint64_t{3500}, std::uint64_t{4500});
  d.averageFlow = d.maxFlow - rng.Between(std::uint64_t{200}, std::uint64_t{800});
  d.seconds = static_cast<std::int64_t>(d.volume * 60 / d.averageFlow) + rng.Between(12, 40);
  return d;
}

void WriteDelivery(Record r, const Delivery& d, int fip, std::uint64_t genSeq, std::uint64_t fipSeq,
                   const Totals& runningTotal) {
  using F = TransactionFields;
  PutNumber(r, F::kHistoric, 200);
  PutNumber(r, F::kMaxZero, 3);
  PutNumber(r, F::kGenSeq, genSeq);
  PutNumber(r, F::kFipSeq, fipSeq);
  PutNumber(r, F::kFip, static_cast<std::uint64_t>(fip));
  PutNumber(r, F::kMode, d.offline ? 2 : 1);
  PutNumber(r, F::kAmount, d.amount);
  PutNumber(r, F::kVolume, d.volume);
  PutNumber(r, F::kPrice, d.price);
  PutNumber(r, F::kNozzle, static_cast<std::uint64_t>(d.nozzle));
  PutNumber(r, F::kError, static_cast<std::uint64_t>(d.errorCode));
  PutNumber(r, F::kState, d.errorCode != 0 ? 3 : 0);
  PutNumber(r, F::kMaxFlow, d.maxFlow);
  PutText(r, F::kDeliveryMode, std::string_view(&d.deliveryMode, 1));
  PutNumber(r, F::kAverageFlow, d.averageFlow);
  PutNumber(r, F::kLocalPresetAmount, d.preset == PresetKind::LocalAmount ? d.presetValue : 0);
  PutNumber(r, F::kLocalPresetVolume, d.preset == PresetKind::LocalVolume ? d.presetValue : 0);
  PutNumber(r, F::kRemotePresetAmount, d.preset == PresetKind::RemoteAmount ? d.presetValue : 0);
  PutNumber(r, F::kRemotePresetVolume, d.preset == PresetKind::RemoteVolume ? d.presetValue : 0);
  const bool volumePreset = d.preset == PresetKind::LocalVolume || d.preset == PresetKind::RemoteVolume;
  const bool amountPreset = d.preset == PresetKind::LocalAmount || d.preset == PresetKind::RemoteAmount;
  PutNumber(r, F::kFinalPresetVolume, volumePreset ? d.presetValue : 0);
  PutNumber(r, F::kFinalPresetAmount, amountPreset ? d.presetValue : 0);
  PutNumber(r, F::kOvershoot, d.overshoot);
  PutDateTime(r, F::kStart, ToDateTime(d.start));
  PutDateTime(r, F::kEnd, ToDateTime(d.start + d.seconds));
  PutNumber(r, F::kProduct, static_cast<std::uint64_t>(d.nozzle));
  PutNumber(r, F::kLeak, d.leak);
  PutNumber(r, F::kIdle, d.idle);
  // Preset origin: 0 none, 1 the dispenser's keypad, 2 the console.
  const bool localPreset = d.preset == PresetKind::LocalAmount || d.preset == PresetKind::LocalVolume;
  PutNumber(r, F::kPresetOrigin, d.preset == PresetKind::None ? 0 : localPreset ? 1 : 2);
  PutNumber(r, F::kTotalVolume, runningTotal.volume);
  PutNumber(r, F::kTotalAmount, runningTotal.amount);
  PutNumber(r, F::kChecksum, SecurityChecksum(r, F::kChecksum));
}

// --- per side -----------------------------------------------------------------------------------

struct SideFiles {
  std::vector<std::uint8_t> online, offline, faults, debug, config, totalizer, info;
};

// Marks `wanted` of `slots` deliveries as offline, in runs, as a link to the console goes down for
// a while and comes back.
std::vector<bool> OfflineSlots(Prng& rng, std::size_t slots, std::size_t wanted) {
  std::vector<bool> offline(slots, false);
  std::size_t marked = 0;
  while (marked < wanted) {
    std::size_t at = rng.Next() % slots;
    std::size_t run = std::min<std::size_t>(rng.Between(std::uint64_t{1}, std::uint64_t{12}), wanted - marked);
    for (std::size_t tries = 0; run > 0 && tries < slots; ++tries, at = (at + 1) % slots) {
      if (offline[at]) continue;
      offline[at] = true;
      ++marked;
      --run;
    }
  }
  return offline;
}

struct History {
  std::vector<std::uint8_t> online, offline;
  SideTotals totals;
  Totals start;
  std::uint64_t lastGenSeq = 0;
  int lastNozzle = 1;
  char lastDeliveryMode = 'F';
  Prices finalPrices{};
};

History SimulateDeliveries(Prng rng, int fip, const FileShape& onlineShape, const FileShape& offlineShape) {
  History h;
  const std::size_t onlineCount = Records(onlineShape), offlineCount = Records(offlineShape);
  const std::size_t total = onlineCount + offlineCount;
  const auto offline = OfflineSlots(rng, total, offlineCount);
  const auto times = Timeline(rng, total, 180);

  // The board was installed years ago: its totals start well above zero.
  h.totals.online = {rng.Between(std::uint64_t{50'000'000}, std::uint64_t{400'000'000}), 0};
  h.totals.online.amount = h.totals.online.volume * 7;
  h.totals.offline = {rng.Between(std::uint64_t{500'000}, std::uint64_t{5'000'000}), 0};
  h.totals.offline.amount = h.totals.offline.volume * 7;
  h.totals.leak = {rng.Between(std::uint64_t{100}, std::uint64_t{900}), 0};
  h.totals.idle = {rng.Between(std::uint64_t{100}, std::uint64_t{900}), 0};
  h.totals.deliveries = rng.Between(std::uint64_t{1000}, std::uint64_t{9000});
  h.totals.updates = rng.Between(std::uint64_t{100}, std::uint64_t{30000});
  h.start = h.totals.All();

  // The 95 costs a fixed margin more than the 92; both move with the market.
  const std::uint64_t margin = rng.Between(std::uint64_t{45}, std::uint64_t{60});
  Prices prices{{rng.Between(std::uint64_t{720}, std::uint64_t{780}), 0}};
  prices.fen[1] = prices.fen[0] + margin;
  std::int64_t nextPriceChange = 10 * 86400;
  const std::uint64_t genStart = rng.Between(std::uint64_t{1}, std::uint64_t{9000});
  const std::uint64_t fipStart = rng.Between(std::uint64_t{1}, std::uint64_t{9000});

  h.online.assign(onlineCount * kTransactionRecordSize, 0);
  h.offline.assign(offlineCount * kTransactionRecordSize, 0);
  std::size_t onlineAt = 0, offlineAt = 0;
  for (std::size_t i = 0; i < total; ++i) {
    // Prices follow the market every ten days or so, a few fen at a time, staying within 7.xx for
    // the 92.
    while (times[i] >= nextPriceChange) {
      const auto step = rng.Between(std::uint64_t{5}, std::uint64_t{25});
      const bool up = rng.Percent(50);
      auto& fen = prices.fen[0];
      fen = (up && fen + step <= 799) || fen < 700 + step ? fen + step : fen - step;
      prices.fen[1] = fen + margin;
      nextPriceChange += rng.Between(8, 14) * std::int64_t{86400};
    }
    const Delivery d = DrawDelivery(rng, offline[i], times[i], prices);
    Totals& bucket = d.offline ? h.totals.offline : h.totals.online;
    bucket.volume += d.volume;
    bucket.amount += d.amount;
    h.totals.leak.volume += d.leak;
    h.totals.idle.volume += d.idle;
    ++h.totals.deliveries;
    ++h.totals.updates;
    h.lastGenSeq = Counter4(genStart, i);
    h.lastNozzle = d.nozzle;
    h.lastDeliveryMode = d.deliveryMode;
    auto& file = d.offline ? h.offline : h.online;
    std::size_t& at = d.offline ? offlineAt : onlineAt;
    WriteDelivery(Record(file.data() + at, kTransactionRecordSize), d, fip, h.lastGenSeq, Counter4(fipStart, i),
                  h.totals.All());
    at += kTransactionRecordSize;
  }
  h.finalPrices = prices;
  h.online = Cut(std::move(h.online), onlineShape, kTransactionRecordSize);
  h.offline = Cut(std::move(h.offline), offlineShape, kTransactionRecordSize);
  return h;
}

std::vector<std::uint8_t> MakeTotalizer(const History& h, int fip) {
  static constexpr auto& T = TotalizerFields;
  std::vector<std::uint8_t> bytes(kTotalizerRecordSize, 0);
  const Record r(bytes);
  const Totals all = h.totals.All();
  PutNumber(r, Place(T, "TOT_GEN_SEQ_NB"), h.totals.updates & 0xFFFF);
  PutNumber(r, Place(T, "TOT_FIP_NUMBER"), static_cast<std::uint64_t>(fip));
  PutNumber(r, Place(T, "TOT_LOGICAL_NOZZLE_NUMBER"), static_cast<std::uint64_t>(h.lastNozzle));
  PutNumber(r, Place(T, "TOT_PRODUCT_ID"), static_cast<std::uint64_t>(h.lastNozzle));
  PutText(r, Place(T, "TOT_DELIVERY_MODE"), std::string_view(&h.lastDeliveryMode, 1));
  PutNumber(r, Place(T, "TOT_VOLUME"), all.volume);
  PutNumber(r, Place(T, "TOT_AMOUNT"), all.amount);
  PutNumber(r, Place(T, "TOT_LAST_TRANSACTION_NB"), h.lastGenSeq);
  PutNumber(r, Place(T, "TOT_NB_OF_TRANSACTIONS"), h.totals.deliveries % 10000);
  PutNumber(r, Place(T, "TOT_LEAK_VOLUME"), h.totals.leak.volume);
  PutNumber(r, Place(T, "TOT_IDLE_VOLUME"), h.totals.idle.volume);
  PutNumber(r, Place(T, "TOT_ONLINE_VOLUME"), h.totals.online.volume);
  PutNumber(r, Place(T, "TOT_ONLINE_AMOUNT"), h.totals.online.amount);
  PutNumber(r, Place(T, "TOT_OFFLINE_VOLUME"), h.totals.offline.volume);
  PutNumber(r, Place(T, "TOT_OFFLINE_AMOUNT"), h.totals.offline.amount);
  return bytes;
}

// The board's identity texts, which the configuration and the identification records both carry
// under the same field names.
template <const auto& Table>
void PutIdentity(Record r, const BoardIdentity& id) {
  PutText(r, Place(Table, "CFG_MANUFACTURER_ID"), id.manufacturer);
  PutText(r, Place(Table, "CFG_CALCULATOR_SERIAL_NUMBER"), id.serial);
  PutText(r, Place(Table, "CFG_SW_VERSION_APPLICATION"), id.software);
  PutText(r, Place(Table, "CFG_SW_CHECKSUM"), id.softwareChecksum);
  PutText(r, Place(Table, "CFG_CAN_DEVICE_VERSION"), id.canVersion);
  PutText(r, Place(Table, "CFG_CAN_DEVICE_CHECKSUM"), id.canChecksum);
}

std::vector<std::uint8_t> MakeConfig(const BoardIdentity& id, const Prices& prices, int fip) {
  std::vector<std::uint8_t> bytes(kConfigRecordSize, 0);
  const Record r(bytes);
  const auto side = static_cast<std::uint64_t>(fip);
  const std::pair<std::string_view, std::uint64_t> numbers[] = {
      {"CFG_NB_PRODUCTS", 2}, {"CFG_NB_METERS", 2}, {"CFG_NB_FIPS", 2}, {"CFG_NB_LOGICAL_NOZZLES", 4},
      {"CFG_HYDRAULIC_SETUP_ID", 3}, {"CFG_PULSER_HIDE", 0}, {"CFG_HOSE_EXPANSION_VOLUME", 5},
      {"CFG_HOSE_EXPANSION_TIME", 3}, {"CFG_FIP_NB_PRODUCTS", 2}, {"CFG_FIP_NB_METERS", 2},
      {"CFG_FIP_NB_LOGICAL_NOZZLES", 2}, {"CFG_NOZZLE_PROD_INTERNAL_1", 1}, {"CFG_NOZZLE_PROD_INTERNAL_2", 2},
      {"CFG_NB_DISPLAY_PER_FIP", 1}, {"CFG_NB_FUELLING_MODES", 2}, {"CFG_NOZZLE_PROD_EXTERNAL_1", 1000 + kProductCodes[0]},
      {"CFG_NOZZLE_PROD_EXTERNAL_2", 1000 + kProductCodes[1]}, {"CFG_NOZZLE_NO_EXTERNAL_1", 2 * side - 1},
      {"CFG_NOZZLE_NO_EXTERNAL_2", 2 * side}, {"CFG_PRESET_VALVE_RESPONSE_NS", 12}, {"CFG_PRESET_VALVE_TYPE", 1},
      {"CFG_PRESET_VALVE_RESPONSE_LOW", 8}, {"CFG_TIME_MAX_AUTHORIZED", 300}, {"CFG_TIME_MAX_NO_PROGRESS", 120},
      {"CFG_TIME_INTER_DELIVERY", 5}, {"CFG_TIME_MAX_SUSPENDED", 600}, {"CFG_TIME_WAIT_SLOW_FLOW", 3},
      {"CFG_TIME_SUBMERGED_VALVE_DELAY", 2}, {"CFG_TIME_MAX_DELIVERY", 900}, {"CFG_TIME_DISPLAY_ERROR", 10},
      {"CFG_TIME_CHECK_BATTERY_TEST", 24}, {"CFG_PRESET_VOLUME_MIN", 100}, {"CFG_PRESET_VOLUME_MAX", 99000},
      {"CFG_PRESET_AMOUNT_MIN", 100}, {"CFG_PRESET_AMOUNT_MAX", 999900}, {"CFG_VOLUME_LIMIT", 99900},
      {"CFG_TYPE_DISPLAY_TYPE", 2}, {"AUX_IDLE_DISPLAY_MODE", 1}, {"CFG_DIGITS_LAYOUT_VOLUME", 2},
      {"CFG_DIGITS_LAYOUT_AMOUNT", 2}, {"CFG_DIGITS_LAYOUT_UNITPRICE", 2}, {"CFG_AMOUNT_ROUNDING_TYPE", 0},
      {"CFG_VOLUME_ROUNDING_TYPE", 0}, {"AUX_JUST_STOP_ROUNDING_MODE", 1},
      {"OP_VESK_UNIT_PRICE_PROD_1", prices.fen[0]}, {"OP_VESK_UNIT_PRICE_PROD_2", prices.fen[1]},
      {"CFG_ZERO_TRANS_THRES", 3}, {"CFG_NB_DELIVERY_MODES", 3}, {"PRODUCT_1_NAME", kProductCodes[0]},
      {"PRODUCT_2_NAME", kProductCodes[1]},
  };
  // Looked up at run time here to keep the table readable; an unknown name throws.
  auto place = [](std::string_view name) {
    for (const auto& field : ConfigFields) {
      if (field.name == name) return PlacedField{field.offset, field.length, field.encoding};
    }
    throw std::logic_error("no configuration field " + std::string(name));
  };
  for (const auto& [name, value] : numbers) PutNumber(r, place(name), value);
  PutIdentity<ConfigFields>(r, id);
  return bytes;
}

std::vector<std::uint8_t> MakeCalculatorInfo(const BoardIdentity& id) {
  std::vector<std::uint8_t> bytes(kCalculatorInfoRecordSize, 0);
  const Record r(bytes);
  PutIdentity<CalculatorInfoFields>(r, id);
  return bytes;
}

std::vector<std::uint8_t> MakeFaults(Prng rng, int fip, const FileShape& shape) {
  static constexpr auto kGenSeq = Place(FaultColumns, "ERROR_GEN_SEQUENCE_NUMBER");
  static constexpr auto kFipSeq = Place(FaultColumns, "ERROR_FIP_SEQUENCE_NUMBER");
  static constexpr auto kFip = Place(FaultColumns, "ERROR_FIP_NUMBER");
  static constexpr auto kClass = Place(FaultColumns, "ERROR_CLASS_ID");
  static constexpr auto kModule = Place(FaultColumns, "MODULE_ID");
  static constexpr auto kEvent = Place(FaultColumns, "EVENT_ERR_ID");
  static constexpr auto kDetail = Place(FaultColumns, "DETAIL_ID");
  static constexpr auto kWhen = Place(FaultColumns, "DATE_TIME");
  static constexpr auto kProduct = Place(FaultColumns, "ERROR_PRODUCT_ID");
  // Class, module, event: a pulser fault, a valve that did not close, a lost link, low supply voltage.
  static constexpr std::array<std::array<std::uint64_t, 3>, 4> kKinds{{{1, 12, 1201}, {2, 31, 3104}, {1, 45, 4502}, {3, 60, 6001}}};

  const std::size_t count = Records(shape);
  const auto times = Timeline(rng, count, 60);
  std::vector<std::uint8_t> bytes(count * kFaultRecordSize, 0);
  const std::uint64_t genStart = rng.Between(std::uint64_t{1}, std::uint64_t{500});
  const std::uint64_t fipStart = rng.Between(std::uint64_t{1}, std::uint64_t{500});
  for (std::size_t i = 0; i < count; ++i) {
    const Record r(bytes.data() + i * kFaultRecordSize, kFaultRecordSize);
    const auto& kind = kKinds[rng.Next() % kKinds.size()];
    PutNumber(r, kGenSeq, Counter4(genStart, i));
    PutNumber(r, kFipSeq, Counter4(fipStart, i));
    PutNumber(r, kFip, static_cast<std::uint64_t>(fip));
    PutNumber(r, kClass, kind[0]);
    PutNumber(r, kModule, kind[1]);
    PutNumber(r, kEvent, kind[2]);
    PutNumber(r, kDetail, rng.Between(std::uint64_t{0}, std::uint64_t{99}));
    PutDateTime(r, kWhen, ToDateTime(times[i]));
    PutNumber(r, kProduct, rng.Between(std::uint64_t{0}, std::uint64_t{2}));
  }
  return Cut(std::move(bytes), shape, kFaultRecordSize);
}

std::vector<std::uint8_t> MakeDebug(Prng rng, const FileShape& shape) {
  static constexpr auto kSeq = Place(DebugColumns, "DEBUG_SEQ_NB");
  static constexpr auto kFile = Place(DebugColumns, "FILE_NAME");
  static constexpr auto kLine = Place(DebugColumns, "LINE_NB");
  static constexpr auto kUtn = Place(DebugColumns, "UTN");
  static constexpr auto kText = Place(DebugColumns, "TEXT");
  static constexpr auto kWhen = Place(DebugColumns, "DATE_TIME");
  // The last name fills its 40 bytes exactly, so its field has no terminating zero.
  static constexpr std::array<std::string_view, 6> kFiles{"src/pump/pump_ctrl.c", "src/comm/can_link.c",
                                                          "src/meter/pulser.c", "src/main.c", "src/comm/console_proto.c",
                                                          "src/hydraulics/valve_sequence_control2.c"};
  static_assert(kFiles.back().size() == 40);

  const std::size_t count = Records(shape);
  const auto times = Timeline(rng, count, 30);
  std::vector<std::uint8_t> bytes(count * kDebugRecordSize, 0);
  const std::uint64_t seqStart = rng.Between(std::uint64_t{1}, std::uint64_t{9000});
  for (std::size_t i = 0; i < count; ++i) {
    const Record r(bytes.data() + i * kDebugRecordSize, kDebugRecordSize);
    const auto n = std::to_string(rng.Between(1, 9));
    std::string text;
    switch (rng.Between(0, 9)) {
      case 0: {
        const int nozzle = rng.Between(1, 2);
        text = Gbk("加油开始 枪号" + std::to_string(nozzle) + " 油品" + std::to_string(kProductCodes[static_cast<std::size_t>(nozzle - 1)]));
        break;
      }
      case 1: text = Gbk("加油结束 升数" + Fixed2(rng.Between(std::uint64_t{300}, std::uint64_t{6500})) + " 金额" +
                         Fixed2(rng.Between(std::uint64_t{2000}, std::uint64_t{48000})) + "元"); break;
      case 2: text = Gbk("预置金额 " + Fixed2(rng.Between(std::uint64_t{1}, std::uint64_t{6}) * 5000) + " 元"); break;
      case 3: text = Gbk("通讯超时，重发第" + n + "次"); break;
      case 4: text = "CAN bus error count=" + std::to_string(rng.Between(1, 400)); break;
      case 5: text = "pulser A/B phase mismatch, delta " + n; break;
      case 6: text = Gbk("单价更新 " + Fixed2(rng.Between(std::uint64_t{705}, std::uint64_t{820})) + " 元/升"); break;
      case 7: text = Gbk("电源电压低 " + std::to_string(rng.Between(180, 205)) + "V"); break;
      case 8: text = Gbk("温度 " + std::to_string(rng.Between(-5, 41)) + " 度"); break;
      default: {
        // A register dump that fills the 60-byte field to its end, with no terminating zero.
        text = "REG DUMP";
        while (text.size() < kText.length) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          text.push_back(text.size() % 5 == 3 ? ' ' : kHex[rng.Next() % 16]);
        }
        break;
      }
    }
    PutNumber(r, kSeq, Counter4(seqStart, i));
    PutText(r, kFile, kFiles[rng.Next() % kFiles.size()]);
    PutNumber(r, kLine, rng.Between(std::uint64_t{20}, std::uint64_t{2400}));
    PutNumber(r, kUtn, rng.Between(std::uint64_t{0}, std::uint64_t{3}));
    PutText(r, kText, text);
    PutDateTime(r, kWhen, ToDateTime(times[i]));
  }
  return Cut(std::move(bytes), shape, kDebugRecordSize);
}

SideFiles MakeSide(Prng rng, const StationOptions& options, int fip) {
  const std::size_t n = options.records;
  const auto atLeast3 = [](std::size_t value) { return std::max<std::size_t>(value, 3); };
  const FileShape online = ShapeFor(options, kTransactionRecordSize, n);
  const FileShape offline = ShapeFor(options, kTransactionRecordSize, atLeast3(n / 8));
  const FileShape faults = ShapeFor(options, kFaultRecordSize, atLeast3(n / 20));
  const FileShape debug = ShapeFor(options, kDebugRecordSize, n);

  const BoardIdentity id;
  History h = SimulateDeliveries(rng.Fork(1), fip, online, offline);
  SideFiles files;
  files.totalizer = MakeTotalizer(h, fip);
  files.config = MakeConfig(id, h.finalPrices, fip);
  files.info = MakeCalculatorInfo(id);
  files.online = std::move(h.online);
  files.offline = std::move(h.offline);
  files.faults = MakeFaults(rng.Fork(2), fip, faults);
  files.debug = MakeDebug(rng.Fork(3), debug);
  return files;
}

}  // namespace

std::vector<SampleFile> GenerateStation(const StationOptions& options) {
  Prng root(options.seed);
  std::vector<SampleFile> out;
  for (const int fip : {1, 2}) {
    const std::string side = fip == 1 ? "A" : "B";
    SideFiles files = MakeSide(root.Fork(static_cast<std::uint64_t>(fip)), options, fip);
    out.push_back({"standalone_trans_" + side + ".bin", std::move(files.offline)});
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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}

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
