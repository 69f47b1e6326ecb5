#include "platform/UserProfile.h"

#include "platform/win/RegistryProfile.h"

std::unique_ptr<CProfile> OpenUserProfile(const std::string& application)
{
    return std::make_unique<CRegistryProfile>(application);
}
