#pragma once
// Colours, label fitting, sprite frames and rotations shared across the game's screens.

#include <cstdint>
#include <string>

#include "engine/base/Color.h"

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

/// Static UI helpers; they hold no state.
class VorbelUtil {
public:
    VorbelUtil() = delete;

    /// The tint that turns artwork of the base colour into the wanted colour: wanted / base x 255 per channel,
    /// truncated to a byte (a channel of base 0 gives 255).
    static engine::Color3B colorForTintingColor(const engine::Color3B& base, const engine::Color3B& wanted);
    /// The same colour.
    static engine::Color3B colorFromccc3(const engine::Color3B& color) { return color; }
    /// The grey (v, v, v).
    static engine::Color3B colorWithByte(uint8_t value) { return {value, value, value}; }

    /// Sets the label's scale to the start scale (at least 0.05), then lowers it by 0.02 while its width
    /// exceeds the maximum (at least 1); returns the final scale.
    static float scaleLabel(engine::Label* label, float maxWidth, float startScale);
    /// The same for two labels side by side, whose widths are added; returns label A's final scale.
    static float scaleLabels(engine::Label* labelA, engine::Label* labelB, float maxWidth, float startScale);

    /// Shows the named frame of the sprite-frame cache; nothing when the cache has no such frame.
    static void changeFrameForSprite(engine::Sprite* sprite, const std::string& frameName);

    /// A direction in the node's space (clockwise degrees) expressed in world space.
    static float convertRotationToWorldSpace(float angle, const engine::Node* node);
    /// A direction in world space (clockwise degrees) expressed in the node's space.
    static float convertRotationToNodeSpace(float angle, const engine::Node* node);
};
