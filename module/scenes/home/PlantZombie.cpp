// The worker figure's body rig: ten part sprites per zombie kind, a few extra pieces and the shadow.

#include "module/scenes/home/PlantZombie.h"

#include <optional>
#include <string>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

namespace {

/// Where one part sits: in the figure, or in its upper arm's or leg's space for forearms and feet.
struct PartPlace {
    // For slots 3, 5, 7 and 9 this is measured in the space of the parent part, so the limb
    // follows when its upper arm or leg turns.
    engine::Vec2 position;
    engine::Vec2 anchor;
    int z;
    // Degrees, set once when the rig is built. The pose that `init` starts right afterwards blends
    // the part away from it within 0.1 s, so it is only a starting angle.
    float angle;
};

/// Kind 1's rig; the other kinds use its numbers with the differences `rigOf` applies.
constexpr PartPlace kBasePlaces[PlantZombie::kPartCount] = {
    {{0, 64}, {0.24f, 0.3f}, 3, 2.32f},  {{0, 52}, {0.5f, 0.5f}, 1, 0.0f},    {{5, 63}, {0.1f, 0.5f}, 0, 4.25f},
    {{29, 9}, {0.02f, 0.67f}, 0, 0.0f},  {{-1, 63}, {0.1f, 0.5f}, 4, 16.96f}, {{29, 9}, {0.02f, 0.67f}, 0, 0.0f},
    {{-2, 25}, {0.2f, 0.5f}, 2, 90.0f},  {{14, 8}, {0.11f, 0.32f}, 0, 0.0f},  {{4, 30}, {0.2f, 0.5f}, 0, 90.0f},
    {{14, 8}, {0.11f, 0.32f}, 0, 0.0f},
};

/// The slot each part hangs from; -1 for the figure itself.
constexpr int kParentSlot[PlantZombie::kPartCount] = {-1, -1, -1, 2, -1, 4, -1, 6, -1, 8};

// Slot 0 has no ending because the head's file name is already complete. `rigOf` must test for
// slot 0 before appending, since adding a null pointer to a string is undefined. Paired limbs
// share an ending: slots 2 and 4 both use shoulder_right.png.
constexpr const char* kEndings[PlantZombie::kPartCount] = {
    nullptr, "torso.png", "shoulder_right.png", "arm_normal.png", "shoulder_right.png", "arm_normal.png",
    "leg_right.png", "foot_right.png", "leg_right.png", "foot_right.png",
};

// Head, Torso and FirstForearm stand for slots 0, 1 and 3. A Figure piece hangs on the node
// itself, so it moves with the figure but does not turn with a single part.
enum class Attach { Head, Torso, Figure, FirstForearm };

/// A piece that is not a body part.
struct Extra {
    std::string frame;
    Attach attach;
    // Orders the piece among the children of whatever it hangs on. Only for Figure pieces does it
    // compete with the z values of the upper body parts.
    int z;
    /// Unset: the centre of the piece it hangs on.
    std::optional<engine::Vec2> position;
    float angle = 0.0f;
    engine::Vec2 anchor{0.5f, 0.5f};
    /// The wings of kind 29 beat for ever: the seconds of their up and down turns and the two angles.
    float beatUp = 0.0f;
    float beatDown = 0.0f;
    float angleUp = 0.0f;
    float angleDown = 0.0f;
};

// One kind's figure as plain data, which `initsprite` then turns into sprites. Each rig has its
// own copy of the places, so a kind can change one number without touching the others.
struct Rig {
    std::string frames[PlantZombie::kPartCount];
    PartPlace places[PlantZombie::kPartCount];
    // False leaves the slot's entry in `parts` null, and the pose code passes over null entries.
    bool present[PlantZombie::kPartCount];
    /// Kinds 17 and 19 hold their wings or jetpack in the torso slot and the torso as its child.
    std::string torsoChild;
    int torsoChildZ = 0;
    std::vector<Extra> extras;
};

// Fills in the shared places and endings for every known kind, then lets the switch replace what
// differs; a kind without a case keeps the base rig under its own file names. Kinds outside 1 to
// 29 and 36 to 41, such as 30, give an empty result.
std::optional<Rig> rigOf(int32_t kind)
{
    const bool regular = kind >= 1 && kind <= 25;
    const bool special = kind >= 26 && kind <= 29;
    const bool premium = kind >= 36 && kind <= 41;
    if (!regular && !special && !premium)
        return std::nullopt;

    std::string head;
    std::string prefix;
    if (regular) {
        head = "zombie_" + std::to_string(kind) + "_head_a1.png";
        // Kinds 1 to 3 have an extra "2_" in their body names but not in the head's: kind 2 gives
        // zombie_2_head_a1.png and zombie_2_2_torso.png, while kind 12 gives zombie_12_torso.png.
        prefix = kind <= 3 ? "zombie_" + std::to_string(kind) + "_2_" : "zombie_" + std::to_string(kind) + "_";
    } else if (special) {
        static const char* const kSpecialNames[] = {"101Y", "102", "103", "104"};
        // The table starts at kind 26, so kind 28 reads index 2, "103".
        const std::string name = kSpecialNames[kind - 26];
        head = "zombie_" + name + "_head_a1.png";
        prefix = "zombie_" + name + "_";
    } else {
        static const char* const kHeads[] = {"5szombie_11_head_a1.png", "5szombie_3_head_a1.png", "5szombie_20_head_a1.png",
                                             "5szombie_6_head_a1.png",  "5s5_zombie_head_a1.png", "5s_zombie_6_head_a1.png"};
        static const char* const kPrefixes[] = {"5szombie_11_", "5szombie_3_2_", "5szombie_20_", "5szombie_6_", "5s5_zombie_", "5s_zombie_6_"};
        // Both tables start at kind 36 and must stay in the same order: kind 37 reads index 1 of
        // each, so its head is 5szombie_3_head_a1.png and its torso 5szombie_3_2_torso.png.
        head = kHeads[kind - 36];
        prefix = kPrefixes[kind - 36];
    }

    Rig rig;
    for (int slot = 0; slot < PlantZombie::kPartCount; ++slot) {
        rig.frames[slot] = slot == 0 ? head : prefix + kEndings[slot];
        rig.places[slot] = kBasePlaces[slot];
        rig.present[slot] = true;
    }
    // These three helpers leave the position unset, so `initsprite` centres the piece. Pieces that
    // need an exact spot, an angle or a beat are pushed directly instead.
    const auto onHead = [&](const std::string& frame, int z) { rig.extras.push_back({frame, Attach::Head, z, std::nullopt}); };
    const auto onTorso = [&](const std::string& frame, int z) { rig.extras.push_back({frame, Attach::Torso, z, std::nullopt}); };
    const auto onFigure = [&](const std::string& frame, int z) { rig.extras.push_back({frame, Attach::Figure, z, std::nullopt}); };
    switch (kind) {
    case 3: onHead("zombie_3_headgear.png", -1); rig.places[0].z = 32; break;
    case 4: rig.frames[3] = rig.frames[5] = "zombie_4_arm_fist.png"; break;
    case 5: rig.frames[5] = "zombie_5_arm_fist.png"; break;
    case 7: onHead("zombie_7_hair.png", 2); break;
    case 8: onHead("zombie_8_hair.png", 2); rig.places[9].z = 1; break;
    case 9:
        rig.extras.push_back({"zombie_9_jetpack_back.png", Attach::Torso, 0, engine::Vec2{27, 20}});
        rig.extras.push_back({"zombie_9_jetpack_front.png", Attach::Torso, 1, engine::Vec2{27, 20}});
        break;
    case 10: rig.frames[2] = "zombie_10_shoulder_left.png"; break;
    case 11: onHead("zombie_11_hat.png", 2); break;
    case 13: onHead("zombie_13_scarf.png", 4); break;
    case 16: onHead("zombie_16_hat.png", 3); break;
    case 17:
        onHead("zombie_17_hat.png", 3);
        // Slot 1 is the part the pose turns, so the torso sprite has to be its child to sway
        // together with the wings.
        rig.frames[1] = "zombie_17_wings_left.png";
        rig.torsoChild = "zombie_17_torso.png";
        rig.torsoChildZ = -1;
        break;
    case 18: onHead("zombie_18_hat.png", 0); break;
    case 19:
        rig.frames[1] = "zombie_19_jetpack.png";
        rig.torsoChild = "zombie_19_torso.png";
        rig.torsoChildZ = 0;
        break;
    case 20: onHead("zombie_20_hat_0.png", 0); break;
    case 21:
        rig.frames[3] = rig.frames[5] = "zombie_21_arm.png";
        // The tail takes over the first leg and foot slots and is therefore swung by their key
        // frames. The second leg and foot are switched off together, as a foot cannot be built
        // without its leg.
        rig.frames[6] = "zombie_21_tail_1.png";
        rig.frames[7] = "zombie_21_tail_4.png";
        rig.places[7].z = -1;
        rig.present[8] = rig.present[9] = false;
        break;
    case 22: rig.places[4].z = 12; break;
    case 23:
        rig.frames[3] = rig.frames[5] = "zombie_23_arm.png";
        rig.places[0].z = 32;
        rig.places[4].z = 66;
        break;
    case 27: rig.frames[2] = rig.frames[4] = "zombie_102_shoulder_left.png"; break;
    case 28: onTorso("zombie_103_snow_bag.png", -1); break;
    case 29: {
        // Up and down times add up to 3.7 s for both wings (2.18 + 1.52 and 2.2 + 1.5), so the
        // beats stay together although the single strokes differ slightly. Change one wing's times
        // only with the other's.
        Extra left{"zombie_104_wings_left.png", Attach::Torso, -1, engine::Vec2{16, 44}, 0.0f, {0.87f, 0.66f}, 2.18f, 1.52f, 42.0f, -17.0f};
        Extra right{"zombie_104_wings_right.png", Attach::Torso, -1, engine::Vec2{18, 40}, 0.0f, {0.87f, 0.66f}, 2.2f, 1.5f, 40.0f, -15.0f};
        rig.extras.push_back(left);
        rig.extras.push_back(right);
        break;
    }
    case 37:
        rig.frames[3] = "5szombie_3_2_arm_fist.png";
        rig.places[3].z = 1;
        onFigure("5szombie_3_clothes.png", 4);
        rig.extras.push_back({"qianzi.png", Attach::FirstForearm, 0, engine::Vec2{31, 41}, 32.19f});
        break;
    case 38: onFigure("5szombie_20_clothes.png", 3); break;
    case 39:
        // At 7 the clothes rank above the head (3) and torso (1). The next two lines put slot 2
        // above the clothes at 14 and slot 4 below the torso at 0.
        onFigure("5szombie_6_clothes.png", 7);
        rig.places[2].z = 14;
        rig.places[4].z = 0;
        break;
    case 40: onHead("5s5_zombie_hat.png", 2); break;
    case 41: onHead("5s_zombie_6_hat.png", 2); break;
    default: break;
    }
    return rig;
}

/// The wing beat: a turn and a squash, each there and back, with sine ease in and out.
void startWingBeat(engine::Sprite* wing, const Extra& extra)
{
    using namespace engine;
    // The turn and the squash run as two separate endless actions. They keep step because both use
    // the same two durations and the same easing.
    wing->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(RotateTo::create(extra.beatUp, extra.angleUp)),
                                                           EaseSineInOut::create(RotateTo::create(extra.beatDown, extra.angleDown)))));
    wing->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(ScaleTo::create(extra.beatUp, 1.0f, 1.0f)),
                                                           EaseSineInOut::create(ScaleTo::create(extra.beatDown, 1.0f, 0.8f)))));
}

} // namespace

