#pragma once
// A bush a zombie can hide in.

#include "module/hunt/level/LevelActionArea.h"

class ActionAreaBush : public LevelActionArea {
protected:
    ActionAreaBush() = default;
};
