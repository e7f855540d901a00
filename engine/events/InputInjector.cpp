#include "engine/events/InputInjector.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

namespace engine {

InputInjector::InputInjector(EventDispatcher& dispatcher) : _dispatcher(dispatcher) {}

InputInjector::~InputInjector()
{
    for (auto& [id, touch] : _touches)
        touch->release();
}

void InputInjector::touchesBegan(const std::vector<TouchPoint>& points)
{
    if (!_enabled)
        return;
    std::vector<Touch*> began;
    for (const TouchPoint& point : points) {
        if (_touches.count(point.id)) {
            logMessage("engine", "touch %d began twice; ignored", point.id);
            continue;
        }
        auto* touch = new Touch(point.id, point.location);
        _touches.emplace(point.id, touch);
        touch->retain(); // alive through the dispatch even if a listener cancels everything
        began.push_back(touch);
    }
    dispatchTouches(EventTouch::EventCode::BEGAN, began);
    // A listener may have cancelled the touches while they were beginning: no claim may outlive them.
    for (Touch* touch : began) {
        const auto it = _touches.find(touch->getID());
        if (it == _touches.end() || it->second != touch)
            _dispatcher.forgetTouch(touch);
        touch->release();
    }
}

void InputInjector::touchesMoved(const std::vector<TouchPoint>& points)
{
    dispatchPhase(EventTouch::EventCode::MOVED, points);
}

void InputInjector::touchesEnded(const std::vector<TouchPoint>& points)
{
    dispatchPhase(EventTouch::EventCode::ENDED, points);
}

void InputInjector::touchesCancelled(const std::vector<TouchPoint>& points)
{
    dispatchPhase(EventTouch::EventCode::CANCELLED, points);
}

void InputInjector::dispatchPhase(EventTouch::EventCode code, const std::vector<TouchPoint>& points)
{
    if (!_enabled)
        return;
    const bool lifted = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    std::vector<Touch*> touches;
    for (const TouchPoint& point : points) {
        auto it = _touches.find(point.id);
        if (it == _touches.end())
            continue;
        Touch* touch = it->second;
        touch->moveTo(point.location);
        touches.push_back(touch);
        // A lifted finger is gone before the listeners hear of it, so its id can go down again at once;
        // the map's reference carries the touch through the dispatch. Others are held for it.
        if (lifted)
            _touches.erase(it);
        else
            touch->retain();
    }
    dispatchTouches(code, touches);
    for (Touch* touch : touches)
        touch->release();
}

void InputInjector::dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches)
{
    if (touches.empty())
        return;
    EventTouch event(code, touches);
    _dispatcher.dispatchEvent(&event);
}

void InputInjector::tap(int id, const Vec2& location)
{
    touchBegan(id, location);
    touchEnded(id, location);
}

void InputInjector::cancelAllTouches()
{
    std::vector<TouchPoint> points;
    for (const auto& [id, touch] : _touches)
        points.push_back({id, touch->getLocation()});
    if (points.empty())
        return;
    const bool enabled = _enabled;
    _enabled = true;
    touchesCancelled(points);
    _enabled = enabled;
}

void InputInjector::keyPressed(EventKeyboard::KeyCode keyCode)
{
    if (!_enabled)
        return;
    EventKeyboard event(keyCode, true);
    _dispatcher.dispatchEvent(&event);
}

void InputInjector::keyReleased(EventKeyboard::KeyCode keyCode)
{
    if (!_enabled)
        return;
    EventKeyboard event(keyCode, false);
    _dispatcher.dispatchEvent(&event);
}

void InputInjector::keyPress(EventKeyboard::KeyCode keyCode)
{
    keyPressed(keyCode);
    keyReleased(keyCode);
}

} // namespace engine
