#pragma once
// A usage error raised while the command line is parsed, carrying the one plain line the user
// sees. CLI11 wraps the messages of its own checks in its internals ("Check xml value in
// {csv->1,...} FAILED"); an error of this type reaches vesklog's handler as it was written.
#include <CLI/CLI.hpp>
#include <string>

namespace vesk::cli {

class UsageError : public CLI::ParseError {
 public:
  explicit UsageError(std::string message)
      : CLI::ParseError("UsageError", std::move(message), CLI::ExitCodes::ValidationError) {}
};

}  // namespace vesk::cli
