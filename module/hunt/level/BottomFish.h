#pragma once
// The lagoon's bottom fish that swallows zombies wandering over it.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

class BottomFish : public QVBase<engine::Sprite> {
protected:
    BottomFish() = default;
};