std::shared_ptr<PlantZombie> PlantZombie::createZombieID(int32_t kind)
{
    return qv_engine_allocator<PlantZombie>::allocWith([kind](PlantZombie& figure) {
        // The kind must be stored before `init` runs, because `init` builds the sprites from it.
        figure.zombieId = kind;
        return figure.init();
    });
}

PlantZombie::~PlantZombie()
{
    // Goes from the highest slot down so that forearms and feet are released before the upper
    // limbs they hang from; each child's slot number is higher than its parent's.
    for (int slot = kPartCount - 1; slot >= 0; --slot)
        parts[static_cast<std::size_t>(slot)].reset();
}

bool PlantZombie::init()
{
    if (!engine::Node::init())
        return false;
    // The parts must exist before a pose starts, since `runActionType` only turns sprites already
    // held in `parts`. A kind without a rig still gets its shadow and its pose actions, because
    // `initsprite` returning early does not fail `init`.
    initsprite();
    initActionConfig();
    runActionType(randomPose());
    if (auto shadow = QVUtils::createSprite("powerplant_base_shadow.png", {0.0f, -2.0f}, 0.3f)) {
        addChild(shadow, -1);
        extras.push_back(shadow);
    }
    return true;
}

void PlantZombie::initsprite()
{
    const std::optional<Rig> rig = rigOf(zombieId);
    if (!rig)
        return;
    const auto addExtra = [this](const Extra& extra, engine::Node* parent) {
        if (!parent)
            return;
        // With no position given, a piece on an 80 by 60 parent lands at (40, 30).
        const engine::Size size = parent->getContentSize();
        const engine::Vec2 position = extra.position.value_or(engine::Vec2{size.width / 2, size.height / 2});
        auto piece = QVUtils::createSprite(extra.frame, position, 1.0f, extra.anchor);
        if (!piece)
            return;
        parent->addChild(piece.get(), extra.z);
        piece->setRotation(extra.angle);
        // A positive up time is what marks a piece as beating; the others leave it at 0.
        if (extra.beatUp > 0.0f)
            startWingBeat(piece.get(), extra);
        extras.push_back(piece);
    };
    const auto extrasOn = [&](Attach attach, engine::Node* parent) {
        for (const Extra& extra : rig->extras) {
            if (extra.attach == attach)
                addExtra(extra, parent);
        }
    };
    // Slots must be built in rising order, because a limb looks up its parent in `parts` and slot
    // 2 has to be there before slot 3.
    for (int slot = 0; slot < kPartCount; ++slot) {
        if (!rig->present[slot])
            continue;
        const PartPlace& place = rig->places[slot];
        auto part = QVUtils::createSprite(rig->frames[slot], place.position);
        if (!part)
            continue;
        const int parentSlot = kParentSlot[slot];
        // When the upper limb could not be created its entry is null, and the lower limb is left
        // out as well.
        engine::Node* parent = parentSlot < 0 ? static_cast<engine::Node*>(this) : parts[static_cast<std::size_t>(parentSlot)].get();
        if (!parent)
            continue;
        parent->addChild(part.get(), place.z);
        part->setAnchorPoint(place.anchor);
        part->setRotation(place.angle);
        parts[static_cast<std::size_t>(slot)] = part;
        if (slot == 0)
            extrasOn(Attach::Head, part.get());
        if (slot == 1) {
            // The slot 1 sprite is wings or a jetpack in this case, and the torso is centred on
            // it.
            if (!rig->torsoChild.empty()) {
                const engine::Size size = part->getContentSize();
                if (auto torso = QVUtils::createSprite(rig->torsoChild, {size.width / 2, size.height / 2})) {
                    part->addChild(torso.get(), rig->torsoChildZ);
                    extras.push_back(torso);
                }
            }
            // Torso and Figure pieces are both added in this branch, so a figure whose slot 1
            // sprite is missing gets neither.
            extrasOn(Attach::Torso, part.get());
            extrasOn(Attach::Figure, this);
        }
        if (slot == 3)
            extrasOn(Attach::FirstForearm, part.get());
    }
}
