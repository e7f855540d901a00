#pragma once
// Actions that change how their target looks: fade, tint and blink.

#include "engine/actions/ActionIntervalBase.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

/// Fades the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    bool initWithOpacity(float duration, uint8_t opacity);

    uint8_t _opacity = 255;
    float _start = 255.0f;
};

/// Fades the target to fully opaque.
class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    /// A fade out of the same duration.
    ActionInterval* reverse() const override;

private:
    FadeIn() = default;
};

/// Fades the target to fully clear.
class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    /// A fade in of the same duration.
    ActionInterval* reverse() const override;

private:
    FadeOut() = default;
};

/// Tints the target's colour to a value.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;

    Color3B _color;
    /// Start and end channels as floats; TintBy's end may fall outside 0..255 and is clamped when set.
    float _start[3] = {};
    float _end[3] = {};
};

/// Adds signed amounts to the target's colour channels; each channel stays within 0..255.
class TintBy final : public TintTo {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    TintBy() = default;

    int16_t _delta[3] = {};
};

/// Toggles the target's visibility `blinks` times; at the end (or when stopped) it is as visible as it
/// was at the start.
class Blink final : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink() = default;

    int _blinks = 0;
    bool _originalVisible = true;
};

} // namespace engine
