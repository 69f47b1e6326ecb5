#pragma once

#include "idle/IdleBackend.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// What each platform provides; one source file per platform implements these two.

// Names of the backends worth trying for the session the environment describes, best first.
std::vector<std::string> platformBackendOrder();
// nullptr for a name the platform does not know.
std::unique_ptr<IdleBackend> createPlatformBackend(std::string_view name);

} // namespace zelta
