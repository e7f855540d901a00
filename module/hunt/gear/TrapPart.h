#pragma once
// The user data of a trap's separate bodies (the jaws), so that the contact dispatch tells them from the trap.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

class TrapPart : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<TrapPart> create();

protected:
    TrapPart() = default;
};
