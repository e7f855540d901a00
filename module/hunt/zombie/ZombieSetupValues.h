#pragma once
// The body set-up's working values: the common set-up resets them, one type's set-up fills them, and the
// common set-up reads them back. Zombies are made one at a time on the main thread, so one copy serves.

#include "engine/base/Geometry.h"
#include "module/hunt/level/HazardKinds.h"

#include <memory>

class Humanoid;

namespace engine {
class Sprite;
}

namespace zombie_setup {

struct WorkingValues {
    float legLengthRight = 0.0f;
    float legLengthLeft = 0.0f;
    float footLengthRight = 0.0f;
    float footLengthLeft = 0.0f;
    float shoulderLengthRight = 0.0f;
    float shoulderLengthLeft = 0.0f;
    float armLengthRight = 0.0f;
    float armLengthLeft = 0.0f;
    bool invertLegRight = false;
    bool invertLegLeft = false;
    bool invertArmRight = false;
    bool invertArmLeft = false;
    bool legsOnTopOfFeet = false;
    bool legsBehindTorso = false;
    bool headBehindTorso = false;
    bool shouldersOnTopOfArms = false;
    bool addAccessoryTopOfTorso = false;
    float movementSpeedRatio = 1.0f;
    float movementSpeedRunningRatio = 1.0f;
    engine::Vec2 armorOffet;
    float armorScale = 1.0f;
    std::shared_ptr<engine::Sprite> torsoDecoration;
    std::shared_ptr<engine::Sprite> topTorsoDecoration;
    engine::Vec2 plutoniumScale{0.7f, 1.0f};
};

/// The values of the zombie being set up.
WorkingValues& values();
/// Back to the reset values (the shared sprites released).
void reset();

/// The far leg, foot, arm and shoulder tinted grey (190), so the far side reads as behind.
void tintFarSide(Humanoid& body);

/// One `lrand48` draw scaled to [0, 1) by 2^-31: every random choice of the zombie code.
float uniform();

constexpr float kPi = 3.14159265f;
/// The hazard kind of the shark, the one mount a zombie steers itself.
constexpr int kSharkKind = HazardKindShark;

} // namespace zombie_setup
