#pragma once

#include <windows.h>

namespace zelta {

// The platform code reports the reason of a failure in errno, as on Linux, so the messages name
// it the same way on both systems.
int errnoFromWindows(DWORD error);
// Sets errno from GetLastError() and returns false, for "return Failed();" at a failure.
bool setErrnoFromLastError();

} // namespace zelta
