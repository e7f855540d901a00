#pragma once
// An area of the level that reacts when the player or a zombie is in it.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <memory>

class LevelActionArea : public QVBase<engine::Node> {
public:
    engine::Rect rect;
    bool forPlayers = false;
    bool forZombies = false;
    /// A one-shot area hit in this frame; the level removes it after the step.
    bool isSpent = false;

protected:
    LevelActionArea() = default;
};
