// The costume's loose pieces, antennas and hangers: one damped spring for the worn accessory's pieces and a
// point spring per antenna ball and hanger, each stalk turned toward its ball.
#include "module/hunt/actors/Player.h"

#include "module/hunt/scene/AnimationPoint.h"

#include <cmath>

namespace {

// Makes loose costume pieces lag behind the body's motion. Each call of updateAccessorySwing
// derives targets from the body's velocity and the leg phase, moves springs one step toward them,
// and then turns, skews or stretches the sprites. Most accessories read one shared spring,
// accessorySwingOffset, while balls and hangers each have a velocity of their own and use their
// sprite's position as the spring's state. A stalk is set after its ball has moved, or it would
// point at the previous step's place.
constexpr float kDegreesPerRadian = 57.29578f;

struct SpringBases {
    float stiffness;
    float damping;
};

/// One step of a damped spring toward the target; the per-frame factors become f^(1/r).
void springStep(engine::Vec2& point, engine::Vec2& velocity, const engine::Vec2& target, SpringBases bases, float r)
{
    // At r = 1 the factors apply as given. With 0.15 and 0.88, a point at rest 10 away moves 1.5,
    // then 8.5 * 0.15 + 1.5 * 0.88 = 2.6, so it gathers speed and swings past the target before it
    // settles.
    const float k = std::pow(bases.stiffness, 1.0f / r);
    const float q = std::pow(bases.damping, 1.0f / r);
    velocity = (target - point) * k + velocity * q;
    // The new velocity moves the point, so the order of these two lines is part of the spring's
    // behaviour.
    point = point + velocity;
}

void turnPiece(const std::shared_ptr<engine::Sprite>& piece, float degrees)
{
    if (piece)
        piece->setRotation(degrees);
}

/// Turns the stalk toward its ball and stretches it to reach it.
void pointStalk(const std::shared_ptr<engine::Sprite>& stalk, const engine::Vec2& ball, float lengthScale)
{
    if (!stalk)
        return;
    // A ball straight above the stalk at distance 11 gives d = (0, -11), an angle of -90 and so a
    // rotation of 0. With a lengthScale of 1/11 the stretch is then exactly 1.
    const engine::Vec2 d = stalk->getPosition() - ball;
    stalk->setRotation(-std::atan2(d.y, d.x) * kDegreesPerRadian - 90.0f);
    stalk->setScaleY(d.length() * lengthScale);
}

} // namespace

