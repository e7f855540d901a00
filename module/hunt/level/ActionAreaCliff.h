#pragma once
// A cliff whose bottom area slows the player.

#include "module/hunt/level/LevelActionArea.h"

class ActionAreaCliff : public LevelActionArea {
protected:
    ActionAreaCliff() = default;
};
