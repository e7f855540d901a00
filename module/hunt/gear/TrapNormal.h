#pragma once
// The ground jaw trap (equipment 20).

#include "module/hunt/gear/Trap.h"

class TrapNormal : public Trap {
protected:
    TrapNormal() = default;
};
