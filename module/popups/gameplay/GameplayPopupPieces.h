#pragma once
// The level-end popup's sprites: a missing picture gives an empty sprite, so a layout always goes on.

#include "engine/render/Sprite.h"
#include "module/util/QVUtils.h"

#include <memory>
#include <string>

namespace gameplay_pieces {

inline std::shared_ptr<engine::Sprite> sprite(const std::string& frame, const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f))
{
    auto made = QVUtils::createSprite(frame, engine::Vec2(0, 0), 1.0f, anchor);
    if (!made) {
        made = QVUtils::createSprite();
        made->setAnchorPoint(anchor);
    }
    return made;
}

} // namespace gameplay_pieces
