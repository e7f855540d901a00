#pragma once
// A boss missile; explodes where it lands.

#include "module/hunt/gear/GraphicItem.h"

class ZombieMissile : public GraphicItem {
public:
    void groundHit() override;

protected:
    ZombieMissile() = default;
};
