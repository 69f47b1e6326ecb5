#pragma once

#include <string>

struct CCtlModule;
struct CIdleModule;

// Where zeltactl's module file is looked for: lib/zelta/ beside the bin/ folder of the running
// program (the build tree has the same layout); empty when the running program's path is unknown.
std::string CtlModulePath(const std::string& file);

// Load a module once and give its table; null after failure says why. A module stays loaded.
const CCtlModule* LoadCtlModule(std::string& failure);
const CIdleModule* LoadIdleModule(std::string& failure);
