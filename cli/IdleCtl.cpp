#include "cli/IdleCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/IdleWatch.h"
#include "cli/ZeltaCtl.h"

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
    return StartIdleWatch(out, err, pause, watch);
}
