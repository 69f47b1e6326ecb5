#pragma once

#include <string>

namespace zelta {

struct CtlModule;
struct IdleModule;

// Where zeltactl's module file is looked for: lib/zelta/ beside the bin/ folder of the running
// program (the build tree has the same layout); empty when the running program's path is unknown.
std::string ctlModulePath(const std::string& file);

// Load a module once and give its table; null after failure says why. A module stays loaded.
const CtlModule* loadCtlModule(std::string& failure);
const IdleModule* loadIdleModule(std::string& failure);

} // namespace zelta
