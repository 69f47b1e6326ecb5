#include "cli/ConfiguredDefaults.h"

#include "platform/UserProfile.h"

bool ConfiguredDefaults(std::string& protoPath, std::string& userName)
{
    return ConfiguredDefaults(*OpenUserProfile(), protoPath, userName);
}

bool ConfiguredDefaults(const CProfile& profile, std::string& protoPath, std::string& userName)
{
    protoPath.clear();
    userName.clear();
    profile.ReadString("Paths", "Proto", protoPath);
    profile.ReadString("Config", "UserName", userName);
    return !protoPath.empty() && !userName.empty();
}
