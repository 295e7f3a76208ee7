#pragma once
// Running another program of ours that is installed beside the running one: found by this
// program's own location, never through PATH or the working directory, so that no file a user
// happens to have there can stand in for it.
#include <filesystem>
#include <string>
#include <vector>

namespace vesk::cli {

// The running program's folder; empty when the system cannot tell.
std::filesystem::path OwnFolder();

struct ProgramRun {
  int status = -1;      // the program's exit status, when it ran to its end
  std::string failure;  // why it could not be started or did not end normally; empty when it did
};

// Runs `program` with the arguments this process was given (without its own name), waits for it,
// and passes on its standard streams as they are.
ProgramRun RunWithOwnArguments(const std::filesystem::path& program, int argc, char** argv);

}  // namespace vesk::cli
