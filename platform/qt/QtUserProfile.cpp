/*
 * Backs the program's user profile with QSettings by returning a QtProfile.
 */
#include "platform/UserProfile.h"

#include "platform/qt/QtProfile.h"

namespace zelta {

std::unique_ptr<Profile> openUserProfile(const std::string& application)
{
    return std::make_unique<QtProfile>(application);
}

} // namespace zelta
