#pragma once
// The balloon a zombie floats on; a harpoon pops it.

#include "module/hunt/gear/GraphicItem.h"

class ZombieBalloon : public GraphicItem {
public:
    /// Marks it popped by a harpoon; the body pass removes it.
    void hitWithHarpoon() { wasHarpooned = true; }

    bool wasHarpooned = false;
    bool isDropped = false;

protected:
    ZombieBalloon() = default;
};
