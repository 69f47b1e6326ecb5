#include "platform/FreeMemory.h"

#include <malloc.h>

namespace zelta {

void returnFreeMemory()
{
    // Freed blocks stay with the allocator, and in the middle of its heap they are never given
    // back on their own.
    ::malloc_trim(0);
}

} // namespace zelta
