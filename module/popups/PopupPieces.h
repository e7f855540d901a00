#pragma once
// Small pieces the popup files share: the empty frame, the phone's platform type, the popup sounds and sprites
// that stand in as holders when their frame is missing.

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <memory>
#include <string>

namespace popup_pieces {

/// The empty sprite frame holders and rows are made of.
inline constexpr const char* kEmptyFrame = "empty_popup.png";
/// `HardwareDetection::platformType` of a phone.
inline constexpr int kPhone = 2;

inline void playSound(const char* file)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(file, 1.0f);
}

/// A sprite of the frame at the position; an empty sprite there when the frame is missing, so holders and
/// pointers always exist.
inline std::shared_ptr<engine::Sprite> spriteOrEmpty(const std::string& frame, const engine::Vec2& position,
                                                     const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f))
{
    std::shared_ptr<engine::Sprite> sprite = QVUtils::createSprite(frame, position, 1.0f, anchor);
    if (!sprite) {
        sprite = QVUtils::createSprite();
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(position);
    }
    return sprite;
}

/// An empty holder with its anchor at its origin.
inline std::shared_ptr<engine::Sprite> holderSprite(const engine::Vec2& position = engine::Vec2(0, 0))
{
    return spriteOrEmpty(kEmptyFrame, position, engine::Vec2(0, 0));
}

/// Rocks the pointer icon to -6 and 6 degrees, 0.6 s each way, for ever.
inline void rockForever(engine::Node* node)
{
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, -6.0f)),
                                 engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, 6.0f)))));
}

} // namespace popup_pieces
