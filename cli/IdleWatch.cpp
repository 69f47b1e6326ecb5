#include "cli/IdleWatch.h"

#include "cli/ZeltaCtl.h"
#include "idlehook/IdleMonitor.h"

#include <ostream>

int WatchIdle(std::ostream& out, const std::function<bool()>& pause, bool watch)
{
    CIdleMonitor monitor;
    const bool running = monitor.Init() == 1;
    if (running) {
        out << "Источник ввода: " << monitor.BackendName();
        const std::string detail = monitor.BackendDetail();
        if (!detail.empty()) {
            out << " (" << detail << ")";
        }
        out << "\n";
    } else {
        out << "Источник ввода не найден\n";
    }
    const auto refused = monitor.Refused();
    if (!refused.empty()) {
        out << (running ? "Не подошли:\n" : "Опробованы:\n");
        for (const auto& [name, why] : refused) {
            out << "  " << (name.empty() ? "" : name + ": ") << why << "\n";
        }
    }
    if (!running) {
        return CZeltaCtl::NotDone;
    }
    // Where the server reports input from before the start, the watch begins from it.
    std::uint32_t serverTick = 0;
    const bool sinceStart = !monitor.ServerLastInput(serverTick);
    if (!sinceStart) {
        monitor.SetLastInput(serverTick);
    }
    do {
        const std::uint32_t idleMs = SteadyTick() - monitor.LastInput();
        out << "Простой: " << idleMs / 1000 << " с" << (sinceStart ? " (ввод виден с момента запуска)" : "")
            << "\n"
            << std::flush;
    } while (watch && pause());
    monitor.Term();
    return CZeltaCtl::Ok;
}
