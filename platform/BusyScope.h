#pragma once

// Raises the application's busy counter for the lifetime of the scope: timer work (status
// records, idle checks, reminders) skips its turn while the counter is above zero.
class CBusyScope
{
public:
    explicit CBusyScope(int& counter) : counter(counter) { ++counter; }
    ~CBusyScope() { --counter; }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    int& counter;
};
