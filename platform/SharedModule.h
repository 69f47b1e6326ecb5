#pragma once

#include <string>

namespace zelta {

// Shared modules loaded at run time by their full path. A module is never unloaded: Qt, which some
// of them carry, does not expect to be.

// The module's handle, or null with reason set to the loader's own words.
void* loadSharedModule(const std::string& path, std::string& reason);
// The address of a symbol the module exports, or null.
void* sharedModuleSymbol(void* module, const char* name);

} // namespace zelta
