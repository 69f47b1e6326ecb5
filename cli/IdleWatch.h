#pragma once

#include <functional>
#include <iosfwd>

namespace zelta {

// What zeltactl idle says once its command line is read: the input source the idle library takes
// and why others did not fit, then the idle time, once or, with watch, after each pause until
// pause returns false. Returns ZeltaCtl::Ok, or NotDone when no source runs.
int watchIdle(std::ostream& out, const std::function<bool()>& pause, bool watch);

// watchIdle as this zeltactl reaches it: on Linux in the idle module, whose libraries (X11,
// Wayland, systemd) only this command loads. A module that cannot be loaded is named on err.
int startIdleWatch(std::ostream& out, std::ostream& err, const std::function<bool()>& pause, bool watch);

} // namespace zelta
