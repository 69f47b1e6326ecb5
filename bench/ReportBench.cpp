/*
 * Times report building in two ways over one generated protocol of a million lines. The producer
 * runs start from records already in memory and send the bytes to a sink that only counts them;
 * the command runs read the file again and write the output to disk in every pass. Both take their
 * data from one fixture, which is fetched before the timed loop, so generating the protocol is not
 * part of the figures.
 */
#include "bench/ProtocolGenerator.h"
#include "platform/AtomicFile.h"
#include "protocol/ProtocolReader.h"
#include "reports/AtomicFileSink.h"
#include "reports/ReportContent.h"
#include "reports/ReportSink.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace zelta {

namespace {

constexpr size_t protocolLines = 1000000;

// Counts the bytes and drops them: the producers alone, without the disk.
class CountingSink : public ReportSink
{
public:
    bool write(std::string_view bytes) override
    {
        size += bytes.size();
        return true;
    }
    size_t size = 0;
};

struct Fixture
{
    // Stays ahead of the two paths: members are initialised in the order of declaration, and both
    // paths are made from it.
    TempDir dir;
    std::string protocolPath = dir.file("proto.zlg");
    std::string outputPath = dir.file("out.csv");
    ProtocolReader store;
    ReportChoice choice;
    std::int64_t present = 0;

    Fixture()
    {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before read() opens it.
        std::ofstream(protocolPath, std::ios::binary) << generateProtocol(protocolLines, 1);
        std::string errors;
        store.read(protocolPath, errors);
        store.compact(ProtocolReader::OpenRun::Keep, std::string());
        // The whole protocol, every record in the period.
        choice.periodFrom = store.record(0).time;
        // First and last are taken by index, so the period covers everything only while the
        // records are in time order, and the store must not be empty.
        choice.periodTo = store.record(store.count() - 1).time;
        choice.userName = "Оператор";
        present = choice.periodTo + 86400;
    }
};

Fixture& sharedFixture()
{
    // Built on the first call and kept, because the library may call a benchmark function several
    // times to settle its number of iterations.
    static Fixture fixture;
    return fixture;
}

void BM_Producer(benchmark::State& state, ReportKind kind)
{
    Fixture& data = sharedFixture();
    size_t bytes = 0;
    for (auto _ : state) {
        // A new sink for every pass, so that size ends as the output of one pass and not as a sum.
        CountingSink sink;
        benchmark::DoNotOptimize(writeReportContent(kind, data.store, data.choice, data.present, sink));
        bytes = sink.size;
    }
    state.counters["records"] = static_cast<double>(data.store.count());
    state.counters["output_bytes"] = static_cast<double>(bytes);
}

// What a report command does after its dialog: read and order the protocol, write the file.
void BM_Command(benchmark::State& state, ReportKind kind)
{
    Fixture& data = sharedFixture();
    for (auto _ : state) {
        ProtocolReader store;
        std::string errors;
        store.read(data.protocolPath, errors);
        store.compact(ProtocolReader::OpenRun::Keep, std::string());
        AtomicFile file;
        AtomicFileSink sink(file);
        // The chain stops at the first failure, so commit() is reached only after the whole report
        // was written.
        const bool written = file.open(data.outputPath) &&
                             writeReportContent(kind, store, data.choice, data.present, sink) &&
                             file.commit();
        if (!written) {
            state.SkipWithError("the output could not be written");
        }
    }
}

} // namespace

// The second argument is only a label, shown as BM_Producer/summary; the kind is what reaches the
// function.
BENCHMARK_CAPTURE(BM_Producer, summary, ReportKind::Summary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Producer, statistics, ReportKind::Statistics)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Producer, export, ReportKind::Export)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, summary, ReportKind::Summary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, statistics, ReportKind::Statistics)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, export, ReportKind::Export)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

} // namespace zelta
