#pragma once
// Where a command's text output goes: the standard stream as it comes, or the file --output names,
// saved whole (a partial file renamed once complete), so that a failure leaves the file that was
// there before as it was; and how a failure to write it is reported.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <string>
#include <string_view>
#include <utility>

#include "output_form.h"
#include "output_sink.h"
#include "path_text.h"
#include "row_table.h"
#include "row_writer.h"
#include "view_command.h"
#include "whole_file_sink.h"

namespace vesk::cli {

class CommandOutput {
 public:
  CommandOutput(const std::optional<std::filesystem::path>& path, std::FILE* standard) {
    if (!path) {
      stream_.emplace(standard);
      return;
    }
    std::error_code error;
    const auto status = std::filesystem::status(*path, error);  // through links
    if (std::filesystem::is_directory(status)) {
      // Said before anything is written: the file saved whole could only fail at its rename.
      openFailure_ = std::strerror(EISDIR);
      stream_.emplace(standard);
      return;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      // A device or a pipe (/dev/null, /dev/stdout, a FIFO) is written as it is: there is no file
      // to keep whole, and renaming over it would replace the device.
      OpenDirect(*path);
      return;
    }
    // Through a link, the file it leads to is the one saved whole; the link stays.
    const std::filesystem::path target =
        std::filesystem::exists(status) ? std::filesystem::canonical(*path, error) : *path;
    file_.emplace(error ? *path : target);
  }
  ~CommandOutput() {
    if (direct_ != nullptr) std::fclose(direct_);
  }
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;

  // Why the file could not be opened, or an empty text.
  std::string openFailure() const { return file_ ? file_->failure() : openFailure_; }
  ByteSink& sink() { return file_ ? static_cast<ByteSink&>(*file_) : *stream_; }
  // After the sink's Finish (through whatever sink was put in front of it), which returned
  // `finished`: for a file, gives it its name. Returns why the output is not whole, or an empty
  // text.
  std::string Complete(bool finished) {
    if (file_) {
      if (finished && file_->Commit()) return {};
      return file_->failure().empty() ? std::string("the rows could not be written") : file_->failure();
    }
    std::string failure = stream_->failure();
    if (direct_ != nullptr) {
      errno = 0;
      if (std::fclose(std::exchange(direct_, nullptr)) != 0 && failure.empty()) {
        failure = errno != 0 ? std::strerror(errno) : "the file could not be closed";
      }
    }
    if (failure.empty() && !finished) failure = "the rows could not be written";
    return failure;
  }

 private:
  void OpenDirect(const std::filesystem::path& path) {
#ifdef _WIN32
    direct_ = _wfopen(path.c_str(), L"wb");
#else
    direct_ = std::fopen(path.c_str(), "wb");
#endif
    if (direct_ == nullptr) openFailure_ = std::strerror(errno);
    stream_.emplace(direct_);
  }

  std::optional<WholeFileSink> file_;
  std::optional<FileSink> stream_;  // the standard stream, or a device opened directly
  std::FILE* direct_ = nullptr;
  std::string openFailure_;
};

// The usage error of an --output that is one of the files the command reads (the same file, by
// identity: another name, a link or a different spelling of the path included), or an empty text.
// Writing there would replace the log with its own rows.
inline std::string OutputIsAnInput(const std::filesystem::path& output, std::span<const std::filesystem::path> inputs) {
  for (const std::filesystem::path& input : inputs) {
    std::error_code error;
    if (std::filesystem::equivalent(output, input, error)) {
      return "--output " + PathText(output) + " is the log file " + PathText(input) +
             " the command reads: choose another file";
    }
  }
  return {};
}

// Exit status 1 with the reason, or success when there is none.
inline int ReportOutputFailure(std::FILE* err, const std::filesystem::path& output, std::string_view failure) {
  if (failure.empty()) return kExitOk;
  return ReportFailure(err, "cannot write " + PathText(output), failure);
}

// Writes rows in a text format all at once (the table needs them all for its widths): the form's
// lead, the header and the rows, encoded as the form says. Returns why the output is not whole, or
// an empty text.
inline std::string WriteAllRows(const RowWriter& writer, const RowTable& rows, const OutputForm& form,
                                CommandOutput& output) {
  output.sink().Write(form.lead());
  EncodedSink encoded(output.sink(), form.encoding);
  ByteSink& sink = encoded.sink();
  writer.WriteHeader(sink);
  writer.WriteRows(rows, sink);
  return output.Complete(sink.Finish());
}

}  // namespace vesk::cli
