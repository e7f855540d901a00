#pragma once
// A bait item: lies on the ground, smells, and draws zombies.

#include "module/hunt/gear/GraphicItem.h"

class Bait : public GraphicItem {
public:
    int32_t baitId = 0;

protected:
    Bait() = default;
};
