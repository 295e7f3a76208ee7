// vesk_bench_logs DIR: writes the largest accepted history files (side A) for the whole-process
// comparison in compare_python.sh.
#include <cstdio>
#include <filesystem>

#include "max_size_logs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vesk_bench_logs DIR\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  vesk::bench::WriteMaxSizeHistories(argv[1]);
  return 0;
}
