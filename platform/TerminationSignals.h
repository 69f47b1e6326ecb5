#pragma once

namespace zelta {

// The signals by which the desktop or a terminal ends a program (SIGTERM, SIGINT, SIGHUP), turned
// into a readable descriptor: the handler only notes the signal and writes one byte to a socket
// pair, and the caller does the work when its event loop sees the descriptor readable.

// Starts watching; the descriptor to watch for reading, or -1 when none could be made (the signals
// then keep their default action).
int watchTerminationSignals();
// Gives the signals their default action again and closes the descriptors.
void stopWatchingTerminationSignals();
// True once a signal arrived since watching started, even before the event loop saw it.
bool terminationSignalPending();
// Reads what the handler wrote, so the descriptor waits for the next signal.
void drainTerminationSignals();

} // namespace zelta
