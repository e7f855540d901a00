#pragma once
// A cliff edge that warns a zombie.

#include "module/hunt/level/LevelActionArea.h"

class ActionAreaCliff : public LevelActionArea {
public:
    static std::shared_ptr<ActionAreaCliff> create();

    /// The cliff's open side is to the right.
    bool facingRight = false;

protected:
    ActionAreaCliff() = default;
};
