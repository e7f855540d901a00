#pragma once
// The touch and back-key listeners a screen registers for its own handlers, with its scene-graph priority.

#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "module/util/QVUtils.h"

namespace scene_input {

/// A one-by-one touch listener whose four phases call the screen's handlers (virtual ones stay virtual).
template <typename Screen>
ListenerHandle listenForTouches(Screen* screen, bool (Screen::*began)(engine::Touch*, engine::Event*),
                                void (Screen::*moved)(engine::Touch*, engine::Event*),
                                void (Screen::*ended)(engine::Touch*, engine::Event*),
                                void (Screen::*cancelled)(engine::Touch*, engine::Event*))
{
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [screen, began](engine::Touch* touch, engine::Event* event) { return (screen->*began)(touch, event); };
    touches->onTouchMoved = [screen, moved](engine::Touch* touch, engine::Event* event) { (screen->*moved)(touch, event); };
    touches->onTouchEnded = [screen, ended](engine::Touch* touch, engine::Event* event) { (screen->*ended)(touch, event); };
    touches->onTouchCancelled = [screen, cancelled](engine::Touch* touch, engine::Event* event) {
        (screen->*cancelled)(touch, event);
    };
    return QVUtils::addEventListenerWithSceneGraphPriority(touches, screen);
}

/// A keyboard listener whose key releases (the back key) call the screen's handler.
template <typename Screen>
ListenerHandle listenForKeyReleases(Screen* screen, void (Screen::*released)(engine::EventKeyboard::KeyCode, engine::Event*))
{
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [screen, released](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        (screen->*released)(code, event);
    };
    return QVUtils::addEventListenerWithSceneGraphPriority(keys, screen);
}

} // namespace scene_input
