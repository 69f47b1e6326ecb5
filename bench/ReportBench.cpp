#include "bench/ProtocolGenerator.h"
#include "platform/AtomicFile.h"
#include "protocol/ProtoReader.h"
#include "reports/AtomicFileSink.h"
#include "reports/ReportContent.h"
#include "reports/ReportSink.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

constexpr size_t protocolLines = 1000000;

// Counts the bytes and drops them: the producers alone, without the disk.
class CCountingSink : public CReportSink
{
public:
    bool Write(std::string_view bytes) override
    {
        size += bytes.size();
        return true;
    }
    size_t size = 0;
};

struct Fixture
{
    CTempDir dir;
    std::string protocolPath = dir.File("proto.zlg");
    std::string outputPath = dir.File("out.csv");
    CProtoReader store;
    CReportChoice choice;
    std::int64_t present = 0;

    Fixture()
    {
        std::ofstream(protocolPath, std::ios::binary) << GenerateProtocol(protocolLines, 1);
        std::string errors;
        store.Read(protocolPath, errors);
        store.Compact(false, std::string());
        // The whole protocol, every record in the period.
        choice.periodFrom = store.Record(0).time;
        choice.periodTo = store.Record(store.Count() - 1).time;
        choice.userName = "Оператор";
        present = choice.periodTo + 86400;
    }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void BM_Producer(benchmark::State& state, ReportKind kind)
{
    Fixture& data = Data();
    size_t bytes = 0;
    for (auto _ : state) {
        CCountingSink sink;
        benchmark::DoNotOptimize(WriteReportContent(kind, data.store, data.choice, data.present, sink));
        bytes = sink.size;
    }
    state.counters["records"] = static_cast<double>(data.store.Count());
    state.counters["output_bytes"] = static_cast<double>(bytes);
}

// What a report command does after its dialog: read and order the protocol, write the file.
void BM_Command(benchmark::State& state, ReportKind kind)
{
    Fixture& data = Data();
    for (auto _ : state) {
        CProtoReader store;
        std::string errors;
        store.Read(data.protocolPath, errors);
        store.Compact(false, std::string());
        CAtomicFile file;
        CAtomicFileSink sink(file);
        const bool written = file.Open(data.outputPath) &&
                             WriteReportContent(kind, store, data.choice, data.present, sink) &&
                             file.Commit();
        if (!written) {
            state.SkipWithError("the output could not be written");
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Producer, summary, ReportKind::Summary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Producer, statistics, ReportKind::Statistics)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Producer, export, ReportKind::Export)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, summary, ReportKind::Summary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, statistics, ReportKind::Statistics)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, export, ReportKind::Export)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
