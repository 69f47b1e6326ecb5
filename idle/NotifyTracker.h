#pragma once

#include <cstdint>

namespace zelta {

// Derives the last input from a notification that says "idled" once the seat has had no input
// for timeoutMs and "resumed" with the next input. Resumed is input at that moment. An idled puts
// the last input timeoutMs before it, but it says the same when an idle inhibitor held it back and
// let it out as the inhibitor went, and during a burst of input with no pause of timeoutMs the
// notification says nothing at all. So while the seat has not gone idle, a probe, a second
// notification of probeTimeoutMs, is made every probeAfterMs: it goes idle in the first gap
// between two inputs and resumes with the next, which is input; an inhibitor keeps it silent. An
// idled is input only when a resumed close enough before it shows that input went on until then.
// Nothing is inferred from silence: input under an inhibitor leaves the tick where it was.
class NotifyTracker
{
public:
    // Short, so ordinary pauses in typing and pointing report input as it happens.
    static constexpr std::uint32_t timeoutMs = 250;
    // Shorter than the gap between two key repeats, or two motions of a pointer read up to 500 times
    // a second.
    static constexpr std::uint32_t probeTimeoutMs = 1;
    static constexpr std::uint32_t probeAfterMs = 250;
    // After the latest resumed a burst may go on for probeAfterMs, then the probe's wait for a
    // gap and the next input (less than timeoutMs, or the seat went idle), then the lateness of
    // two deliveries. An inhibitor that goes later than this after the input before it is not
    // taken for input.
    static constexpr std::uint32_t longestUnseenMs = probeAfterMs + timeoutMs + 150;

    // The compositor has the notification by now. inhibitorsHoldIdled is false for a notification
    // of input alone, whose every idled is input.
    void start(std::uint32_t now, bool inhibitorsHoldIdled = true);
    bool onIdled(std::uint32_t now, std::uint32_t& tick);
    // Resumed of the notification or of the probe: always input, the tick is now.
    std::uint32_t onResumed(std::uint32_t now);
    // -1: no probe is wanted; 0: one is wanted now; otherwise milliseconds until one is. A probe
    // that has resumed has done its work and is no longer wanted.
    int probeDelay(std::uint32_t now) const;

private:
    bool m_inhibitorsHoldIdled = true;
    // The seat has not gone idle since the start or the latest resumed.
    bool m_busy = true;
    bool m_seenInput = false;
    // The latest resumed.
    std::uint32_t m_input = 0;
    std::uint32_t m_probeAt = 0;
};

} // namespace zelta
