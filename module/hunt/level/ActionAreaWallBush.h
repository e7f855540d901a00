#pragma once
// A bush against a wall.

#include "module/hunt/level/LevelActionArea.h"

class ActionAreaWallBush : public LevelActionArea {
protected:
    ActionAreaWallBush() = default;
};
