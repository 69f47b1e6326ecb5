#pragma once

#include "platform/Profile.h"

#include <memory>
#include <string>

namespace zelta {

// The profile the installed program keeps for the given application name: the registry on
// Windows, QSettings' configuration file elsewhere.
std::unique_ptr<Profile> openUserProfile(const std::string& application = "Zelta");

} // namespace zelta
