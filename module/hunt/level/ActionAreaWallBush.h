#pragma once
// A wall bush or home-base door at a level end; it pushes items and actors back into the level.

#include "module/hunt/level/LevelActionArea.h"

class ActionAreaWallBush : public LevelActionArea {
public:
    static std::shared_ptr<ActionAreaWallBush> create();

    /// The area lies left of its anchor and pushes to the right.
    bool facingRight = false;

protected:
    ActionAreaWallBush() = default;
};
