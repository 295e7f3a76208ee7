#pragma once
// The progress line of an export on a terminal: folders done out of the total, and the rate.
// Redrawn in place at most a few times a second; nothing at all when disabled (stderr is not a
// terminal), so logs and pipes get no carriage returns.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace vesk::fleet {

// True when the stream is an interactive terminal.
bool IsTerminal(std::FILE* stream);

class ProgressLine {
 public:
  ProgressLine(std::FILE* out, bool enabled, std::size_t totalFolders);
  void FolderDone(std::uint64_t inputBytes);
  // Draws the final state and ends the line, so what follows starts on a line of its own.
  void Finish();

 private:
  void Draw();

  using Clock = std::chrono::steady_clock;
  std::FILE* out_;
  bool enabled_;
  std::size_t total_;
  std::size_t done_ = 0;
  std::uint64_t bytes_ = 0;
  Clock::time_point start_ = Clock::now();
  Clock::time_point lastDraw_{};
  std::size_t lastWidth_ = 0;
};

}  // namespace vesk::fleet
