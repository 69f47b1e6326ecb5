#include "platform/FreeMemory.h"

#include <malloc.h>

namespace zelta {

void returnFreeMemory()
{
    // The C runtime's heap keeps freed blocks for reuse; _heapmin hands what it can back.
    ::_heapmin();
}

} // namespace zelta
