#include "platform/UserProfile.h"

#include "platform/qt/QtProfile.h"

std::unique_ptr<CProfile> OpenUserProfile(const std::string& application)
{
    return std::make_unique<CQtProfile>(application);
}
