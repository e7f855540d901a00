#pragma once
// The fitting rule of the shop's full-screen popups: their content follows the window height, phones get
// a little less, and the recording switch fixes one scale for captures.

#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupController.h"
#include "module/util/DebugVariables.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/Sprite.h"
#include "module/util/QVUtils.h"

#include <functional>

#include <string>

inline void applyShopPopupFit(PopupController& popup)
{
    if (DebugVariables::sharedVariables()->recording) {
        popup.popupScale = 0.85f;
        popup.openOffset = engine::Vec2(0, 0);
    } else if (HardwareDetection::platformType() == HardwareDetection::kPlatformPhone) {
        popup.popupScale = HardwareDetection::contentScale() * 0.9f;
        popup.openOffset = engine::Vec2(0, -26);
    } else {
        popup.popupScale = HardwareDetection::realWinSize().height / 768.0f;
        popup.openOffset = engine::Vec2(0, -20);
    }
}

/// Sets a sprite subclass up on its frame, anchored at its lower-left corner, from inside its own `init`: the
/// sprite's set-up calls `init` again, and `settingUp` tells that call to answer with the plain sprite's.
inline bool initOnFrame(engine::Sprite& sprite, bool& settingUp, const std::string& frame)
{
    settingUp = true;
    const bool ready = sprite.initWithSpriteFrameName(frame);
    settingUp = false;
    if (ready)
        sprite.setAnchorPoint(engine::Vec2(0, 0));
    return ready;
}

/// The first node of the list that `accepts` takes and whose width x height rectangle, centred on its position,
/// holds the point given in the space of the nodes' parent; empty when none does.
template <typename Nodes, typename Accepts>
typename Nodes::value_type firstNodeAt(const Nodes& nodes, const engine::Vec2& local, float width, float height, Accepts&& accepts)
{
    for (const auto& node : nodes) {
        if (!accepts(*node))
            continue;
        const engine::Vec2 at = node->getPosition();
        if (engine::Rect(at.x - width / 2, at.y - height / 2, width, height).containsPoint(local))
            return node;
    }
    return nullptr;
}

template <typename Nodes>
typename Nodes::value_type firstNodeAt(const Nodes& nodes, const engine::Vec2& local, float width, float height)
{
    return firstNodeAt(nodes, local, width, height, [](const auto&) { return true; });
}

/// Opens a popup over another on its content node at z 800; `closed` runs when that popup has animated out. The
/// listener lives on the child's own list, so it ends with the child.
inline void openChildPopup(PopupController& parent, const std::shared_ptr<PopupController>& child, std::function<void()> closed)
{
    if (!child)
        return;
    PopupController* opened = child.get();
    child->listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        child->eventName("ANIMATED_OUT"), [opened, closed = std::move(closed)](engine::EventCustom* event) {
            if (event->getUserData() == opened)
                closed();
        }));
    child->removeFromParent();
    parent.contentRoot->addChild(child.get(), 800);
    child->setPosition(0, 0);
    child->animateIn();
}
