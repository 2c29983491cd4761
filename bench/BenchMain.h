#pragma once
// The end of a benchmark's main: Google Benchmark's flags read, the benchmarks run.
#include <benchmark/benchmark.h>

inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
