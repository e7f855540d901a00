#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

Widget* Widget::create()
{
    auto* widget = new Widget();
    return autoreleaseIfInitialized(widget, widget->init());
}

bool Widget::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

Widget::~Widget() { safeRelease(_listener); }

Sprite* Widget::replacePicture(Sprite* old, const std::string& name, TextureResType type, int localZOrder)
{
    if (old)
        old->removeFromParent();
    if (name.empty())
        return nullptr;
    Sprite* picture = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    if (!picture) {
        logMessage("Widget", "picture not found: %s", name.c_str());
        return nullptr;
    }
    addChild(picture, localZOrder);
    return picture;
}

void Widget::centrePicture(Sprite* picture) const
{
    if (picture)
        picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void Widget::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (!enabled)
        _highlighted = false;
    onEnabledChanged();
}

void Widget::setSwallowTouches(bool swallow)
{
    if (_listener)
        _listener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return _listener && _listener->isSwallowTouches(); }

bool Widget::hitTest(const Vec2& worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    _ignoreSize = ignore;
    Node::setContentSize(ignore ? pictureSize() : _customSize);
}

void Widget::setContentSize(const Size& size)
{
    _customSize = size;
    Node::setContentSize(_ignoreSize ? pictureSize() : size);
}

void Widget::updateSizeFromPicture()
{
    if (_ignoreSize)
        Node::setContentSize(pictureSize());
}

bool Widget::isShownWithAncestors() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted == _highlighted)
        return;
    _highlighted = highlighted;
    onPressStateChanged();
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    if (!_enabled || !_touchEnabled || !isRunning() || !isShownWithAncestors() || !hitTest(touch->getLocation()))
        return false;
    // A callback may remove the widget; keep it alive to the end of the step.
    retain();
    setHighlighted(true);
    if (_touchCallback)
        _touchCallback(this, TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    retain();
    setHighlighted(hitTest(touch->getLocation()));
    if (_touchCallback)
        _touchCallback(this, TouchEventType::MOVED);
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    retain();
    const bool inside = _enabled && hitTest(touch->getLocation());
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
    release();
}

void Widget::onTouchCancelled(Touch*, Event*)
{
    retain();
    setHighlighted(false);
    cancelUpEvent();
    release();
}

void Widget::releaseUpEvent()
{
    if (_touchCallback)
        _touchCallback(this, TouchEventType::ENDED);
    if (_clickCallback)
        _clickCallback(this);
}

void Widget::cancelUpEvent()
{
    if (_touchCallback)
        _touchCallback(this, TouchEventType::CANCELED);
}

} // namespace engine::ui
