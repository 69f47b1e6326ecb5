#pragma once

#include "idlehook/LastInputTick.h"

// One source of "the user touched the keyboard or the mouse". A backend writes new input into the
// last-input tick from its own thread and never reads it back, so a value the program wrote stays
// until the next real input.
class CIdleBackend
{
public:
    virtual ~CIdleBackend() = default;
    virtual const char* Name() const = 0;
    // False when this desktop lacks what the backend needs; nothing keeps running then.
    virtual bool Start(CLastInputTick& lastInput) = 0;
    virtual void Stop() = 0;
};
