/*
 * Starts an idle monitor, prints the source it runs on and the refused ones, then prints the idle
 * time once or in a loop paced by pause. The list of refused sources is printed even when none
 * runs, before the early return.
 */
#include "cli/IdleWatch.h"

#include "cli/ZeltaCtl.h"
#include "idle/IdleMonitor.h"

#include <ostream>

namespace zelta {

int watchIdle(std::ostream& out, const std::function<bool()>& pause, bool watch)
{
    IdleMonitor monitor;
    const bool running = monitor.init() == 1;
    if (running) {
        out << "Источник ввода: " << monitor.backendName();
        const std::string detail = monitor.backendDetail();
        if (!detail.empty()) {
            out << " (" << detail << ")";
        }
        out << "\n";
    } else {
        out << "Источник ввода не найден\n";
    }
    const auto refused = monitor.refused();
    if (!refused.empty()) {
        out << (running ? "Не подошли:\n" : "Опробованы:\n");
        for (const auto& [name, why] : refused) {
            out << "  " << (name.empty() ? "" : name + ": ") << why << "\n";
        }
    }
    if (!running) {
        return ZeltaCtl::NotDone;
    }
    // Where the server reports input from before the start, the watch begins from it.
    std::uint32_t serverTick = 0;
    const bool sinceStart = !monitor.serverLastInput(serverTick);
    if (!sinceStart) {
        monitor.setLastInput(serverTick);
    }
    do {
        // Unsigned 32-bit subtraction stays right when the tick count wraps: last input at
        // 4294967000 and a tick of 704 now give 1000 ms. The division drops the rest, so 1999 ms
        // prints as 1.
        const std::uint32_t idleMs = steadyTick() - monitor.lastInput();
        out << "Простой: " << idleMs / 1000 << " с" << (sinceStart ? " (ввод виден с момента запуска)" : "")
            << "\n"
            << std::flush;
    } while (watch && pause());
    monitor.term();
    return ZeltaCtl::Ok;
}

} // namespace zelta
