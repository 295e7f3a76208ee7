#pragma once
// Runs the real vesklog executable with its output captured, for the tests of what a user sees:
// exit status, stdout bytes and stderr text.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace vesk::cli::testing {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// args is appended to the command line as it stands (quote paths yourself); scratch is a folder
// for the captured streams.
inline RunResult RunVesklog(const std::string& args, const std::filesystem::path& scratch) {
  const auto outPath = scratch / "stdout.bin";
  const auto errPath = scratch / "stderr.txt";
  std::string command = std::string("\"") + VESKLOG_PATH + "\" " + args + " >\"" + outPath.string() + "\" 2>\"" +
                        errPath.string() + "\"";
#ifdef _WIN32
  // cmd.exe strips the first and last quote of a command line that starts with one.
  command = "\"" + command + "\"";
#endif
  const int status = std::system(command.c_str());
  RunResult result;
#ifdef _WIN32
  result.exitCode = status;
#else
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  result.out = ReadWhole(outPath);
  result.err = ReadWhole(errPath);
  return result;
}

#ifdef _WIN32
// vesklog.exe beside the test's own build folder (VESKLOG_FROM_TESTS: its path relative to this
// test program's folder). Wine runs the tests with Windows paths, where the build's Unix path
// names nothing.
inline std::wstring VesklogNextToTests() {
  wchar_t self[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  return (std::filesystem::path(std::wstring(self, length)).parent_path() / VESKLOG_FROM_TESTS)
      .lexically_normal()
      .wstring();
}

inline HANDLE InheritableFile(const std::filesystem::path& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

// Runs vesklog with `args` as a command line's arguments (quote paths yourself) and, when
// `environment` is given, with these NAME=VALUE settings added to the test's own; without the
// shell on Windows too, so it runs under Wine as well. scratch is a folder for the captured
// streams.
inline RunResult RunVesklogDirect(const std::string& args, const std::filesystem::path& scratch,
                                  const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  const auto outPath = scratch / "stdout.bin";
  const auto errPath = scratch / "stderr.txt";
  RunResult result;
#ifdef _WIN32
  const std::wstring exe = VesklogNextToTests();
  std::wstring commandLine = L"\"" + exe + L"\" " + std::filesystem::u8path(args).wstring();
  std::vector<std::pair<std::wstring, std::wstring>> previous;
  for (const auto& [name, value] : environment) {
    const std::wstring wideName = std::filesystem::u8path(name).wstring();
    wchar_t old[32768];
    const DWORD had = GetEnvironmentVariableW(wideName.c_str(), old, 32768);
    previous.emplace_back(wideName, had > 0 ? std::wstring(old, had) : std::wstring());
    SetEnvironmentVariableW(wideName.c_str(), std::filesystem::u8path(value).wstring().c_str());
  }
  HANDLE out = InheritableFile(outPath);
  HANDLE err = InheritableFile(errPath);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result.exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(out);
  CloseHandle(err);
  for (const auto& [name, value] : previous) {
    SetEnvironmentVariableW(name.c_str(), value.empty() ? nullptr : value.c_str());
  }
#else
  std::string command;
  for (const auto& [name, value] : environment) command += name + "=\"" + value + "\" ";
  command += std::string("\"") + VESKLOG_PATH + "\" " + args + " >\"" + outPath.string() + "\" 2>\"" +
             errPath.string() + "\"";
  const int status = std::system(command.c_str());
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  result.out = ReadWhole(outPath);
  result.err = ReadWhole(errPath);
  return result;
}

// A fresh empty folder for one test.
inline std::filesystem::path FreshFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("vesklog_test_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

}  // namespace vesk::cli::testing
