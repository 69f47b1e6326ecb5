#include "cli/IdleWatch.h"

namespace zelta {

// The idle library's Windows source needs nothing more than the system's own libraries.
int startIdleWatch(std::ostream& out, std::ostream&, const std::function<bool()>& pause, bool watch)
{
    return watchIdle(out, pause, watch);
}

} // namespace zelta
