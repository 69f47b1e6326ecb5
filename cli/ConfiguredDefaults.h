#pragma once

#include <string>

class CProfile;

// The protocol path and the user name the program is configured with, read from its profile.
// A value that is not configured comes back empty; true when both are configured.
bool ConfiguredDefaults(std::string& protoPath, std::string& userName);
bool ConfiguredDefaults(const CProfile& profile, std::string& protoPath, std::string& userName);
