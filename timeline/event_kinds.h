#pragma once
// The four histories a side's timeline is merged from, in the order that breaks a tie between
// events of the same second: offline deliveries, deliveries, faults, debug records (the order of
// the main window's buttons). Each is the view its file is read through, so its rows, flags and
// names are those the view shows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "view_kinds.h"

namespace vesk::timeline {

enum class EventKind : std::uint8_t { Offline, Delivery, Fault, Debug };
inline constexpr std::size_t kEventKindCount = 4;

inline constexpr std::array<EventKind, kEventKindCount> kEventKinds{EventKind::Offline, EventKind::Delivery,
                                                                    EventKind::Fault, EventKind::Debug};

constexpr std::size_t IndexOf(EventKind kind) { return static_cast<std::size_t>(kind); }

constexpr ViewKind ViewOf(EventKind kind) {
  constexpr std::array<ViewKind, kEventKindCount> kViewsOfKinds{ViewKind::Offline, ViewKind::Transactions,
                                                                ViewKind::Faults, ViewKind::Debug};
  return kViewsOfKinds[IndexOf(kind)];
}
constexpr const ViewDescriptor& DescriptorOf(EventKind kind) { return Describe(ViewOf(kind)); }

// The command line's name of the kind ("offline", "trans", "error", "debug").
constexpr std::string_view CliName(EventKind kind) { return DescriptorOf(kind).cliName; }

constexpr bool IsDelivery(EventKind kind) { return kind == EventKind::Offline || kind == EventKind::Delivery; }

// A set of kinds, as bits of IndexOf.
using KindSet = std::uint8_t;
inline constexpr KindSet kAllKinds = (1u << kEventKindCount) - 1;
constexpr bool Contains(KindSet set, EventKind kind) { return (set >> IndexOf(kind) & 1u) != 0; }

// Every kind's history is a file with a date-time to place its records by.
static_assert([] {
  for (const EventKind kind : kEventKinds) {
    if (!DescriptorOf(kind).hasDateFilter()) return false;
  }
  return true;
}());

}  // namespace vesk::timeline
