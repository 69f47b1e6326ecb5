#pragma once

namespace zelta {

// Some libraries end the process on their own when they cannot go on, with exit() or _exit() and
// without returning to the caller: a toolkit whose display connection broke does. The hook set
// here runs once, on the thread that ends the process, before it ends that way. It never runs in
// a child made by fork.
void setProcessEndHook(void (*hook)());
// The process ends normally from here on: the hook no longer runs.
void clearProcessEndHook();

} // namespace zelta
