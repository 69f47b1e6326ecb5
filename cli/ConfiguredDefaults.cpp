#include "cli/ConfiguredDefaults.h"

#include "cli/ProgramProfile.h"

CConfiguredDefaults ConfiguredDefaults()
{
    CConfiguredDefaults defaults;
    const std::unique_ptr<CProfile> profile = OpenProgramProfile(defaults.failure);
    return profile != nullptr ? ConfiguredDefaults(*profile) : defaults;
}

CConfiguredDefaults ConfiguredDefaults(const CProfile& profile)
{
    CConfiguredDefaults defaults;
    profile.ReadString("Paths", "Proto", defaults.protoPath);
    profile.ReadString("Config", "UserName", defaults.userName);
    return defaults;
}
