#ifndef ZELTA_IDLE_UI_H
#define ZELTA_IDLE_UI_H

/* The idle library: the tick of the last keyboard or mouse input anywhere on the desktop.
   A tick is a 32-bit millisecond count of the monotonic clock that wraps after about 49.7 days;
   subtract ticks in unsigned 32-bit arithmetic. */

#include <stdint.h>

#if defined(_WIN32)
#if defined(ZELTA_IDLE_UI_BUILD)
#define ZELTA_IDLE_API __declspec(dllexport)
#else
#define ZELTA_IDLE_API __declspec(dllimport)
#endif
#else
#define ZELTA_IDLE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Starts watching input and sets the last input to now. 1 when a source of input is running
   (also when it already ran), 0 when the desktop offers none. */
ZELTA_IDLE_API int IdleUIInit(void);
/* Stops watching; the last input keeps its value. */
ZELTA_IDLE_API void IdleUITerm(void);
ZELTA_IDLE_API uint32_t IdleUIGetLastInputTime(void);
/* Stores tick as the last input until real input is seen after it; returns the value it replaced. */
ZELTA_IDLE_API uint32_t IdleUISetLastInputTime(uint32_t tick);

#ifdef __cplusplus
}
#endif

#endif
