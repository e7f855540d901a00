#pragma once
// A bush the player hides in; it swings as actors pass.

#include "module/hunt/level/LevelActionArea.h"

class LevelItemBush;

class ActionAreaBush : public LevelActionArea {
public:
    static std::shared_ptr<ActionAreaBush> create();

    std::shared_ptr<LevelItemBush> bush;
    float bushValue = 1.0f;

protected:
    ActionAreaBush() = default;
};
