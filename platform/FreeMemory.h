#pragma once

namespace zelta {

// Hands the heap's free memory back to the system, after a job that needed much of it for a
// short while (the start-up check of a large protocol) in a process that then runs for hours.
void returnFreeMemory();

} // namespace zelta
