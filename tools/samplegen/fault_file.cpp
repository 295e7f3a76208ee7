/*
 * Builds one side's fault history as raw bytes. It settles how many records to simulate and when
 * each happened, fills them in order through one shared lambda, then, for a later visit, appends
 * newer faults and drops as many of the oldest. The cut to the requested shape comes last, so a
 * partial record is always the start of a complete one.
 */
#include <array>
#include <utility>

#include "calendar.h"
#include "fault_layout.h"
#include "field_writer.h"
#include "side_files.h"

namespace vesk::samplegen {

// A null plantedTimes means the times are drawn; otherwise it must hold at least as many entries
// as there are records, since each is read by index. An empty laterTimes means there was no second
// visit.
std::vector<std::uint8_t> MakeFaults(Prng rng, int fip, const FileShape& shape,
                                     const std::vector<std::int64_t>* plantedTimes,
                                     const std::vector<std::int64_t>& laterTimes) {
  static constexpr auto kGenSeq = FieldNamed(kFaultFields, "ERROR_GEN_SEQUENCE_NUMBER");
  static constexpr auto kFipSeq = FieldNamed(kFaultFields, "ERROR_FIP_SEQUENCE_NUMBER");
  static constexpr auto kFip = FieldNamed(kFaultFields, "ERROR_FIP_NUMBER");
  static constexpr auto kClass = FieldNamed(kFaultFields, "ERROR_CLASS_ID");
  static constexpr auto kModule = FieldNamed(kFaultFields, "MODULE_ID");
  static constexpr auto kEvent = FieldNamed(kFaultFields, "EVENT_ERR_ID");
  static constexpr auto kDetail = FieldNamed(kFaultFields, "DETAIL_ID");
  static constexpr auto kWhen = FieldNamed(kFaultFields, "DATE_TIME");
  static constexpr auto kProduct = FieldNamed(kFaultFields, "ERROR_PRODUCT_ID");
  // Class, module, event: a pulser fault, a valve that did not close, a lost link, low supply voltage.
  static constexpr std::array<std::array<std::uint64_t, 3>, 4> kKinds{{{1, 12, 1201}, {2, 31, 3104}, {1, 45, 4502}, {3, 60, 6001}}};

  // This includes the record that will be cut off, which is generated whole.
  const std::size_t count = Records(shape);
  const auto times = plantedTimes != nullptr ? *plantedTimes : Timeline(rng, count, 60);
  std::vector<std::uint8_t> bytes(count * kFaultRecordSize, 0);
  const std::uint64_t genStart = rng.Between(std::uint64_t{1}, std::uint64_t{500});
  const std::uint64_t fipStart = rng.Between(std::uint64_t{1}, std::uint64_t{500});
  // The generator is a parameter so that both visits can share this code. The buffer is captured
  // by reference and its address read on each call, so the lambda still works after the resize
  // below has moved the bytes.
  const auto write = [&](Prng& draws, std::size_t i, std::int64_t when) {
    const Record r(bytes.data() + i * kFaultRecordSize, kFaultRecordSize);
    // One draw picks the whole row, so class, module and event belong together.
    const auto& kind = kKinds[draws.Next() % kKinds.size()];
    PutNumber(r, kGenSeq, Counter4(genStart, i));
    PutNumber(r, kFipSeq, Counter4(fipStart, i));
    PutNumber(r, kFip, static_cast<std::uint64_t>(fip));
    PutNumber(r, kClass, kind[0]);
    PutNumber(r, kModule, kind[1]);
    PutNumber(r, kEvent, kind[2]);
    PutNumber(r, kDetail, draws.Between(std::uint64_t{0}, std::uint64_t{99}));
    PutDateTime(r, kWhen, ToDateTime(when));
    PutNumber(r, kProduct, draws.Between(std::uint64_t{0}, std::uint64_t{2}));
  };
  for (std::size_t i = 0; i < count; ++i) write(rng, i, times[i]);
  if (!laterTimes.empty()) {
    // The later faults draw from a stream of their own, so the first visit's stay as they were;
    // the ring then loses as many of its oldest.
    Prng later = rng.Fork(0x5EC0);
    bytes.resize((count + laterTimes.size()) * kFaultRecordSize, 0);
    // Indexes run on from count, so the sequence numbers continue those of the first visit.
    for (std::size_t j = 0; j < laterTimes.size(); ++j) write(later, count + j, laterTimes[j]);
    // With 100 records and 3 later faults, records 0 to 2 go and 3 to 102 remain, so the size Cut
    // expects is restored.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(laterTimes.size() * kFaultRecordSize));
  }
  return Cut(std::move(bytes), shape, kFaultRecordSize);
}

}  // namespace vesk::samplegen
