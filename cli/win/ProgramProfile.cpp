#include "cli/ProgramProfile.h"

#include "platform/UserProfile.h"

// The profile is the registry, which zeltactl reads itself.
std::unique_ptr<CProfile> OpenProgramProfile(std::string&)
{
    return OpenUserProfile();
}
