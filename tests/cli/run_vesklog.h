#pragma once
// Runs the real vesklog executable with its output captured, for the tests of what a user sees:
// exit status, stdout bytes and stderr text.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifndef _WIN32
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

// A fresh empty folder for one test.
inline std::filesystem::path FreshFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("vesklog_test_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

}  // namespace vesk::cli::testing
