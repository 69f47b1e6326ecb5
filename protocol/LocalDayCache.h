#pragma once

#include <cstdint>
#include <ctime>

// ToLocal for a job that converts many times in a row (a rewrite, a report): the day converted
// last is kept, so the time library is asked about once a day. It belongs to one job on one
// thread; the zone is not looked up again while it lives.
class CLocalDayCache
{
public:
    bool Get(std::int64_t time, std::tm& parts);

private:
    std::int64_t start = 1;
    std::int64_t end = 0;
    std::tm day{};
};
