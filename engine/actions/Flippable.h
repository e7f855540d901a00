#pragma once
// What the flip actions need of a node: sprites and other drawables that can mirror their picture.

namespace engine {

/// Implemented by nodes that can mirror their picture without changing their scale (sprites).
/// The flip actions call it on their target; a target without it is left unchanged with a log line.
class Flippable {
public:
    virtual ~Flippable() = default;

    /// Mirrors the picture left to right when flipped.
    virtual void setFlippedX(bool flipped) = 0;
    /// Mirrors the picture top to bottom when flipped.
    virtual void setFlippedY(bool flipped) = 0;
    virtual bool isFlippedX() const = 0;
    virtual bool isFlippedY() const = 0;
};

} // namespace engine
