#include "cli/ConfiguredDefaults.h"

#include "platform/qt/QtProfile.h"

bool ConfiguredDefaults(std::string& protoPath, std::string& userName)
{
    const CQtProfile profile;
    return ConfiguredDefaults(profile, protoPath, userName);
}

bool ConfiguredDefaults(const CProfile& profile, std::string& protoPath, std::string& userName)
{
    protoPath.clear();
    userName.clear();
    profile.ReadString("Paths", "Proto", protoPath);
    profile.ReadString("Config", "UserName", userName);
    return !protoPath.empty() && !userName.empty();
}
