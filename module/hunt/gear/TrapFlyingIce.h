#pragma once
// The flying ice trap (equipment 29).

#include "module/hunt/gear/Trap.h"

class TrapFlyingIce : public Trap {
protected:
    TrapFlyingIce() = default;
};
