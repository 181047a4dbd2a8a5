// The main of the benches that run the design program's code: the heap treats freed memory as
// the program's does, so that a row measures what a user's program does.
#include "platform/process/MemoryReuse.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    platform::process::KeepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
