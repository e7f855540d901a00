#include "engine/ui/Slider.h"

#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Slider* Slider::create()
{
    auto* slider = new Slider();
    return autoreleaseIfInitialized(slider, slider->init());
}

Slider* Slider::create(const std::string& bar, const std::string& ball, TextureResType type)
{
    Slider* slider = create();
    if (slider) {
        slider->loadBarTexture(bar, type);
        slider->loadSlidBallTextures(ball, "", "", type);
    }
    return slider;
}

bool Slider::init()
{
    if (!Widget::init())
        return false;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type)
{
    _bar = replacePicture(_bar, name, type, -1);
    updateSizeFromPicture();
    layoutChildren();
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type)
{
    _progress = replacePicture(_progress, name, type, 0);
    if (_progress)
        _progress->setAnchorPoint(Vec2(0.0f, 0.5f));
    layoutChildren();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string&, const std::string&, TextureResType type)
{
    // One ball picture is enough headless: the pressed and disabled looks change nothing measurable.
    _ball = replacePicture(_ball, normal, type, 1);
    layoutChildren();
}

Size Slider::pictureSize() const { return _bar ? _bar->getContentSize() : getCustomSize(); }

void Slider::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    layoutChildren();
}

void Slider::setPercent(int percent)
{
    _percent = std::clamp(percent, 0, _maxPercent);
    layoutChildren();
}

void Slider::setMaxPercent(int maximum)
{
    _maxPercent = std::max(1, maximum);
    setPercent(_percent);
}

void Slider::layoutChildren()
{
    centrePicture(_bar);
    const float share = static_cast<float>(_percent) / static_cast<float>(_maxPercent);
    const float x = getContentSize().width * share, y = getContentSize().height / 2;
    if (_ball)
        _ball->setPosition(x, y);
    if (_progress) {
        _progress->setPosition(0, y);
        const float width = _progress->getContentSize().width;
        _progress->setScaleX(width > 0.0f ? x / width : 0.0f);
    }
}

void Slider::report(EventType type)
{
    if (_callback)
        _callback(this, type);
}

void Slider::followTouch(const Touch* touch)
{
    const float x = convertToNodeSpace(touch->getLocation()).x;
    const float width = getContentSize().width;
    const int percent = width > 0.0f ? static_cast<int>(std::lround(x / width * static_cast<float>(_maxPercent))) : 0;
    const int before = _percent;
    setPercent(percent);
    if (_percent != before)
        report(EventType::ON_PERCENTAGE_CHANGED);
}

bool Slider::onTouchBegan(Touch* touch, Event* event)
{
    if (!Widget::onTouchBegan(touch, event))
        return false;
    retain();
    report(EventType::ON_SLIDEBALL_DOWN);
    followTouch(touch);
    release();
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    retain();
    followTouch(touch);
    release();
}

void Slider::releaseUpEvent()
{
    Widget::releaseUpEvent();
    report(EventType::ON_SLIDEBALL_UP);
}

void Slider::cancelUpEvent()
{
    Widget::cancelUpEvent();
    report(EventType::ON_SLIDEBALL_CANCEL);
}

} // namespace engine::ui
