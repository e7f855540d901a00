#pragma once
// A roof area of the city: a zombie jumps off it or lands on it.

#include "module/hunt/level/LevelActionArea.h"

class ActionAreaRoofArea : public LevelActionArea {
public:
    static std::shared_ptr<ActionAreaRoofArea> create();

    /// Jump areas: the jump target is the area's right edge.
    bool facingRight = false;
    bool isLandingArea = false;
    /// Landing areas only, read by the zombies' landing checks.
    bool preciseLanding = false;
    /// Jump areas only: only zombies that may take restricted jumps react.
    bool restrictedJump = false;
    /// Pixels.
    float areaWidth = 0.0f;

protected:
    ActionAreaRoofArea() = default;
};
