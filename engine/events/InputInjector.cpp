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
        began.push_back(touch);
    }
    if (began.empty())
        return;
    EventTouch event(EventTouch::EventCode::BEGAN, began);
    _dispatcher.dispatchEvent(&event);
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
    std::vector<Touch*> touches;
    for (const TouchPoint& point : points) {
        auto it = _touches.find(point.id);
        if (it == _touches.end())
            continue;
        it->second->moveTo(point.location);
        touches.push_back(it->second);
    }
    if (touches.empty())
        return;
    // The touches stay alive through the dispatch even if a listener cancels everything meanwhile.
    for (Touch* touch : touches)
        touch->retain();
    EventTouch event(code, touches);
    _dispatcher.dispatchEvent(&event);
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        for (Touch* touch : touches) {
            auto it = _touches.find(touch->getID());
            if (it != _touches.end() && it->second == touch) {
                _touches.erase(it);
                touch->release();
            }
        }
    }
    for (Touch* touch : touches)
        touch->release();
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
