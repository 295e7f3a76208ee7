/*
 * Gives tests throwaway folders, exact file contents and child processes that cannot outlast a
 * deadline. RunProgram builds on RunInChild: the child redirects its output to files in the
 * scratch folder and execs the program, and the parent reads those files once the child has ended.
 * Steps run in a forked copy of the test, so only an exit status and files come back.
 */
#include "hostile_support.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vesk::hostile {

ScratchDir::ScratchDir() {
  // mkdtemp overwrites the X's in place, so the pattern must be a writable string and afterwards
  // holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "vesk-hostile-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // A test may have taken away the folder's own permissions, and without them its entries could
  // not be listed or removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void WriteSparseFile(const std::filesystem::path& path, std::uint64_t size) {
  // Truncating first drops old contents, so the extension leaves nothing but zeros.
  WriteFile(path, std::string_view());
  std::filesystem::resize_file(path, size);
}

std::optional<int> RunInChild(const std::function<int()>& step, int seconds) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Stays 255 when step throws, so the exception never unwinds into the child's copy of the test
    // run.
    int code = 255;
    try {
      code = step();
    } catch (...) {
    }
    _exit(code);  // no atexit handlers or GoogleTest teardown in the child
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  // With WNOHANG, 0 means the child is still running, so the deadline is checked about every 10
  // ms.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Reaps the killed child, which would otherwise stay a zombie.
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& scratch, const std::string& stdoutPath, int seconds) {
  const std::string outPath = stdoutPath.empty() ? (scratch / "stdout.bin").string() : stdoutPath;
  const std::string errPath = (scratch / "stderr.txt").string();
  ProgramRun run;
  run.exitCode = RunInChild(
      [&] {
        // Codes 120 to 122 reach the caller as exitCode, marking a setup step that failed before
        // the program ran.
        if (std::freopen(outPath.c_str(), "wb", stdout) == nullptr) return 120;
        if (std::freopen(errPath.c_str(), "wb", stderr) == nullptr) return 121;
        std::vector<char*> argv;
        std::string name = program;
        argv.push_back(name.data());
        // argv points into these copies, so they must live until execv.
        std::vector<std::string> copies = arguments;
        for (auto& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        return 122;  // exec failed
      },
      seconds);
  // A caller's own stdoutPath is not read back: /dev/full, for one, yields zeros without end.
  if (stdoutPath.empty()) run.out = ReadWhole(outPath);
  run.err = ReadWhole(errPath);
  return run;
}

std::vector<std::uint8_t> SeededBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator() & 0xFF);
  return bytes;
}

}  // namespace vesk::hostile
