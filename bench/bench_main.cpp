// The benches' main: the process settings of the program (its allocator
// setting among them) before anything is measured, then Google Benchmark as
// its own main would run it. The application object is made by the benches
// that need one (acidbase_bench::ensureApplication).

#include "app/startup.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    prepareProcess();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
