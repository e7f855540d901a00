#pragma once
// The attributes of every button look, one row per `ButtonGraphicTypes` value, read by the look builder.

#include "engine/base/Color.h"

#include <cstdint>

/// A button look number, 0 to 235; any other value builds the default look.
using ButtonGraphicTypes = int;

enum class LookBackground : uint8_t { NinePiece, Circular, CircularBig, Plate, Empty };
enum class LookBorder : uint8_t { Normal, Small };
enum class CaptionSource : uint8_t { None, Key, Literal };
enum class CaptionForm : uint8_t { SingleLine, Wrap, Style11 };

struct LookBackgroundSpec {
    LookBackground kind = LookBackground::NinePiece;
    /// Nine-piece: 0 to 1; circular: a byte value 0 to 255.
    float opacity = 0.2f;
    engine::Color3B color{0, 0, 0};
    LookBorder border = LookBorder::Normal;
    /// The stored shine opacity; whether a shine is drawn is `shine`.
    float shineOpacity = 0.25f;
    bool shine = true;
    float circleScale = 1.0f;

    constexpr LookBackgroundSpec noShine() const { LookBackgroundSpec s = *this; s.shine = false; return s; }
    constexpr LookBackgroundSpec withShine(float o) const { LookBackgroundSpec s = *this; s.shineOpacity = o; return s; }
    constexpr LookBackgroundSpec scaled(float k) const { LookBackgroundSpec s = *this; s.circleScale = k; return s; }
};

struct LookIconSpec {
    const char* frame = nullptr;
    float x = 0.0f, y = 0.0f;
    float scale = 1.0f;
    float anchorX = 0.5f, anchorY = 0.5f;
    uint8_t opacity = 255;
    /// The frame comes from the games-service component's current trophy.
    bool trophy = false;

    constexpr LookIconSpec scaledBy(float k) const { LookIconSpec s = *this; s.scale = k; return s; }
    constexpr LookIconSpec anchor(float ax, float ay) const { LookIconSpec s = *this; s.anchorX = ax; s.anchorY = ay; return s; }
    constexpr LookIconSpec withOpacity(uint8_t o) const { LookIconSpec s = *this; s.opacity = o; return s; }
    constexpr bool present() const { return frame != nullptr; }
};

struct LookCaptionSpec {
    CaptionSource source = CaptionSource::None;
    const char* text = "";
    float sizeScale = 1.0f;
    float x = 0.0f, y = 0.0f;
    /// 0: the look width - 12.
    float maxWidth = 0.0f;
    bool leftAligned = false;
    engine::Color3B color{255, 255, 255};
    CaptionForm form = CaptionForm::SingleLine;

    constexpr LookCaptionSpec width(float w) const { LookCaptionSpec s = *this; s.maxWidth = w; return s; }
    constexpr LookCaptionSpec left() const { LookCaptionSpec s = *this; s.leftAligned = true; return s; }
    constexpr LookCaptionSpec colour(engine::Color3B c) const { LookCaptionSpec s = *this; s.color = c; return s; }
    constexpr LookCaptionSpec style11() const { LookCaptionSpec s = *this; s.form = CaptionForm::Style11; return s; }
    constexpr LookCaptionSpec wrap() const { LookCaptionSpec s = *this; s.form = CaptionForm::Wrap; return s; }
    constexpr bool present() const { return source != CaptionSource::None; }
};

/// One look of the catalogue.
struct ButtonLookSpec {
    ButtonGraphicTypes value = 92;
    float width = 88.0f, height = 88.0f;
    LookBackgroundSpec background;
    LookIconSpec icon;
    LookIconSpec secondIcon;
    LookCaptionSpec caption;
};

/// The catalogue's looks 0 to 235.
constexpr int kButtonLookCount = 236;
/// The look every value without an entry of its own builds.
constexpr ButtonGraphicTypes kDefaultButtonLook = 92;

/// The row of the look; a value outside 0-235 gives the default row and a log line.
const ButtonLookSpec& buttonLookWithType(ButtonGraphicTypes look);
