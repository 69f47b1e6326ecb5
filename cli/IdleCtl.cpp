#include "cli/IdleCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/ZeltaCtl.h"
#include "idlehook/IdleMonitor.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int)
{
    interrupted = true;
}

} // namespace

bool CIdleCtl::SleepUnlessInterrupted()
{
    static const bool installed = [] {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        return true;
    }();
    (void)installed;
    for (int i = 0; i < 10 && !interrupted; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return !interrupted;
}

int CIdleCtl::Run(const std::vector<std::string>& args)
{
    bool watch = false;
    std::vector<std::string> positional;
    std::string message;
    if (!CArgumentParser().Flag("watch", watch).Parse(args, positional, message)) {
        return CZeltaCtl::WrongUsage(err, message);
    }
    if (!positional.empty()) {
        return CZeltaCtl::WrongUsage(err, "неизвестный параметр: " + positional[0]);
    }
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
