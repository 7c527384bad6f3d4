// The main of the benchmarks that drive a private session: they need a Qt event loop, and they
// start the programs of the build they belong to unless TOLLO_BINARY_DIR names another.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("TOLLO_BINARY_DIR"))
        qputenv("TOLLO_BINARY_DIR", TOLLO_BENCH_BINARY_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