void Player::updateAccessorySwing()
{
    if (!mainBody)
        return;
    const float r = frameRatio();
    const b2Vec2 v = mainBody->GetLinearVelocity();
    // Mirrors the horizontal speed into the direction the player faces: running forward makes s *
    // v.x negative either way, so pieces trail behind.
    const float s = facingRight ? -1.0f : 1.0f;
    const float phase = legPoints[0] ? legPoints[0]->phase : 0.0f;
    // The factor is 4 pi, which gives two full waves for each whole unit of leg phase.
    const float w = std::sin(12.566371f * phase);
    // The bob swings between one and two times the horizontal speed and is zero when standing. At
    // a speed of 4 it runs from 4 to 8.
    const float bob = 1.5f * std::fabs(v.x) - 0.5f * std::fabs(v.x) * w;
    const bool wet = levelHasWater && isInWater;
    const SpringBases shared{0.15f, 0.88f};
    // In water the pull is stronger but much less speed is kept, so the points settle sooner; the
    // smaller gains below also shorten their way.
    const SpringBases points = wet ? SpringBases{0.225f, 0.704f} : shared;

    auto ball = [&](const std::shared_ptr<engine::Sprite>& node, const engine::Vec2& rest, engine::Vec2& velocity,
                    float gain) {
        if (!node)
            return;
        // The target is the rest place shifted against the motion. Running forward at 4 with a bob
        // of 6 and a gain of 0.5 moves it by (-2, -3); falling, with v.y negative, pushes it up.
        const engine::Vec2 target{rest.x + gain * s * v.x, rest.y - gain * (0.6f * v.y + bob)};
        engine::Vec2 position = node->getPosition();
        springStep(position, velocity, target, points, r);
        node->setPosition(position);
    };

    // This costume swings just its robot antenna. The return skips worn accessories and the
    // ordinary antennas.
    if (actorTemplate == ActorTemplatePlayerChristmas) {
        if (!robotAntennaBall)
            return;
        const float m = wet ? 0.4f : 1.0f;
        engine::Vec2 d{m * s * v.x, -m * (v.y + 0.5f * std::fabs(v.x))};
        // The shift is cut to 5.5 with its direction kept, so (0, -11) becomes (0, -5.5). This
        // limits the target, not the ball, which can still overshoot.
        if (d.length() > 5.5f)
            d = d * (5.5f / d.length());
        engine::Vec2 position = robotAntennaBall->getPosition();
        springStep(position, robotAntennaVelocity, robotAntennaRest + d, points, r);
        robotAntennaBall->setPosition(position);
        pointStalk(robotAntennaStalk, position, 0.125f);
        return;
    }

    const int worn = static_cast<int>(wornAccessory);
    if (worn != 0) {
        // One spring serves all pieces of the accessory, and each case scales its offsets a and b
        // in its own way. It keeps the dry factors in water too.
        springStep(accessorySwingOffset, accessorySwingVelocity,
                   engine::Vec2{-0.5f * (s * v.x + bob), -0.5f * (v.y + bob)}, shared, r);
        const float a = accessorySwingOffset.x;
        const float b = accessorySwingOffset.y;
        // Fades the extra sway in above a speed of 0.5 and out below it, held between 0 and 1. A
        // step of 0.03 needs about 34 calls to reach full sway, and a fall of 0.05 about 20 to
        // lose it.
        auto ramp = [&](float step, float fall) {
            if (std::fabs(v.x) > 0.5f)
                accessorySwingRamp = std::min(accessorySwingRamp + step, 1.0f);
            else
                accessorySwingRamp = std::max(accessorySwingRamp - fall, 0.0f);
        };
        // A part may be missing. turnPiece skips an empty pointer, and cases that skew, stretch or
        // move a piece test for it themselves.
        auto part = [this](const char* frame) { return accessoryPart(frame); };
        switch (worn) {
        case 1:
            turnPiece(part("accessories_hunter_hat_2.png"), -5.0f * a - 1.5f * v.y);
            turnPiece(part("accessories_hunter_hat_3.png"), 0.7f * v.y - a);
            break;
        case 3:
            if (auto scarf = part("accessories_scarf_2.png")) {
                scarf->setScaleY(1.0f + 0.01f * b);
                scarf->setRotation(-5.0f * a - 1.5f * v.y);
            }
            break;
        case 5:
            turnPiece(part("accessories_cook_2.png"), 2.0f * b);
            turnPiece(part("accessories_cook_3.png"), -2.0f * b);
            break;
        case 6:
            turnPiece(part("accessories_chicken_3.png"), -2.0f * b);
            if (auto comb = part("accessories_chicken_2.png"))
                comb->setScaleY(0.9f + 0.02f * b);
            break;
        case 7:
            turnPiece(part("accessories_spider_3.png"), 0.7f * v.y - a);
            turnPiece(part("accessories_spider_4.png"), -3.0f * a - v.y);
            turnPiece(part("accessories_spider_5.png"), -3.5f * a - 1.1f * v.y);
            turnPiece(part("accessories_spider_6.png"), -4.0f * a - 1.2f * v.y);
            break;
        case 8:
            turnPiece(part("accessories_goblin_2.png"), 2.0f * b);
            turnPiece(part("accessories_goblin_3.png"), -2.0f * b);
            break;
        case 10:
            turnPiece(part("accessories_wolf_1.png"), a);
            if (auto tail = part("accessories_wolf_2.png"))
                tail->setSkewX(-3.0f * a);
            break;
        case 11:
            turnPiece(part("accessories_devil_3.png"), 1.4f * b);
            break;
        case 13:
            if (auto goat = part("accessories_goat_2.png")) {
                // The skew is held to 20 degrees either way: an a of 4 would give -28 and becomes
                // -20.
                goat->setSkewX(std::clamp(-7.0f * a, -20.0f, 20.0f));
                goat->setScaleY(1.0f - 0.07f * b);
                // Turning against the upper body cancels its lean, so the piece stays upright
                // relative to the player.
                goat->setRotation(upperBodyNode ? -upperBodyNode->getRotation() : 0.0f);
            }
            break;
        case 14:
            turnPiece(part("accessories_dragon_3.png"), 2.0f * b);
            turnPiece(part("accessories_dragon_4.png"), 2.5f * b);
            break;
        case 15:
            turnPiece(part("accessories_fast_food_3.png"), -2.0f * a + 0.7f * v.y);
            turnPiece(part("accessories_fast_food_6.png"), -1.5f * a - 0.4f * v.y);
            turnPiece(part("accessories_fast_food_4.png"), -3.0f * a - v.y);
            turnPiece(part("accessories_fast_food_5.png"), 1.5f * b);
            break;
        case 16: {
            ramp(0.03f * r, 0.05f * r);
            // At full ramp this adds 5 degrees per unit of accessorySwingSpeed, which a tween
            // drives; at rest just the spring's a is left.
            const float turn = a - 5.0f * accessorySwingRamp * accessorySwingSpeed;
            turnPiece(part("accessories_stalker_1.png"), turn);
            turnPiece(part("accessories_stalker_2.png"), turn);
            break;
        }
        case 19: {
            ramp(0.025f * r, 0.05f * r);
            turnPiece(part("accessories_sausage_1.png"), -b);
            auto second = part("accessories_sausage_2.png");
            if (second) {
                second->setRotation(2.0f * a - 20.0f * accessorySwingRamp * accessorySwingSpeed);
                // The place is worked out from sausageRest each time, so shifts do not add up. At
                // full ramp a swing value of 1 moves it 10 to the right, and -1 moves it 2 to the
                // left.
                second->setPosition(sausageRest +
                                    engine::Vec2{6.0f * accessorySwingRamp * accessorySwingSpeed + 4.0f * accessorySwingRamp,
                                                 0.0f});
            }
            if (auto string = part("accessories_sausage_3.png"); string && second) {
                // The string is stretched between its own fixed place and the second sausage, so
                // the sausage has to be moved first. At a distance of 20 the string has its
                // natural length.
                const engine::Vec2 d = string->getPosition() - second->getPosition();
                string->setRotation(90.0f - std::atan2(d.y, d.x) * kDegreesPerRadian);
                string->setScaleY(d.length() / 20.0f);
            }
            break;
        }
        case 23:
            // Per frame at either frame rate, as the lantern always swung.
            ramp(0.03f, 0.05f);
            turnPiece(part("accessories_lantern.png"), a - 5.0f * accessorySwingRamp * accessorySwingSpeed);
            break;
        case 27:
            turnPiece(part("accessories_seamonster_3.png"), -2.0f * b);
            break;
        case 32:
            turnPiece(part("accessories_reindeer_3.png"), 1.4f * b);
            break;
        case 38: {
            // The hangers ignore a and b and run on their own springs, with different gains so
            // that the two do not move alike.
            auto second = part("hanger_2");
            auto first = part("hanger_1");
            ball(second, hangerRests[1], hangerVelocities[1], wet ? 0.28f : 0.7f);
            if (second)
                pointStalk(part("accessories_midautumn_hat_3.png"), second->getPosition(), 1.0f / 11.0f);
            ball(first, hangerRests[0], hangerVelocities[0], wet ? 0.18f : 0.45f);
            if (first)
                pointStalk(part("accessories_midautumn_hat_2.png"), first->getPosition(), 1.0f / 11.0f);
            break;
        }
        case 42:
            turnPiece(part("accessories_mouse_3.png"), 1.4f * b);
            break;
        default:
            break;
        }
    }

    // The right ball stands for the pair: while it is missing or hidden, neither antenna is moved.
    if (actorTemplate != ActorTemplatePlayer || !rightAntennaBall || !rightAntennaBall->isVisible())
        return;
    ball(rightAntennaBall, rightAntennaRest, rightAntennaVelocity, wet ? 0.2f : 0.5f);
    ball(leftAntennaBall, leftAntennaRest, leftAntennaVelocity, wet ? 0.18f : 0.45f);
    // With accessory 35 the balls still swing, but the stalks are left as they are.
    if (worn == 35)
        return;
    pointStalk(rightAntennaStalk, rightAntennaBall->getPosition(), 1.0f / 11.0f);
    if (leftAntennaBall)
        pointStalk(leftAntennaStalk, leftAntennaBall->getPosition(), 1.0f / 11.0f);
}
