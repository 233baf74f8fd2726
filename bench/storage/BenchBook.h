#pragma once
// The 1,000,000-transaction example book the benchmarks open, made with qbtool on first use and
// kept in the build tree (QB_BENCH_BOOK=FILE uses another). The including target defines
// QB_BENCH_BOOK and QB_QBTOOL.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string BookPath() {
  const char* Env = std::getenv("QB_BENCH_BOOK");
  return Env ? Env : QB_BENCH_BOOK;
}

inline const std::string& Book() {
  static const std::string Path = [] {
    std::string P = BookPath();
    if (!std::filesystem::exists(P)) {
      std::string Cmd = std::string(QB_QBTOOL) + " example '" + P + "' --transactions 1000000 --books 3 --seed 7";
      std::fprintf(stderr, "making the benchmark book: %s\n", Cmd.c_str());
      if (std::system(Cmd.c_str()) != 0) std::abort();
    }
    return P;
  }();
  return Path;
}
