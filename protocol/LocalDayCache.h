#pragma once

#include <cstdint>
#include <ctime>

namespace zelta {

// toLocal for a job that converts many times in a row (a rewrite, a report): the day converted
// last is kept, so the time library is asked about once a day. It belongs to one job on one
// thread; the zone is not looked up again while it lives.
class LocalDayCache
{
public:
    bool get(std::int64_t time, std::tm& parts);

private:
    std::int64_t m_start = 1;
    std::int64_t m_end = 0;
    std::tm m_day{};
};

} // namespace zelta
