/*
 * Reads the protocol path and the user name from the program's profile; the overload without
 * arguments opens that profile first and returns only the failure text when there is none.
 */
#include "cli/ConfiguredDefaults.h"

#include "cli/ProgramProfile.h"

namespace zelta {

ConfiguredDefaults configuredDefaults()
{
    ConfiguredDefaults defaults;
    const std::unique_ptr<Profile> profile = openProgramProfile(defaults.failure);
    return profile != nullptr ? configuredDefaults(*profile) : defaults;
}

ConfiguredDefaults configuredDefaults(const Profile& profile)
{
    ConfiguredDefaults defaults;
    profile.readString("Paths", "Proto", defaults.protocolPath);
    profile.readString("Config", "UserName", defaults.userName);
    return defaults;
}

} // namespace zelta
