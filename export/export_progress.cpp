/*
 * Keeps one status line up to date by returning to its start and overwriting it. FolderDone adds
 * to the totals and redraws when due, and Finish draws once more and ends the line. Rates are
 * averages since construction.
 */
#include "export_progress.h"

#include <fmt/format.h>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vesk::fleet {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(200);

}  // namespace

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

ProgressLine::ProgressLine(std::FILE* out, bool enabled, std::size_t totalFolders)
    : out_(out), enabled_(enabled), total_(totalFolders) {}

void ProgressLine::FolderDone(std::uint64_t inputBytes) {
  ++done_;
  bytes_ += inputBytes;
  if (!enabled_) return;
  const auto now = Clock::now();
  // The last folder is drawn however recent the previous draw was.
  if (done_ < total_ && now - lastDraw_ < kRedrawInterval) return;
  lastDraw_ = now;
  Draw();
}

void ProgressLine::Draw() {
  const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
  // Zero elapsed time gives a rate of 0 instead of a division by zero. After 4 s, 30 folders and
  // 60,000,000 bytes show 7.5 folders/s and 15.0 MB/s.
  const double perSecond = seconds > 0 ? 1.0 / seconds : 0.0;
  std::string line = fmt::format("{}/{} folders, {:.1f} folders/s, {:.1f} MB/s", done_, total_,
                                 static_cast<double>(done_) * perSecond,
                                 static_cast<double>(bytes_) / 1e6 * perSecond);
  const std::size_t width = line.size();
  // Blank out what is left of a longer previous line.
  if (width < lastWidth_) line.append(lastWidth_ - width, ' ');
  // The width without padding: 42 characters after 45 get three blanks, and 42 is kept.
  lastWidth_ = width;
  fmt::print(out_, "\r{}", line);
  std::fflush(out_);
}

void ProgressLine::Finish() {
  if (!enabled_) return;
  Draw();  // the final count and rate stay on screen
  fmt::print(out_, "\n");
  std::fflush(out_);
  lastWidth_ = 0;
}

}  // namespace vesk::fleet
