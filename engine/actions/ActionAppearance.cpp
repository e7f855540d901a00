// Actions that change how their target looks: fade, tint and blink.

#include "engine/actions/ActionAppearance.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// A colour or opacity channel: rounded and kept within 0..255, as easing may overshoot.
uint8_t toChannel(float value)
{
    return static_cast<uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f));
}

} // namespace

// --- FadeTo, FadeIn, FadeOut ---

bool FadeTo::initWithOpacity(float duration, uint8_t opacity)
{
    _opacity = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* fade = new FadeTo();
    return autoreleaseIfInitialized(fade, fade->initWithOpacity(duration, opacity));
}

FadeTo* FadeTo::clone() const
{
    return create(_duration, _opacity);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t)
{
    _target->setOpacity(toChannel(interpolate(_start, _opacity, t)));
}

FadeIn* FadeIn::create(float duration)
{
    auto* fade = new FadeIn();
    return autoreleaseIfInitialized(fade, fade->initWithOpacity(duration, 255));
}

FadeIn* FadeIn::clone() const
{
    return create(_duration);
}

ActionInterval* FadeIn::reverse() const
{
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration)
{
    auto* fade = new FadeOut();
    return autoreleaseIfInitialized(fade, fade->initWithOpacity(duration, 0));
}

FadeOut* FadeOut::clone() const
{
    return create(_duration);
}

ActionInterval* FadeOut::reverse() const
{
    return FadeIn::create(_duration);
}

// --- TintTo, TintBy ---

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    auto* tint = new TintTo();
    tint->_color = color;
    return autoreleaseIfInitialized(tint, tint->initWithDuration(duration));
}

TintTo* TintTo::clone() const
{
    return create(_duration, _color);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const Color3B& from = target->getColor();
    _start[0] = from.r;
    _start[1] = from.g;
    _start[2] = from.b;
    _end[0] = _color.r;
    _end[1] = _color.g;
    _end[2] = _color.b;
}

void TintTo::update(float t)
{
    _target->setColor({toChannel(interpolate(_start[0], _end[0], t)), toChannel(interpolate(_start[1], _end[1], t)),
                       toChannel(interpolate(_start[2], _end[2], t))});
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    auto* tint = new TintBy();
    tint->_delta[0] = deltaRed;
    tint->_delta[1] = deltaGreen;
    tint->_delta[2] = deltaBlue;
    return autoreleaseIfInitialized(tint, tint->initWithDuration(duration));
}

TintBy* TintBy::clone() const
{
    return create(_duration, _delta[0], _delta[1], _delta[2]);
}

TintBy* TintBy::reverse() const
{
    return create(_duration, static_cast<int16_t>(-_delta[0]), static_cast<int16_t>(-_delta[1]),
                  static_cast<int16_t>(-_delta[2]));
}

void TintBy::startWithTarget(Node* target)
{
    TintTo::startWithTarget(target);
    for (int i = 0; i < 3; ++i)
        _end[i] = _start[i] + _delta[i];
}

// --- Blink ---

Blink* Blink::create(float duration, int blinks)
{
    auto* blink = new Blink();
    blink->_blinks = std::max(blinks, 0);
    return autoreleaseIfInitialized(blink, blink->initWithDuration(duration));
}

Blink* Blink::clone() const
{
    return create(_duration, _blinks);
}

Blink* Blink::reverse() const
{
    return clone();
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::stop()
{
    if (_target)
        _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (t == 1.0f || _blinks == 0) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink is hidden for the first half of its slice and shown for the second.
    const float slice = 1.0f / static_cast<float>(_blinks);
    _target->setVisible(std::fmod(t, slice) > slice / 2.0f);
}

} // namespace engine
