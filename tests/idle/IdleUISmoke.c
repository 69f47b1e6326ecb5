/* A plain C program linked with the idle library at load time: the header is C, the four
   functions are there, and the library is found from bin/ through the run path. */
#define _POSIX_C_SOURCE 200112L
#include "idle/ZeltaIdleUI.h"

#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    uint32_t started;
    setenv("ZELTA_IDLE_BACKEND", "manual", 1);
    if (IdleUIInit() != 1) {
        fputs("IdleUIInit failed\n", stderr);
        return 1;
    }
    started = IdleUIGetLastInputTime();
    if (IdleUISetLastInputTime(started + 1) != started || IdleUIGetLastInputTime() != started + 1) {
        fputs("IdleUISetLastInputTime did not store the tick\n", stderr);
        return 1;
    }
    IdleUITerm();
    if (IdleUIGetLastInputTime() != started + 1) {
        fputs("IdleUITerm changed the tick\n", stderr);
        return 1;
    }
    return 0;
}
