#include "idle/BackendFactory.h"

#include "idle/win/LastInputInfoBackend.h"

namespace zelta {

// Windows keeps the session's last input itself. The keyboard and mouse hooks the library once
// installed would load it into every process of the desktop, miss elevated windows and processes
// of the other bitness, and share a data section that any of those processes could write.
std::vector<std::string> platformBackendOrder()
{
    return {"lastinput"};
}

std::unique_ptr<IdleBackend> createPlatformBackend(std::string_view name)
{
    if (name == "lastinput") {
        return std::make_unique<LastInputInfoBackend>();
    }
    return nullptr;
}

} // namespace zelta
