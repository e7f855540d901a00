// The christmas boss's frame: the boss frame with phase 2 alone striking in melee and losing its jetpack when it
// breaks free, and phase 2's two antennas that spring behind it as it moves.
#include "module/hunt/zombie/Zombie.h"

#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/zombie/ZombieSetupValues.h"

#include <cmath>

namespace {

using engine::Vec2;

} // namespace

// Runs the shared boss frame with its flag set, and swings two antennas on damped springs.
// springAntennas carries each ball's velocity over from frame to frame; it moves the balls first,
// because the lines are then turned and stretched to reach them.
void Zombie::bossTickChritsmas(float dt) { runBossFrame(dt, true); }

void Zombie::springAntennas()
{
    if (!antennaBall1 || !antennaBall2 || !antennaLine1 || !antennaLine2 || !mainBody)
        return;
    const float r = frameRatio();
    const bool under = levelHasWater && isInWater;
    const float front = under ? 0.2f : 0.5f;
    const float back = under ? 0.18f : 0.45f;
    // At a frame ratio of 1 a ball gains 15 percent of its gap to the target as velocity and keeps
    // 88 percent of the old one; under water it is 22.5 and 70.4.
    const float k = std::pow(under ? 0.225f : 0.15f, 1.0f / r);
    const float d = std::pow(under ? 0.704f : 0.88f, 1.0f / r);
    const float phase = legPoints[0] ? legPoints[0]->phase : 0.0f;
    const float w = std::sin(4.0f * zombie_setup::kPi * phase);
    const float s = facingRight ? -1.0f : 1.0f;
    const b2Vec2 v = mainBody->GetLinearVelocity();
    auto spring = [&](float sway, const Vec2& base, Vec2& velocity, const std::shared_ptr<engine::Sprite>& ball) {
        const Vec2 target{base.x + sway * s * v.x, base.y - sway * (0.6f * v.y + std::fabs(v.x) * (1.5f - 0.5f * w))};
        velocity = (target - ball->getPosition()) * k + velocity * d;
        ball->setPosition(ball->getPosition() + velocity);
    };
    spring(front, antennaBase1, antennaVelocity1, antennaBall2);
    spring(back, antennaBase2, antennaVelocity2, antennaBall1);
    auto point = [](const std::shared_ptr<engine::Sprite>& line, const std::shared_ptr<engine::Sprite>& ball) {
        const Vec2 a = line->getPosition();
        const Vec2 b = ball->getPosition();
        line->setRotation(std::atan2(a.y - b.y, a.x - b.x) * -57.2958f - 90.0f);
        // A gap of 22 gives a scale of 2.
        line->setScaleY(a.distance(b) / 11.0f);
    };
    point(antennaLine2, antennaBall2);
    point(antennaLine1, antennaBall1);
}
