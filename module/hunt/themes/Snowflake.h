#pragma once
// A falling snowflake of the snow levels: it drifts down at a slant, can be blown by a gust, and is finished
// once it has landed on the ground line or faded out. It stands in for the front holder's physics particle
// until that offers snowflakes.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

class Snowflake : public QVBase<engine::Sprite> {
public:
    /// A flake at the position falling at a slant of up to 0.4 radians from straight down.
    static std::shared_ptr<Snowflake> createWithPosition(const engine::Vec2& position);
    bool initWithPosition(const engine::Vec2& position);
    void update(float dt) override;
    /// Starts a push of the strength toward the side unless one is under way.
    void addWindWithRatio(float strength, bool towardRight);

    /// Points per frame.
    engine::Vec2 velocity;
    /// Frames the current push has left, and its speed per frame.
    float windFrames = 0.0f;
    float windSpeed = 0.0f;
    int pushesTaken = 0;
    /// Frames left to lie on the ground before it fades.
    float restFrames = 0.0f;
    bool finished = false;
    bool removalRequested = false;

protected:
    Snowflake() = default;
};
