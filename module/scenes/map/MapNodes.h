#pragma once
// Small node helpers the map's files share: a sprite of a frame held by a shared pointer, an empty holder
// anchored at its origin, the slow pulse of an active marker or stop, and the scene's tutorial overlay.

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Sprite.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "module/guide/TutorialLayer.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <functional>
#include <vector>

#include <memory>
#include <string>

namespace mapnodes {

/// A sprite of the frame; empty when it cannot be made.
inline std::shared_ptr<engine::Sprite> sprite(const std::string& frame)
{
    return qv_adopt(engine::Sprite::createWithSpriteFrameName(frame));
}

/// An empty holder of the frame with its anchor at its origin.
inline std::shared_ptr<engine::Sprite> emptySprite(const std::string& frame = "world_map_empty.png")
{
    auto holder = sprite(frame);
    if (holder)
        holder->setAnchorPoint({0, 0});
    return holder;
}

/// Scales to 1.1 and back, 0.3 s each way, for ever.
inline engine::Action* pulseForever()
{
    return engine::RepeatForever::create(engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1.1f)),
                                                                  engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1)), nullptr));
}

/// The scene's tutorial overlay at z 2000, hidden until it speaks; `bubbleHidden` runs when its bubble hides.
inline std::shared_ptr<TutorialLayer> addTutorialLayer(engine::Scene& scene, std::vector<ListenerHandle>& listeners,
                                                       std::function<void()> bubbleHidden)
{
    auto layer = TutorialLayer::create();
    if (!layer)
        return nullptr;
    scene.addChild(layer.get(), 2000);
    TutorialLayer* raw = layer.get();
    listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        TutorialLayer::kBubbleHiddenEvent, [raw, bubbleHidden = std::move(bubbleHidden)](engine::EventCustom* event) {
            if (event->getUserData() == raw)
                bubbleHidden();
        }));
    layer->setVisible(false);
    return layer;
}

} // namespace mapnodes
