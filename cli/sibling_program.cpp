#include "sibling_program.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace vesk::cli {

#ifdef _WIN32

std::filesystem::path OwnFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

namespace {

// The command line after the program's name, exactly as this process got it: Windows hands a
// program one string, and passing on that string keeps every argument as the user typed it,
// whatever its characters and quotes. The name ends at the closing quote when it starts with one,
// else at the first blank (the rule the runtime's own parsing uses for argv[0]).
const wchar_t* ArgumentsAfterName(const wchar_t* line) {
  if (*line == L'"') {
    ++line;
    while (*line != L'\0' && *line != L'"') ++line;
    if (*line == L'"') ++line;
  } else {
    while (*line != L'\0' && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

}  // namespace

ProgramRun RunWithOwnArguments(const std::filesystem::path& program, int, char**) {
  ProgramRun run;
  std::wstring line = L"\"" + program.wstring() + L"\" " + ArgumentsAfterName(GetCommandLineW());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    run.failure = std::system_category().message(static_cast<int>(GetLastError()));
    return run;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  run.status = static_cast<int>(status);
  return run;
}

#else

std::filesystem::path OwnFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

ProgramRun RunWithOwnArguments(const std::filesystem::path& program, int argc, char** argv) {
  ProgramRun run;
  std::string name = program.string();
  std::vector<char*> arguments{name.data()};
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  arguments.push_back(nullptr);
  pid_t child = 0;
  if (const int error = posix_spawn(&child, name.c_str(), nullptr, nullptr, arguments.data(), environ); error != 0) {
    run.failure = std::strerror(error);
    return run;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      run.failure = std::strerror(errno);
      return run;
    }
  }
  if (WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  } else {
    run.failure = "ended by signal " + std::to_string(WTERMSIG(status));
  }
  return run;
}

#endif

}  // namespace vesk::cli
