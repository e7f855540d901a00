#pragma once
// The body set-up's working values: the common set-up resets them, one type's set-up fills them, and the
// common set-up reads them back. Zombies are made one at a time on the main thread, so one copy serves.

#include "engine/base/Geometry.h"
#include "module/hunt/level/HazardKinds.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Humanoid;
class Zombie;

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

/// Both feet follow the path of straight steps through the points at the times.
void setFootPath(Humanoid& body, const std::vector<engine::Vec2>& points, const std::vector<float>& times);

/// Flags a type's row raises; the row sets every flag it names and clears the others of the first group.
enum TypeFlags : unsigned {
    kStealsBait = 1u << 0,
    kHarpoonCannotNail = 1u << 1,
    kLegsOnTopOfFeet = 1u << 2,
    kCanFly = 1u << 3,
    kHidesDeep = 1u << 4,
    kLowerBodyArmored = 1u << 5,
    kShouldersOnTopOfArms = 1u << 6,
    kJumpsFromRoofs = 1u << 7,
    kWingsBreakable = 1u << 8,
    kMayUseBalloon = 1u << 9,
    kHeadBehindTorso = 1u << 10,
    kRoofJumper = 1u << 11,
    kCanGlide = 1u << 12,
    kLegsBehindTorso = 1u << 13,
    // Only raised, never cleared, by a row.
    kThrows = 1u << 14,
    kCrosshairHint = 1u << 15,
    kPlutonium = 1u << 16,
    kMysterious = 1u << 17,
    kNoRagdoll = 1u << 18,
    kHasArmor = 1u << 19,
    kShieldArmor = 1u << 20,
    kAccessoryOnTop = 1u << 21,
    // Which limb pictures differ from the prefix's plain set.
    kFarShoulderLeft = 1u << 22, // far shoulder "shoulder_left.png"
    kFarArmFist = 1u << 23,      // far arm "arm_fist.png"
    kTailForLegs = 1u << 24,     // near leg "tail_1.png", near foot "tail_4.png", far leg and foot empty
    kPlainArm = 1u << 25,        // both arms "arm.png"
};

/// One body type: its values (lengths, armour, tranquilliser ratio, walk scale, flags) and its placement.
struct BodyRow {
    const char* prefix;
    float leg, foot, shoulder, arm;
    engine::Vec2 armorOffset;
    float armorScale;
    /// 6 copies the default ratio, 1 keeps the common default, anything else is written as it stands.
    float tranquilizer;
    float walkScale;
    unsigned flags;
    engine::Vec2 torsoAnchor;
    engine::Vec2 legNear, legFar, legAnchor, footAnchor;
    engine::Vec2 shoulderNear, shoulderFar, shoulderAnchor, armAnchor;
    /// Both speed ratios.
    float speed = 1.0f;
    /// The head sits at its attachment point times this.
    float headFactor = 1.0f;
    /// 0 leaves the start hit points at 1.
    int hitPoints = 0;
    /// The step height ratio when it differs from the walk scale (0: the same).
    float stepHeight = 0.0f;
};

/// The row's values and flags.
void applyRowValues(Zombie& zombie, const BodyRow& row);
/// The nine limb sprites of the row's pictures.
void makeLimbSprites(Zombie& zombie, const BodyRow& row);
/// Head, anchors and positions of the row (the far sides copy the near anchors); no tint.
void placeRow(Zombie& zombie, const BodyRow& row);
/// The hand weapon: the near arm becomes the fist (empty name: it keeps its picture), the weapon goes into it
/// behind, at the arm's centre plus the arm length and the offsets.
void addHandWeapon(Zombie& zombie, const std::string& normalArm, const std::string& fist, const std::string& weapon,
                   float dx, float dy);
/// Flapping wings from the three pictures, open ones hidden; the left wing's beat calls `wingFlapped`.
void makeWings(Zombie& zombie, const std::string& right, const std::string& left, const std::string& closed,
               const engine::Vec2& rightPosition, const engine::Vec2& leftPosition);
/// A three-piece tail from the prefix's "tail_2.png" to "tail_4.png" with its anchors; the far leg, the far foot
/// and the near foot are hidden, so the near leg and the tail draw it.
void makeTail(Zombie& zombie, const std::string& prefix, const engine::Vec2& anchor2, const engine::Vec2& anchor3,
              const engine::Vec2& anchor4);
/// The hidden air bubble on the torso that bubble throwers grow.
void addAirBubble(Zombie& zombie);
/// A picture on the torso that no member keeps.
void addToTorso(Zombie& zombie, const std::string& picture, const engine::Vec2& position);
/// The retained sprite of the frame, or an empty one.
std::shared_ptr<engine::Sprite> picture(const std::string& name);

/// Set once the generator has been reseeded for boss 13's throws or boss 18's skill, once per run for both.
extern bool generatorSeeded;

/// One `lrand48` draw scaled to [0, 1) by 2^-31: every random choice of the zombie code.
float uniform();

/// A roof runner below this draw gets the `roofJumper` mark.
constexpr float kRoofJumperChance = 0.3f;
/// The roof runner's mark draw: one `uniform` draw, read as the value a test set when it set one (the draw is
/// still taken, so the draws after it stay where they were).
float roofJumperDraw();
/// Tests: the value the next mark draws read; empty for the real draws again.
void setRoofJumperDrawForTests(std::optional<float> value);

constexpr float kPi = 3.14159265f;
/// The hazard kind of the shark, the one mount a zombie steers itself.
constexpr int kSharkKind = HazardKindShark;

} // namespace zombie_setup
