/*
 * Wraps the dynamic loader; RTLD_NOW makes an unresolved symbol fail the load instead of a later
 * call.
 */
#include "platform/SharedModule.h"

#include <dlfcn.h>

namespace zelta {

void* loadSharedModule(const std::string& path, std::string& reason)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror clears its message once read, so it is called once.
        const char* text = ::dlerror();
        reason = text ? text : "";
    }
    return handle;
}

void* sharedModuleSymbol(void* module, const char* name)
{
    return ::dlsym(module, name);
}

} // namespace zelta
