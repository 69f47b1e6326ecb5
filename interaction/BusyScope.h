#pragma once

namespace zelta {

// Raises the application's busy counter for the lifetime of the scope: timer work (status
// records, idle checks, reminders) skips its turn while the counter is above zero.
class BusyScope
{
public:
    explicit BusyScope(int& counter) : m_counter(counter) { ++counter; }
    ~BusyScope() { --m_counter; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& m_counter;
};

} // namespace zelta
