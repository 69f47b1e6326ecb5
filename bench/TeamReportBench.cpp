/*
 * Times zeltactl's report over a team's folder of a hundred protocols, ten million lines in all.
 * The command runs inside this process through ReportCtl, with its output caught in memory, so
 * neither starting a program nor writing a result file is measured. The folder is generated once
 * and shared by the three benchmarks.
 */
#include "bench/ProtocolGenerator.h"
#include "cli/ReportCtl.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace zelta {

namespace {

constexpr size_t protocolCount = 100;
constexpr size_t protocolLines = 100000;

// A team's shared folder: a hundred protocols of a hundred thousand lines each, ten years of work.
struct Folder
{
    TempDir dir;
    std::vector<std::string> paths;

    Folder()
    {
        for (size_t i = 0; i < protocolCount; ++i) {
            paths.push_back(dir.file("user" + std::to_string(i) + ".zlg"));
            // A different seed for each file, so that the protocols are not copies of one another.
            std::ofstream(paths.back(), std::ios::binary)
                << generateProtocol(protocolLines, static_cast<unsigned>(i + 1));
        }
    }
};

Folder& data()
{
    // The first call writes all the files; BM_TeamCommand makes it before its timed loop.
    static Folder folder;
    return folder;
}

// zeltactl report over every protocol of the folder and every day they hold: wall time, and the
// processor time of all threads.
void BM_TeamCommand(benchmark::State& state, std::vector<std::string> command)
{
    Folder& folder = data();
    std::vector<std::string> args = std::move(command);
    for (const char* arg :
         {"--from", "2015-01-01", "--to", "2030-12-31", "--now", "203101010000", "--user", "lead"}) {
        args.emplace_back(arg);
    }
    args.insert(args.end(), folder.paths.begin(), folder.paths.end());
    // run() takes the command's name apart from its arguments: {"report", "--summary"} becomes
    // "report" and a list starting with "--summary". The name is copied before the erase removes
    // it.
    const std::string kind = args[0];
    args.erase(args.begin());
    size_t bytes = 0;
    for (auto _ : state) {
        // New streams for every pass, so that the byte count is that of one report.
        std::ostringstream out;
        std::ostringstream err;
        if (ReportCtl(out, err).run(kind, args) != 0) {
            state.SkipWithError("the report failed");
        }
        bytes = out.str().size();
    }
    state.counters["protocols"] = static_cast<double>(protocolCount);
    state.counters["lines"] = static_cast<double>(protocolCount * protocolLines);
    state.counters["output_bytes"] = static_cast<double>(bytes);
}

} // namespace

// Processor time is taken for the whole process, because by default only the main thread's is
// counted; the wall time decides the number of iterations.
BENCHMARK_CAPTURE(BM_TeamCommand, summary, std::vector<std::string>{"report", "--summary"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_TeamCommand, summary_by_user,
                  std::vector<std::string>{"report", "--summary", "--by-user"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_TeamCommand, statistics_by_user,
                  std::vector<std::string>{"report", "--statistics", "--by-user"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK_MAIN();

} // namespace zelta
