#include "app/IdleLibrary.h"

#include "idlehook/ZeltaIdleUI.h"

bool CIdleLibrary::Init()
{
    return IdleUIInit() != 0;
}

void CIdleLibrary::Term()
{
    IdleUITerm();
}

std::uint32_t CIdleLibrary::LastInputTick() const
{
    return IdleUIGetLastInputTime();
}

void CIdleLibrary::SetLastInputTick(std::uint32_t tick)
{
    IdleUISetLastInputTime(tick);
}
