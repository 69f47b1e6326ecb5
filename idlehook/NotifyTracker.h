#pragma once

#include <cstdint>

// Derives the last input from a notification that says "idled" once the seat has had no input
// for timeoutMs and "resumed" with the next input. Resumed is input at that moment; an idled that
// follows it puts the last input timeoutMs before it. Nothing is inferred from silence: a
// compositor that holds its notifications back (an idle inhibitor) leaves the tick where it was.
// The short time-out makes ordinary pauses in typing and pointing report input as it happens.
class NotifyTracker
{
public:
    static constexpr std::uint32_t timeoutMs = 250;
    // The first idled after the notification was made is input only when it came this much later
    // than the time-out: otherwise it is the notification's own start, delivered late.
    static constexpr std::uint32_t startSlackMs = 500;
    // Nobody types or points for this long without a pause of timeoutMs. An idled that comes
    // later than this after the input that began the burst was held back by an inhibitor and
    // sent when it went: it tells of no input.
    static constexpr std::uint32_t longestBurstMs = 5000;

    // The compositor has the notification by now.
    void start(std::uint32_t now);
    bool onIdled(std::uint32_t now, std::uint32_t& tick);
    // Always input: the tick is now.
    std::uint32_t onResumed(std::uint32_t now);

private:
    // When the notification was made, or the latest resumed.
    std::uint32_t m_since = 0;
    bool m_fresh = true;
};
