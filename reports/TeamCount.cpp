/*
 * Reads and counts several protocols in parallel. Workers draw path indexes from a shared counter
 * and add to totals of their own, which are merged once all threads have joined.
 */
#include "reports/TeamCount.h"

#include "protocol/ProtocolReader.h"
#include "reports/EntryTotals.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>

namespace zelta {

std::vector<ProtocolOutcome> countProtocols(const std::vector<std::string>& paths, std::int64_t present,
                                            EntryTotals& totals)
{
    std::vector<ProtocolOutcome> outcomes(paths.size());
    // No files still gets one worker, which finds nothing to count.
    const size_t workers =
        std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(paths.size(), 1));
    // The first worker counts straight into the caller's totals; the others' join them at the end.
    std::vector<EntryTotals> parts;
    parts.reserve(workers);
    for (size_t i = 1; i < workers; ++i) {
        parts.push_back(totals.emptyCopy());
    }
    std::atomic<size_t> next{0};
    const auto work = [&](EntryTotals& part) {
        // Each index goes to one worker, so the writes to outcomes need no lock.
        for (size_t i = next++; i < paths.size(); i = next++) {
            ProtocolReader store;
            outcomes[i].read = store.read(paths[i], outcomes[i].problems);
            // errno belongs to the thread, so it is taken in the worker right after the read.
            outcomes[i].error = outcomes[i].read ? 0 : errno;
            if (outcomes[i].read) {
                store.compact(ProtocolReader::OpenRun::Keep, std::string());
                part.add(store, present);
            }
        }
    };
    std::vector<std::thread> threads;
    for (EntryTotals& part : parts) {
        threads.emplace_back(work, std::ref(part));
    }
    // The calling thread is the first worker.
    work(totals);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const EntryTotals& part : parts) {
        totals.add(part);
    }
    return outcomes;
}

} // namespace zelta
