#pragma once

#include <string>

struct CCtlModule;

// Loads zeltactl's Qt module once, from lib/zelta/ beside the bin/ folder of the running program
// (the build tree has the same layout). Null after failure says why; the module stays loaded.
const CCtlModule* LoadCtlModule(std::string& failure);
// Where the module is looked for; empty when the running program's path is unknown.
std::string CtlModulePath();
