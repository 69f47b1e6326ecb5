#pragma once

#include <string>

namespace zelta {

class Profile;

// The protocol path and the user name the program is configured with, read from its profile.
// A value that is not configured comes back empty.
struct ConfiguredDefaults
{
    std::string protocolPath;
    std::string userName;
    // Set when the profile could not be opened at all; the command is then not done.
    std::string failure;

    bool complete() const { return !protocolPath.empty() && !userName.empty(); }
};

ConfiguredDefaults configuredDefaults();
ConfiguredDefaults configuredDefaults(const Profile& profile);

} // namespace zelta
