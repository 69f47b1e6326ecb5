/*
 * Measures reading, compacting and writing a large generated protocol, and the three together as a
 * start-up check. main writes the protocol to a temporary folder once, and the benchmarks share it
 * through the globals below, so these must be set before any benchmark runs. The same executable
 * also serves as the child for the peak memory benchmark, when called with --startup-check.
 */
#include "bench/ProtocolGenerator.h"
#include "platform/FileOps.h"
#include "protocol/ProtocolReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelta {

namespace {

constexpr size_t protocolLines = 1000000;

std::string benchFolder;
std::string protocolPath;
std::uintmax_t protocolBytes = 0;

// The start-up check rewrites its file, so it works on a copy and the shared protocol stays
// unchanged.
std::string copyProtocol(const std::string& name)
{
    const std::string path = benchFolder + "/" + name;
    std::filesystem::copy_file(protocolPath, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

// The program's start-up check: read, close an open run, drop status marks, rewrite.
bool startupCheck(const std::string& path)
{
    ProtocolReader reader;
    std::string errors;
    if (!reader.read(path, errors)) {
        return false;
    }
    reader.compact(ProtocolReader::OpenRun::Close, "Оператор");
    return reader.write(path, errors);
}

void BM_Read(benchmark::State& state)
{
    for (auto _ : state) {
        // A new reader each round, so the time includes building the records and freeing them.
        ProtocolReader reader;
        std::string errors;
        benchmark::DoNotOptimize(reader.read(protocolPath, errors));
    }
}

void BM_Compact(benchmark::State& state)
{
    ProtocolReader source;
    std::string errors;
    source.read(protocolPath, errors);
    // The copy and the freeing of the previous one stay out of the measurement.
    ProtocolReader reader;
    for (auto _ : state) {
        state.PauseTiming();
        reader = source;
        state.ResumeTiming();
        benchmark::DoNotOptimize(reader.compact(ProtocolReader::OpenRun::Close, "Оператор"));
    }
}

// Reading and compacting happen once, before the loop. Each round then writes the same records
// over the same file.
void BM_Write(benchmark::State& state)
{
    ProtocolReader reader;
    std::string errors;
    reader.read(protocolPath, errors);
    reader.compact(ProtocolReader::OpenRun::Close, "Оператор");
    const std::string path = benchFolder + "/written.zlg";
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.write(path, errors));
    }
}

void BM_StartupCheck(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh copy each round, made off the clock; otherwise the second round would read a
        // file already compacted.
        state.PauseTiming();
        const std::string path = copyProtocol("startup.zlg");
        state.ResumeTiming();
        benchmark::DoNotOptimize(startupCheck(path));
    }
    state.counters["file_MB"] = static_cast<double>(protocolBytes) / 1e6;
}

// Peak memory is measured in a fresh process, so nothing of the generator or the other
// benchmarks counts.
void BM_StartupCheckPeakMemory(benchmark::State& state)
{
    long peakKb = 0;
    for (auto _ : state) {
        const std::string path = copyProtocol("peak.zlg");
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/proc/self/exe", "bench_protocol", "--startup-check", path.c_str(), nullptr);
            ::_exit(127);
        }
        int status = 0;
        struct rusage usage
        {
        };
        ::wait4(child, &status, 0, &usage);
        // An execl that fails ends the child with 127, so it is caught here along with a failed
        // check.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("start-up check failed in the child");
            return;
        }
        peakKb = usage.ru_maxrss;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(protocolBytes) / 1e6;
    // Bytes of peak memory per byte of file. A peak of 300000 KB with a file of 83000000 bytes
    // gives 307200000 / 83000000, about 3.7.
    state.counters["peak_per_file"] =
        static_cast<double>(peakKb) * 1024.0 / static_cast<double>(protocolBytes);
}

} // namespace

BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupCheck)->Unit(benchmark::kMillisecond);
// One round is enough, as the result is the child's peak memory and not a time.
BENCHMARK(BM_StartupCheckPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace zelta

int main(int argc, char** argv)
{
    using namespace zelta;
    // Handled before anything is generated, so the child's peak holds only the check itself. The
    // exit code carries the result to the parent.
    if (argc == 3 && std::string(argv[1]) == "--startup-check") {
        return startupCheck(argv[2]) ? 0 : 1;
    }

    benchFolder = (std::filesystem::temp_directory_path() / "zelta-bench").string();
    std::filesystem::create_directories(benchFolder);
    protocolPath = benchFolder + "/proto.zlg";
    {
        // The block frees the generated text before the benchmarks run. The unnamed stream closes
        // at the end of its statement, so file_size() below sees the whole file.
        const std::string bytes = generateProtocol(protocolLines, 1);
        std::ofstream(protocolPath, std::ios::binary) << bytes;
    }
    protocolBytes = std::filesystem::file_size(protocolPath);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchFolder);
    return 0;
}
