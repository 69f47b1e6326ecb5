/*
 * Hands out the registry profile as a plain Profile, with its standard shipped defaults.
 */
#include "platform/UserProfile.h"

#include "platform/win/RegistryProfile.h"

namespace zelta {

std::unique_ptr<Profile> openUserProfile(const std::string& application)
{
    return std::make_unique<RegistryProfile>(application);
}

} // namespace zelta
