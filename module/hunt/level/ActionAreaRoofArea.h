#pragma once
// A roof area zombies walk on.

#include "module/hunt/level/LevelActionArea.h"

class ActionAreaRoofArea : public LevelActionArea {
protected:
    ActionAreaRoofArea() = default;
};
