#pragma once
// The flying tesla trap (equipment 21).

#include "module/hunt/gear/Trap.h"

class TrapFlyingNormal : public Trap {
protected:
    TrapFlyingNormal() = default;
};
