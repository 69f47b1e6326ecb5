#pragma once

#include "platform/Profile.h"

#include <memory>
#include <string>

namespace zelta {

// The program's profile as zeltactl reads it; null after failure says why it could not be opened.
std::unique_ptr<Profile> openProgramProfile(std::string& failure);

} // namespace zelta
