#include "cli/ProgramProfile.h"

#include "platform/UserProfile.h"

namespace zelta {

// The profile is the registry, which zeltactl reads itself.
std::unique_ptr<Profile> openProgramProfile(std::string&)
{
    return openUserProfile();
}

} // namespace zelta
