#include "platform/LocalTime.h"

bool LocalCalendar(std::int64_t time, std::tm& parts)
{
    const auto value = static_cast<std::time_t>(time);
    return localtime_r(&value, &parts) != nullptr;
}

bool LocalSeconds(std::tm& parts, std::int64_t& time)
{
    const std::time_t result = std::mktime(&parts);
    if (result == static_cast<std::time_t>(-1)) {
        return false;
    }
    time = static_cast<std::int64_t>(result);
    return true;
}
