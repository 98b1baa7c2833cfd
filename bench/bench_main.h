#pragma once

#include <benchmark/benchmark.h>

// Runs the benchmarks named on the command line, after the program's main has
// set up its application, customer configuration and locale.
inline int runBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
