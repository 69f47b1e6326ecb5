#include "cli/IdleCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/IdleWatch.h"
#include "cli/ZeltaCtl.h"
#include "platform/Interrupt.h"

#include <chrono>
#include <ostream>
#include <thread>

bool CIdleCtl::SleepUnlessInterrupted()
{
    for (int i = 0; i < 10 && !InterruptRequested(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return !InterruptRequested();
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
