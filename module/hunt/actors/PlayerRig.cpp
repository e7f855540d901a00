// The player's sprite rig (robot or alien), its costume frames and head-accessory pieces, the limb chains
// and walk points, the jetpack, the status icons and the HUD pieces on the front layer.
#include "module/hunt/actors/Player.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionTween.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/controls/Crosshair.h"
#include "module/hunt/controls/PickUpIndicator.h"
#include "module/hunt/gear/Weapon.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"

#include <cmath>

namespace {

// Actors made with this template get the robot sprites. Tests against it switch leg friction in
// init, choose the branch in buildRig and make buildHeadAccessory return early, so actorTemplate
// has to be set before init runs.
constexpr int kRobotTemplate = ActorTemplatePlayerChristmas;
// Tint for the limbs on the side turned away from the viewer. A sprite's colour multiplies its
// texture, so 200 of 255 leaves about 78% of the brightness and sets the left arm and leg apart
// from the right ones.
constexpr engine::Color3B kFarSide{200, 200, 200};
// The level definition has no flight ceiling of its own yet; 600 is that of most levels.
constexpr float kFlightCeiling = 600.0f;

// Falls back to a blank sprite when the lookup yields nothing, so the rig code can set anchors,
// add children and read positions without a null check after each call.
std::shared_ptr<engine::Sprite> sprite(const std::string& frame)
{
    auto made = hunt_sprites::spriteOrEmpty(frame);
    return made ? made : qv_adopt(engine::Sprite::create());
}

// The position is in the parent's coordinates. The anchor is a fraction of the sprite's own size:
// that point of the image lands on the position, and the sprite turns and scales about it. For
// limbs it therefore marks the joint.
void place(const std::shared_ptr<engine::Sprite>& node, const engine::Vec2& at, const engine::Vec2& anchor)
{
    node->setPosition(at);
    node->setAnchorPoint(anchor);
}

/// One head-accessory piece of the table.
struct Piece {
    // Normally a sprite frame name, and also the key under which a kept piece is stored. A name
    // starting with "hanger_" is no image: it makes a blank sprite that serves only as a named
    // point.
    const char* frame;
    // Measured in the space of whichever node the parent field selects, so the same numbers land
    // elsewhere if parent changes.
    engine::Vec2 position;
    engine::Vec2 anchor{0.5f, 0.5f};
    // Drawing order among the children of the chosen parent; lower values are drawn first and so
    // end up behind.
    int z = 0;
    // Kept pieces go into accessoryParts under their frame name and can be fetched with
    // accessoryPart. The name is the key, so two kept pieces of one row must not share a frame;
    // row 40 uses one frame twice, and neither piece is kept.
    bool kept = false;
    /// 0 the upper-body node, 1 the back-layer node, 2 a child of the row's first piece, 3 the left foot,
    /// 4 the right foot.
    int parent = 0;
    // In degrees, and applied only when it is not zero.
    float rotation = 0.0f;
    float scale = 1.0f;
};

// One wearable accessory. The order of pieces matters: the first one made becomes the parent of
// those with parent 2, as in row 19, where two pieces hang from the first.
struct AccessoryRow {
    int id;
    std::vector<Piece> pieces;
    // Hides all four antenna sprites, balls and stalks, of the alien rig. They are only made
    // invisible, so the members that point to them stay valid.
    bool hidesAntennas = false;
    bool hidesBelt = false;
};

// The table is built on the first call and shared from then on, so callers get a reference that
// stays valid until the program ends.
const std::vector<AccessoryRow>& accessoryRows()
{
    using V = engine::Vec2;
    // Fields left out at the end take their defaults: a piece with just a frame and a position is
    // centred, has z 0, is not kept and hangs on the upper body. The two flags after the pieces
    // are hidesAntennas, then hidesBelt, so row 18 with "false, true" keeps the antennas and hides
    // the belt. Ids must be unique, because the search in buildHeadAccessory keeps the last match.
    static const std::vector<AccessoryRow> rows = {
        {1, {{"accessories_hunter_hat_3.png", V{6, 31}, V{0.25f, 0.694444f}, -1, true},
             {"accessories_hunter_hat_2.png", V{-4, 33}, V{0.675f, 0.775f}, 0, true},
             {"accessories_hunter_hat_1.png", V{5, 36}}}, true},
        {2, {{"accessories_cowboy_hat.png", V{2, 34}}}, true},
        {3, {{"accessories_scarf_2.png", V{-10, 29}, V{0.55f, 0.9f}, 0, true}, {"accessories_scarf_1.png", V{0, 29}}}},
        {4, {{"accessories_black_hat_2.png", V{3, 21}},
             {"accessories_black_hat_1.png", V{1, 35}, V{0.5f, 0.5f}, 0, false, 0, -6.0f}}, true},
        {5, {{"accessories_cook_1.png", V{0, 42}},
             {"accessories_cook_2.png", V{4, 18}, V{0.772727f, 0.65f}, 0, true},
             {"accessories_cook_3.png", V{9, 18}, V{0.222222f, 0.625f}, 0, true}}, true},
        {6, {{"accessories_chicken_4.png", V{3, 18}},
             {"accessories_chicken_2.png", V{-2, 40}, V{0.714286f, 0.115385f}, 0, true},
             {"accessories_chicken_3.png", V{8, 32}, V{0.181818f, 0.666667f}, 0, true},
             {"accessories_chicken_1.png", V{3, 34}}}, true},
        {7, {{"accessories_spider_3.png", V{8, 33}, V{0.25f, 0.795455f}, 0, true},
             {"accessories_spider_2.png", V{1, 29}},
             {"accessories_spider_4.png", V{-4, 32}, V{0.708333f, 0.816667f}, 0, true},
             {"accessories_spider_5.png", V{-7, 35}, V{0.694444f, 0.821429f}, 0, true},
             {"accessories_spider_6.png", V{-11, 37}, V{0.785714f, 0.875f}, 0, true},
             {"accessories_spider_1.png", V{1, 35}}}, true},
        {8, {{"accessories_goblin_3.png", V{9, 31}, V{0.386364f, 0.3f}, 0, true},
             {"accessories_goblin_1.png", V{1, 30}},
             {"accessories_goblin_2.png", V{-5, 28}, V{0.75f, 0.333333f}, 0, true}}, true},
        {9, {{"accessories_wintercap_1.png", V{1, 27}}}},
        {10, {{"accessories_wolf_1.png", V{1, 14}, V{0.5f, 0.25f}, 0, true},
              {"accessories_wolf_2.png", V{-5, 14}, V{0.5f, 0.789474f}, -4, true, 1}}, true},
        {11, {{"accessories_devil_1.png", V{1, 29}}, {"accessories_devil_2.png", V{10, 16}, V{0.5f, 0.5f}, -1},
              {"accessories_devil_3.png", V{2, 4}, V{0.8125f, 0.413043f}, -8, true, 1}}, true},
        {12, {{"accessories_monster_1.png", V{0, 29}}, {"accessories_monster_2.png", V{12, 21}, V{0.5f, 0.5f}, -1}}, true},
        {13, {{"accessories_goat_1.png", V{3, 28}}, {"accessories_goat_2.png", V{16, 15}, V{0.5f, 0.655172f}, 5, true}}, true},
        {14, {{"accessories_dragon_1.png", V{2, 34}},
              {"accessories_dragon_3.png", V{5, 44}, V{0.75f, 0.303571f}, 0, true},
              {"accessories_dragon_4.png", V{-5, 43}, V{0.770833f, 0.285714f}, 0, true},
              {"accessories_dragon_2.png", V{2, 34}}}, true},
        {15, {{"accessories_fast_food_3.png", V{13, 30}, V{0.442308f, 0.722222f}, 0, true},
              {"accessories_fast_food_1.png", V{-1, 21}},
              {"accessories_fast_food_5.png", V{-2, 34}, V{0.615385f, 0.236111f}, 0, true},
              {"accessories_fast_food_4.png", V{-11, 29}, V{0.595238f, 0.638889f}, 0, true},
              {"accessories_fast_food_6.png", V{-11, 29}, V{0.595238f, 0.638889f}, 0, true},
              {"accessories_fast_food_2.png", V{0, 34}}}, true},
        {16, {{"accessories_stalker_1.png", V{-5, 10}, V{0.409091f, 0.74f}, 2, true},
              {"accessories_stalker_2.png", V{-5, 10}, V{0.409091f, 0.74f}, -10, true}}},
        {17, {{"accessories_exterminator_1_1.png", V{2, 12}}}},
        {18, {{"accessories_exterminator_2_1.png", V{3, 16}},
              {"accessories_exterminator_2_2.png", V{12, 19}, V{0.5f, 0.5f}, -10}}, false, true},
        {19, {{"accessories_sausage_1.png", V{-9, 27}, V{0.155172f, 0.222222f}, 1, true},
              {"accessories_sausage_2.png", V{47, 18}, V{0.529412f, 0.588235f}, 0, true, 2},
              {"accessories_sausage_3.png", V{47, 42}, V{0.5f, 1.0f}, -1, true, 2}}},
        {22, {{"accessories_tang_suit_1.png", V{1, 27}},
              {"accessories_tang_suit_8.png", V{0, 8}, V{0.448276f, 0.528302f}, 2, true}}},
        {23, {{"accessories_lantern.png", V{0, 0}, V{0.448276f, 0.516667f}, 2, true}}},
        {24, {{"accessories_knight.png", V{2, 30}}}, true},
        {26, {{"accessories_scifi_1.png", V{1, 26}, V{0.5f, 0.5f}, 1, true},
              {"accessories_scifi_4.png", V{0, 6}, V{0.5f, 0.5f}, 1, true}}},
        {27, {{"accessories_seamonster_2.png", V{2, 17}, V{0.5f, 0.5f}, -1},
              {"accessories_seamonster_1.png", V{2, 17}, V{0.5f, 0.5f}, 3},
              {"accessories_seamonster_3.png", V{-2, 38}, V{0.28f, 0.36f}, 1, true}}, true, true},
        {28, {{"accessories_diver_1.png", V{1, 20}, V{0.5f, 0.5f}, 3}, {"accessories_diver_2.png", V{-4, 22}, V{0.5f, 0.5f}, 3},
              {"accessories_diver_3.png", V{1, -1}, V{0.5f, 0.5f}, 1}}, false, true},
        {29, {{"accessories_mutant_1.png", V{6, 31}, V{0.444444f, 0.472222f}, 3},
              {"accessories_mutant_2.png", V{-7, 28}, V{0.525f, 0.5f}, 3},
              {"accessories_mutant_3.png", V{-7, 18}, V{0.583333f, 0.458333f}, 3},
              {"accessories_mutant_4.png", V{11, 10}, V{0.458333f, 0.541667f}, 3}}},
        {30, {{"accessories_pilot_1.png", V{1, 22}, V{0.5f, 0.5f}, 3, true}}, true},
        {31, {{"accessories_pumpkin_1.png", V{2, 25}}}, true},
        {32, {{"accessories_reindeer_2.png", V{-18, 12}, V{0.5f, 0.5f}, -1},
              {"accessories_reindeer_3.png", V{12, 26}, V{0.8125f, 0.413043f}, 3, true}}, true},
        {33, {{"accessories_christmas_1.png", V{-4, 34}},
              {"accessories_christmas_8.png", V{0, 8}, V{0.448276f, 0.528302f}, 2, true}}, true},
        {34, {{"accessories_birthday_1.png", V{3, 34}, V{0.5f, 0.5f}, 0, false, 0, 0.0f, 0.8f}}, true},
        {35, {{"accessories_wealthGod_1.png", V{1, 36}},
              {"accessories_wealthGod_4.png", V{0, 8}, V{0.448276f, 0.528302f}, 2, true}}},
        {36, {{"accessories_clown_1.png", V{-4, 34}}}, true},
        {37, {{"accessories_nazha_head_1.png", V{-1, 29}, V{0.5f, 0.5f}, -1}, {"accessories_nazha_head_2.png", V{-1, 29}},
              {"accessories_nazha_2.png", V{17, 1}, V{0.968254f, 0.03125f}, -2, true},
              {"accessories_nazha_3.png", V{-1, 1}, V{0.968254f, 0.03125f}, 3, true},
              {"accessories_nazha_4.png", V{-2, -19}, V{0.968254f, 0.03125f}, 5, true}}},
        {38, {{"accessories_midautumn_hat_1.png", V{1, 32}},
              {"accessories_midautumn_hat_2.png", V{4, 38}, V{0.73913f, 0.111111f}, -2, true},
              {"hanger_1", V{6, 54}, V{0.5f, 0.5f}, 0, true},
              {"accessories_midautumn_hat_3.png", V{-2, 36}, V{0.888889f, 0.125f}, -2, true},
              {"hanger_2", V{-12, 58}, V{0.5f, 0.5f}, 0, true},
              {"accessories_midautumn_2.png", V{0, 8}, V{0.448276f, 0.528302f}}}, true},
        {39, {{"accessories_airplanecaptain_2.png", V{2, 30}},
              {"accessories_airplanecaptain_1.png", V{0, 6}, V{0.448276f, 0.528302f}}}, true},
        {40, {{"accessories_alpinist_1.png", V{2, 18}},
              {"accessories_alpinist_2.png", V{7, 10}, V{0.5f, 0.5f}, 0, false, 3, -90.0f},
              {"accessories_alpinist_2.png", V{7, 10}, V{0.5f, 0.5f}, 0, false, 4, -90.0f}}, true},
        {41, {{"accessories_vampire_1.png", V{0, 10}}}},
        {42, {{"accessories_mouse_1.png", V{-1, 32}}, {"accessories_mouse_2.png", V{10, 16}, V{0.5f, 0.5f}, -1},
              {"accessories_mouse_3.png", V{2, 4}, V{0.8125f, 0.413043f}, -8, true, 1}}, true},
    };
    return rows;
}

// Endless swelling to 1.1 and back. One round lasts first + 0.15 + 0.15 + second seconds. The two
// callers pass 0.1 and 1.2, and 0.5 and 0.8: both rounds take 1.6 seconds, so the pieces stay in
// step, with the second always swelling 0.4 seconds after the first. The scales are absolute, so a
// piece with its own scale in the table would lose it here.
void pulse(const std::shared_ptr<engine::Sprite>& node, float first, float second)
{
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(first), engine::EaseSineOut::create(engine::ScaleTo::create(0.15f, 1.1f)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, 1.0f)), engine::DelayTime::create(second))));
}

} // namespace

// Picks the frame in two steps: the costume's own frame if its row names one for this part,
// otherwise the plain alien frame. The part is used directly as an array index, so the enum's
// order has to match the columns and its value must stay below 9. The result points to a string
// literal and needs no freeing.
const char* Player::costumeFrame(int accessory, CostumePart part)
{
    // The fallback for each part, in the same column order as the rows below. It must have no
    // empty entry, since its value is returned without a check.
    static const char* const plain[] = {"player_alien_shoulder.png", "player_alien_arm_1.png", "player_alien_arm_2.png",
                                        "player_alien_leg.png",      "player_alien_leg.png",   "player_alien_foot.png",
                                        "player_alien_foot_tip.png", "player_alien_foot.png",  "player_alien_foot_tip.png"};
    // Rows: shoulders, right forearm, left forearm, right leg, left leg, then the four foot parts.
    struct Row {
        int id;
        // A nullptr means "use the plain frame". Rows may stop early, as the language fills the
        // rest with nullptr: row 17 names only the forearms after an empty shoulder, so its legs
        // and feet stay plain.
        const char* frames[9];
    };
    static const Row rows[] = {
        {8, {nullptr, nullptr, nullptr, nullptr, nullptr, "accessories_goblin_4.png", "accessories_goblin_5.png",
             "accessories_goblin_4.png", "accessories_goblin_5.png"}},
        {17, {nullptr, "accessories_exterminator_1_2.png", "accessories_exterminator_1_3.png"}},
        {18, {"accessories_exterminator_2_3.png", "accessories_exterminator_2_4.png", "accessories_exterminator_2_8.png",
              "accessories_exterminator_2_5.png", "accessories_exterminator_2_5.png", "accessories_exterminator_2_6.png",
              "accessories_exterminator_2_7.png", "accessories_exterminator_2_6.png", "accessories_exterminator_2_7.png"}},
        {22, {nullptr, "accessories_tang_suit_4.png", "accessories_tang_suit_5.png", nullptr, nullptr,
              "accessories_tang_suit_6.png", "accessories_tang_suit_7.png", "accessories_tang_suit_6.png",
              "accessories_tang_suit_7.png"}},
        {26, {"accessories_scifi_7.png", "accessories_scifi_2.png", "accessories_scifi_3.png", nullptr, nullptr,
              "accessories_scifi_5.png", "accessories_scifi_6.png", "accessories_scifi_5.png", "accessories_scifi_6.png"}},
        {28, {nullptr, nullptr, nullptr, nullptr, nullptr, "player_alien_foot.png", "accessories_diver_4.png",
              "player_alien_foot.png", "accessories_diver_4.png"}},
        {29, {nullptr, nullptr, nullptr, "accessories_mutant_5.png", nullptr, "accessories_mutant_6.png",
              "accessories_mutant_7.png", "player_alien_foot.png", "player_alien_foot_tip.png"}},
        {33, {nullptr, "accessories_christmas_4.png", "accessories_christmas_5.png", nullptr, nullptr,
              "accessories_christmas_6.png", "accessories_christmas_7.png", "accessories_christmas_6.png",
              "accessories_christmas_7.png"}},
        {36, {nullptr, nullptr, nullptr, nullptr, nullptr, "accessories_clown_6.png", "accessories_clown_4.png",
              "accessories_clown_5.png", "accessories_clown_3.png"}},
    };
    // An id without a row, such as 0, and a row with an empty entry both drop through to the plain
    // frame. For accessory 29 the right leg gives "accessories_mutant_5.png", while the left leg
    // is empty there and gives "player_alien_leg.png".
    for (const Row& row : rows)
        if (row.id == accessory && row.frames[part])
            return row.frames[part];
    return plain[part];
}

// Returns null when the frame does not belong to the accessory being worn or its piece is not
// marked as kept, so callers must either test the result or know the row.
std::shared_ptr<engine::Sprite> Player::accessoryPart(const std::string& frame) const
{
    const auto found = accessoryParts.find(frame);
    return found == accessoryParts.end() ? nullptr : found->second;
}

bool Player::init()
{
    // The base class goes first. The rig is later hung on upperBodyNode and backNode, which this
    // file uses but does not create.
    if (!HumanoidWithGuns::init())
        return false;
    setMaximumHitPoints(1);
    abortsMeleeWhenHit = false;
    // The robot's value is a good three times that of the alien.
    legFriction = actorTemplate == kRobotTemplate ? 5.0f : 1.35f;
    aimAngle = -1.0f;
    afterburnFrames = 1000.0f;
    movementForceShare = 0.85f;
    moveRatioOverride = 0.0f;
    crosshairFadeFrames = 0.0f;
    crosshairAngle = 0.0f;
    const auto state = GameState::sharedState();
    levelInfo = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(state->levelNumber));
    const auto data = GameData::sharedData();
    const auto cityJetpack = data->equipmentDataWithId(EquipmentIdCityJetpack);
    // All three conditions must hold: the record exists, the item was bought, and the game state
    // has it switched on. The result is needed before buildRig, which picks the jetpack image, its
    // place and the flame frames by it.
    hasCityJetpack = cityJetpack && cityJetpack->bought && state->cityJetpack;
    // Swings the value from -1 to 1 and back, half a second each way, for as long as the actor
    // runs actions. The property is addressed by a string, so renaming it on one side only would
    // still compile but stop the swing.
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ActionTween::create(0.5f, "_accessorySwingSpeed", -1.0f, 1.0f)),
        engine::EaseSineInOut::create(engine::ActionTween::create(0.5f, "_accessorySwingSpeed", 1.0f, -1.0f)))));
    // The city jetpack trades power for endurance: two fifths of the thrust with five times the
    // fuel.
    jetpackThrust = hasCityJetpack ? 0.2f : 0.5f;
    jetpackFuel = hasCityJetpack ? 300.0f : 60.0f;
    jetpackRampFrames = 20;
    // Without level data the fallback ceiling is used, so the lookup above may return null.
    jetpackCeilingY = levelInfo ? levelInfo->flightCeiling : kFlightCeiling;
    const auto misc = data->getMiscData();
    // A player kept in place wears no accessory; the actor read that from the level when it was made.
    wornAccessory = static_cast<AccessoryIds>(misc && !isStationaryLevel ? misc->selectedAccessoryId : 0);
    screenSize = HardwareDetection::realWinSize();
    fullChargeFrames = harpoonFullChargeFrames();
    speedHistory.clear();
    // Without a shared front layer the indicators are still created but get no parent, and no
    // crosshair is made. The later steps that use the layer or the crosshair test for this.
    const bool front = FrontGraphicsHolder::hasSharedHolder();
    pickUpIndicator = PickUpIndicator::create();
    weaponChangeIndicator = WeaponChangeIndicator::create();
    // Both pointers are converted to the common node type so that one braced list can hold them
    // and the loop can treat them alike.
    for (const std::shared_ptr<engine::Node>& sign : {std::shared_ptr<engine::Node>(pickUpIndicator),
                                                     std::shared_ptr<engine::Node>(weaponChangeIndicator)}) {
        if (!sign)
            continue;
        if (front)
            FrontGraphicsHolder::sharedHolder()->addFrontUIItem(sign);
        sign->setPosition(getPosition());
    }

    // The order is fixed: buildHeadAccessory hangs pieces on the feet and changes the antennas,
    // belt and foot tips that buildRig creates. buildRig may also reset wornAccessory.
    buildRig();
    buildHeadAccessory();

    updateMovementSpeed(0.0f);
    decayDelay = 2.0f;
    tickEnabled = true;
    laserSprite = sprite("laser.png");
    // With the anchor at the middle of the left edge, the beam grows away from the player's origin
    // as its horizontal scale rises. It starts at scale 0 and so is invisible, and z 100 puts it
    // over the body parts.
    laserSprite->setAnchorPoint({0.0f, 0.5f});
    laserSprite->setScaleX(0.0f);
    laserSprite->setScaleY(3.0f);
    addChild(laserSprite, 100);
    challengeIndicator = ChallengeIndicator::createWithType(true);
    if (challengeIndicator) {
        challengeIndicator->setScale(1.0f);
        challengeIndicator->setVisible(false);
        if (front)
            FrontGraphicsHolder::sharedHolder()->addFrontUIItem(challengeIndicator);
        // Asked only once the indicator exists, since the icon shown here belongs to the challenge
        // display set up just above.
        if (data->shouldAddChallengeIconForStunnedByZombie())
            showDeactiveChallengeIcon(true);
    }
    if (front)
        crosshair = FrontGraphicsHolder::sharedHolder()->createCrosshair(DebugVariables::sharedVariables()->experimentalControls);
    changeDefaultFace(static_cast<FaceTypes>(0));
    if (crosshair && DebugVariables::sharedVariables()->hideCrosshair)
        crosshair->setVisible(false);
    scheduleUpdate();
    return true;
}

// Works in stages that build on each other: jetpack, then the sprites and measurements of one
// look, then faces and tints, walk points, the node tree, and last the limb chains. Both branches
// have to fill the same limb arrays, the four segment lengths and the waypoints, because the code
// after them is shared.
void Player::buildRig()
{
    const bool robot = actorTemplate == kRobotTemplate;
    const int worn = static_cast<int>(wornAccessory);
    // The jetpack and its flame.
    jetpackFlame = sprite("empty.png");
    jetpackSprite = sprite(hasCityJetpack ? "alien_jetpack_2.png" : "alien_jetpack.png");
    jetpackSprite->setAnchorPoint({0.0f, 0.0f});
    // Anchored at its top centre, so the flame stretches downwards from the nozzle when it is
    // scaled up from 0. As a child with z -1 it follows the jetpack and is drawn behind it.
    jetpackFlame->setAnchorPoint({0.5f, 1.0f});
    jetpackFlame->setScale(0.0f);
    jetpackFlame->setPosition(11.0f, hasCityJetpack ? 6.0f : 8.0f);
    jetpackSprite->addChild(jetpackFlame.get(), -1);
    {
        auto* animation = engine::Animation::create();
        for (int i = 1; i <= 4; ++i) {
            const std::string name =
                QVUtils::sprintf(hasCityJetpack ? "jetpack_flame_2_%d.png" : "jetpack_flame_%d.png", i);
            // Frames that are not in the cache are left out, and with none at all no animation is
            // started. With all four, one loop takes 0.2 seconds.
            if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name))
                animation->addSpriteFrame(frame);
        }
        animation->setDelayPerUnit(0.05f);
        if (!animation->getFrames().empty())
            jetpackFlame->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }

    // These are references into the member arrays, so assigning to them below fills the members.
    // Index 0 is the right side and 1 the left, a convention that holds for legPoints, the limb
    // chains and footNodes too. The shin arrays hold the foot sprites.
    auto& rightShoulder = upperArmSprites[0];
    auto& leftShoulder = upperArmSprites[1];
    auto& rightForearm = lowerArmSprites[0];
    auto& leftForearm = lowerArmSprites[1];
    auto& rightLeg = thighSprites[0];
    auto& leftLeg = thighSprites[1];
    auto& rightFoot = shinSprites[0];
    auto& leftFoot = shinSprites[1];
    std::shared_ptr<engine::Sprite> rightFootTip, leftFootTip;
    // Segment lengths for the limb chains. The first two also decide how far below the hip a foot
    // rests, so changing them moves the walk points as well.
    float thigh = 0.0f, foot = 0.0f, upperArm = 0.0f, forearm = 0.0f;
    std::vector<engine::Vec2> waypoints;
    // A blank sprite that serves as a container: the faces are its children, and moving or turning
    // it carries whichever face is visible.
    std::shared_ptr<engine::Sprite> head = sprite("empty.png");
    static const char* const alienFaces[] = {"player_alien_head_a1.png", "player_alien_head_b1.png",
                                             "player_alien_head_c1.png", "player_alien_head_d1.png",
                                             "player_alien_head_d2.png", "player_alien_head_d3.png",
                                             "player_alien_head_e1.png", "player_alien_head_e2.png",
                                             "player_alien_head_g1.png"};
    // Must have as many entries as the alien list and in the same order. The robot has fewer
    // expressions, so its d1 image fills three places and e1 two.
    static const char* const robotFaces[] = {"player_robot_head_a1.png", "player_robot_head_b1.png",
                                             "player_robot_head_c1.png", "player_robot_head_d1.png",
                                             "player_robot_head_d1.png", "player_robot_head_d1.png",
                                             "player_robot_head_e1.png", "player_robot_head_e1.png",
                                             "player_robot_head_g1.png"};
    if (robot) {
        // The robot wears no costume. Clearing the member makes later readers of wornAccessory see
        // that as well.
        wornAccessory = static_cast<AccessoryIds>(0);
        recoilPushFactor = 2.0f;
        jetpackSprite->setPosition(-25.0f, -4.0f);
        rightShoulder = sprite("player_robot_shoulder.png");
        leftShoulder = sprite("player_robot_shoulder.png");
        rightLeg = sprite("player_robot_leg.png");
        leftLeg = sprite("player_robot_leg.png");
        rightFoot = sprite("player_robot_foot.png");
        leftFoot = sprite("player_robot_foot.png");
        rightFootTip = sprite("player_robot_foot_tip.png");
        leftFootTip = sprite("player_robot_foot_tip.png");
        rightForearm = sprite("player_robot_arm_1.png");
        leftForearm = sprite("player_robot_arm_2.png");
        torsoSprite = sprite("player_robot_torso.png");
        for (const auto& tip : {rightFootTip, leftFootTip}) {
            place(tip, {34.0f, 12.0f}, {0.5f, 0.338235f});
        }
        rightFoot->addChild(rightFootTip.get(), -1);
        leftFoot->addChild(leftFootTip.get(), -1);
        place(torsoSprite, {0.0f, 0.0f}, {0.539474f, 0.228261f});
        place(head, {0.0f, 28.0f}, {0.5f, 0.0f});
        place(rightShoulder, {-5.0f, 23.0f}, {0.308824f, 0.5f});
        place(leftShoulder, {2.0f, 23.0f}, {0.308824f, 0.5f});
        // Forearms and feet get a pivot but no position here; they join the rig as the second
        // joint of the chains built at the end.
        rightForearm->setAnchorPoint({0.304348f, 0.5f});
        leftForearm->setAnchorPoint({0.304348f, 0.5f});
        place(rightLeg, {-2.0f, 0.0f}, {0.323529f, 0.5f});
        place(leftLeg, {5.0f, 4.0f}, {0.323529f, 0.5f});
        rightFoot->setAnchorPoint({0.227273f, 0.5f});
        leftFoot->setAnchorPoint({0.227273f, 0.5f});
        robotAntennaBall = sprite("player_robot_antenna_ball.png");
        robotAntennaStalk = sprite("player_robot_antenna_line.png");
        robotAntennaBall->setPosition(1.0f, 48.0f);
        place(robotAntennaStalk, {1.0f, 39.0f}, {0.5f, 0.173913f});
        // Copied after the ball has been placed; taken earlier, the rest point would be the
        // origin.
        robotAntennaRest = robotAntennaBall->getPosition();
        thigh = 14.0f;
        foot = 24.0f;
        upperArm = 16.0f;
        forearm = 17.0f;
        // The first and last points are equal, so the step closes without a jump when the cycle
        // repeats. There have to be seven points to match the seven times given below.
        waypoints = {{0, 2}, {-27, 23}, {-24, 35}, {-21, 29}, {24, 25}, {30, 21}, {0, 2}};
    } else {
        recoilPushFactor = 7.0f;
        jetpackSprite->setPosition(hasCityJetpack ? engine::Vec2{-24.0f, -3.0f} : engine::Vec2{-27.0f, -6.0f});
        // Every limb sprite asks costumeFrame for its part, so a costume can change a single
        // piece, while the torso is the same for all.
        leftShoulder = sprite(costumeFrame(worn, CostumeShoulder));
        leftForearm = sprite(costumeFrame(worn, CostumeLeftForearm));
        rightLeg = sprite(costumeFrame(worn, CostumeRightLeg));
        leftLeg = sprite(costumeFrame(worn, CostumeLeftLeg));
        torsoSprite = sprite("player_alien_torso.png");
        rightShoulder = sprite(costumeFrame(worn, CostumeShoulder));
        rightForearm = sprite(costumeFrame(worn, CostumeRightForearm));
        rightFoot = sprite(costumeFrame(worn, CostumeRightFoot));
        rightFootTip = sprite(costumeFrame(worn, CostumeRightFootTip));
        leftFoot = sprite(costumeFrame(worn, CostumeLeftFoot));
        leftFootTip = sprite(costumeFrame(worn, CostumeLeftFootTip));
        torsoSprite->setAnchorPoint({0.466667f, 0.328125f});
        place(head, {0.0f, 8.0f}, {0.0f, 0.0f});
        place(rightShoulder, {-6.0f, 9.0f}, {0.227273f, 0.5f});
        place(leftShoulder, {-3.0f, 11.0f}, {0.227273f, 0.5f});
        rightForearm->setAnchorPoint({0.192308f, 0.5f});
        leftForearm->setAnchorPoint({0.192308f, 0.638889f});
        place(rightLeg, {-3.0f, -3.0f}, {0.361111f, 0.55f});
        place(leftLeg, {2.0f, 1.0f}, {0.361111f, 0.55f});
        // Costume 29 replaces the right foot but not the left, so only the right one gets another
        // pivot and has its tip moved behind it.
        rightFoot->setAnchorPoint(worn == 29 ? engine::Vec2{0.333333f, 0.65f} : engine::Vec2{0.266667f, 0.6f});
        leftFoot->setAnchorPoint({0.266667f, 0.6f});
        // Costume 28 has its own tip image, used on both feet, and that needs a different pivot.
        const engine::Vec2 tipAnchor = worn == 28 ? engine::Vec2{0.416667f, 0.214286f} : engine::Vec2{0.416667f, 0.3f};
        place(rightFootTip, {10.0f, 5.0f}, tipAnchor);
        place(leftFootTip, {10.0f, 5.0f}, tipAnchor);
        rightFoot->addChild(rightFootTip.get(), worn == 29 ? -1 : 0);
        leftFoot->addChild(leftFootTip.get(), 0);
        weaponBelt = sprite(worn == 36 ? "accessories_clown_2.png" : "player_alien_weapon_belt.png");
        weaponBelt->setPosition(13.0f, 12.0f);
        const bool tang = worn == 22, winter = worn == 9, wealth = worn == 35;
        // The first match wins: 22, then 9, then 35, then the plain ball. For 35 the balls are
        // blank sprites rather than missing ones, so code that positions or tints them needs no
        // special case.
        const char* ball = tang ? "accessories_tang_suit_2.png"
                                : winter ? "accessories_wintercap_2.png" : wealth ? "empty.png" : "player_alien_antenna_ball.png";
        rightAntennaBall = sprite(ball);
        leftAntennaBall = sprite(ball);
        // These three costumes carry the balls 3 units higher than usual, 43 instead of 40 on the
        // right and 45 instead of 42 on the left. For 22 and 9 the stalks rise by 2; 35 sets its
        // own stalk positions.
        const bool raised = tang || winter || wealth;
        rightAntennaBall->setPosition(-9.0f, raised ? 43.0f : 40.0f);
        leftAntennaBall->setPosition(-3.0f, raised ? 45.0f : 42.0f);
        if (wealth) {
            rightAntennaStalk = sprite("accessories_wealthGod_2.png");
            leftAntennaStalk = sprite("accessories_wealthGod_3.png");
            rightAntennaStalk->setPosition(-16.0f, 32.0f);
            leftAntennaStalk->setPosition(14.0f, 34.0f);
        } else {
            const char* stalk = tang ? "accessories_tang_suit_3.png"
                                     : winter ? "accessories_wintercap_3.png" : "player_alien_antenna_line.png";
            rightAntennaStalk = sprite(stalk);
            leftAntennaStalk = sprite(stalk);
            rightAntennaStalk->setPosition(-3.0f, raised ? 34.0f : 32.0f);
            leftAntennaStalk->setPosition(3.0f, raised ? 34.0f : 32.0f);
        }
        rightAntennaStalk->setAnchorPoint({0.45f, 0.225f});
        leftAntennaStalk->setAnchorPoint({0.45f, 0.225f});
        // The rest points are where the balls sit without motion, and the velocities start at
        // zero, so nothing swings at the start.
        rightAntennaRest = rightAntennaBall->getPosition();
        leftAntennaRest = leftAntennaBall->getPosition();
        rightAntennaVelocity = leftAntennaVelocity = {};
        thigh = 7.0f;
        foot = 7.0f;
        upperArm = 12.0f;
        forearm = 14.0f;
        // Factors for the width and height of a step. Costume 28 lifts its feet less: the highest
        // point is 25 * 0.65 = 16.25 instead of 25, while the stride is slightly wider, 21 * 0.88
        // = 18.48 instead of 17.85.
        const float a = worn == 28 ? 0.88f : 0.85f;
        const float b = worn == 28 ? 0.65f : 1.0f;
        waypoints = {{0, 0}, {-5 * a, 8 * b}, {-2 * a, 20 * b}, {0, 25 * b}, {15 * a, 10 * b}, {21 * a, 6 * b}, {0, 0}};
    }
    // Holds the tips, not the feet; buildHeadAccessory relies on that when it hides them for one
    // accessory.
    footNodes = {rightFootTip, leftFootTip};
    head->setAnchorPoint(robot ? engine::Vec2{0.5f, 0.0f} : engine::Vec2{0.0f, 0.0f});
    headNode = head;
    const char* const* faces = robot ? robotFaces : alienFaces;
    // Stored in the order a1, b1, c1, d3, d1, d2, e1, e2, g1; made in the order a1 ... g1.
    static const int kSlot[9] = {0, 1, 2, 4, 5, 3, 6, 7, 8};
    for (int i = 0; i < 9; ++i) {
        auto face = sprite(faces[i]);
        face->setAnchorPoint({0.434211f, 0.227273f});
        // Only the first face starts visible. All share one anchor, so switching between them does
        // not shift the head.
        face->setVisible(i == 0);
        head->addChild(face.get(), 0);
        faceSprites[static_cast<std::size_t>(kSlot[i])] = face;
    }

    // The robot has no paired antennas, so those two entries are null for it and are skipped.
    for (const auto& far : {leftLeg, leftFoot, leftForearm, leftShoulder, leftAntennaStalk, leftAntennaBall})
        if (far)
            far->setColor(kFarSide);
    if (leftFootTip)
        leftFootTip->setColor(worn == 28 ? engine::Color3B{235, 235, 235} : kFarSide);

    for (std::size_t i = 0; i < 2; ++i) {
        const auto& leg = thighSprites[i];
        // The foot rests straight below the hip, at the full leg length plus 2 units. For the
        // alien's right leg at y -3 that is -3 - 7 - 7 - 2 = -19, for the left one at y 1 it is
        // -15.
        const engine::Vec2 rest{leg->getPositionX(), leg->getPositionY() - thigh - foot - 2.0f};
        // The left leg is given 0.5, half of the 0 to 1 span of the waypoint times, and the right
        // leg 0.
        auto point = AnimationPoint::createWithDefaultPosition(rest, false, i == 0 ? 0.0f : 0.5f);
        if (!point)
            continue;
        point->updateWaypointsArray(waypoints);
        // One time for each waypoint, rising from 0 to 1. Adding or removing a waypoint in either
        // branch means changing this list too.
        point->updateWaypointTimesArray({0.0f, 0.2f, 0.4f, 0.5f, 0.7f, 0.8f, 1.0f});
        point->updateBezierArray({});
        addChild(point);
        point->setPosition(rest);
        legPoints[i] = point;
        defaultFootTargets[i] = rest;
    }
    // The rest positions are read back from the placed sprites, so they follow any change to the
    // numbers in the branches above.
    torsoRestPosition = torsoSprite->getPosition();
    shoulderRestPoint = rightShoulder->getPosition();
    shoulderNode = rightShoulder;

    engine::Node* upper = upperBodyNode.get();
    backNode->addChild(jetpackSprite.get(), -5);
    jetpackSprite->setVisible(false);
    // The z values layer the figure: left arm at -2, torso and head at 0, right arm at 4. The arms
    // belong to the upper body and move with it, whereas the legs are children of the player
    // itself and stay put when the upper body turns.
    upper->addChild(leftShoulder.get(), -2);
    upper->addChild(leftForearm.get(), -2);
    addChild(leftLeg.get(), -3);
    addChild(leftFoot.get(), -3);
    upper->addChild(torsoSprite.get());
    if (weaponBelt)
        torsoSprite->addChild(weaponBelt.get(), 5);
    // For the standard player the right leg shares the layer of the left one; for other templates
    // it is drawn 6 levels further forward.
    const int nearLegZ = actorTemplate == ActorTemplatePlayer ? -3 : 3;
    addChild(rightLeg.get(), nearLegZ);
    addChild(rightFoot.get(), nearLegZ);
    if (leftAntennaBall) {
        upper->addChild(leftAntennaBall.get());
        upper->addChild(leftAntennaStalk.get());
    }
    upper->addChild(head.get());
    // The left antenna went in before the head on the same level, and the right one goes to level
    // 2, which places the head between them.
    if (rightAntennaBall) {
        upper->addChild(rightAntennaBall.get(), 2);
        upper->addChild(rightAntennaStalk.get(), 2);
    }
    if (robotAntennaBall) {
        upper->addChild(robotAntennaBall.get());
        upper->addChild(robotAntennaStalk.get());
    }
    upper->addChild(rightShoulder.get(), 4);
    upper->addChild(rightForearm.get(), 4);

    // Both chains bend at their joints the same way; the legs bend the other way round from the arms.
    auto chain = [](const std::shared_ptr<engine::Sprite>& first, float firstLength,
                    const std::shared_ptr<engine::Sprite>& second, float secondLength, bool inverted) {
        auto limb = IKSystem::create();
        if (limb) {
            limb->addJoint(first, firstLength, inverted, 85.0f, 180.0f);
            limb->addJoint(second, secondLength, inverted, 150.0f, 0.0f);
        }
        return limb;
    };
    for (std::size_t i = 0; i < 2; ++i) {
        legIKSystems[i] = chain(thighSprites[i], thigh, shinSprites[i], foot, true);
        if (!legIKSystems[i])
            continue;
        legIKSystems[i]->smoothingRatio = 0.8f;
        // Leg chains are attached to the player and arm chains to the upper body, so each one has
        // the same parent as the sprites it works on.
        addChild(legIKSystems[i]);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        armIKSystems[i] = chain(upperArmSprites[i], upperArm, lowerArmSprites[i], forearm, false);
        if (!armIKSystems[i])
            continue;
        upper->addChild(armIKSystems[i].get());
        armIKSystems[i]->setTargetPoint(i == 0 ? engine::Vec2{16.0f, 15.0f} : engine::Vec2{31.0f, 15.0f});
    }

    threatIcon = sprite("zombie_threat_icon.png");
    sealIcon = sprite("zombie_seal_icon.png");
    // Both icons sit at the same point above the player and start hidden; shown together they
    // would overlap.
    for (const auto& icon : {threatIcon, sealIcon}) {
        icon->setScale(1.0f);
        icon->setVisible(false);
        icon->setPosition(0.0f, 130.0f);
        addChild(icon);
    }
    // Created hidden and without a parent here, so it cannot be drawn until it is attached to a
    // node.
    zombieMask = sprite("zombie_mask.png");
    zombieMask->setScale(3.0f);
    zombieMask->setVisible(false);
}

// Looks up the row for the worn accessory, creates its pieces on the chosen parents, then adjusts
// the rig for single accessories. It needs the finished rig: the feet serve as parents, and the
// antennas, belt and foot tips may be hidden.
void Player::buildHeadAccessory()
{
    if (actorTemplate == kRobotTemplate)
        return;
    const int worn = static_cast<int>(wornAccessory);
    const AccessoryRow* found = nullptr;
    for (const AccessoryRow& row : accessoryRows())
        if (row.id == worn)
            found = &row;
    if (!found) {
        // 20, 21 and 25 (ship accessories and the robot look) have no pieces; anything past 42 is no accessory.
        if (worn < 0 || worn > 42)
            engine::logMessage(qv::kLogTag, "Player: accessory %d has no costume; none is worn", worn);
        return;
    }
    std::shared_ptr<engine::Sprite> first;
    for (const Piece& piece : found->pieces) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        const bool hanger = std::string(piece.frame).rfind("hanger_", 0) == 0;
        auto made = sprite(hanger ? "empty.png" : piece.frame);
        // The default parent. It also applies when a piece asks for the first piece but is itself
        // the first, since there is nothing to hang it on yet.
        engine::Node* parent = upperBodyNode.get();
        if (piece.parent == 1)
            parent = backNode.get();
        else if (piece.parent == 2 && first)
            parent = first.get();
        else if (piece.parent == 3)
            parent = shinSprites[1].get();
        else if (piece.parent == 4)
            parent = shinSprites[0].get();
        parent->addChild(made.get(), piece.z);
        made->setPosition(piece.position);
        made->setAnchorPoint(piece.anchor);
        if (piece.rotation != 0.0f)
            made->setRotation(piece.rotation);
        if (piece.scale != 1.0f)
            made->setScale(piece.scale);
        if (!first)
            first = made;
        // Stored under the name in the table, not the image used, so a hanger is found as
        // "hanger_1" although its sprite is blank.
        if (piece.kept)
            accessoryParts[piece.frame] = made;
        if (worn == 29 && std::string(piece.frame) == "accessories_mutant_1.png")
            pulse(made, 0.1f, 1.2f);
        else if (worn == 29 && std::string(piece.frame) == "accessories_mutant_2.png")
            pulse(made, 0.5f, 0.8f);
    }
    // The result is used without a null test, which relies on row 19 marking this piece as kept
    // under exactly this name. The position is relative to the first piece, its parent.
    if (worn == 19)
        sausageRest = accessoryPart("accessories_sausage_2.png")->getPosition();
    // Hangers are the points in row 38 that swing. Their rest places are taken from the table
    // positions and their speeds start at zero; both names must stay marked as kept.
    if (worn == 38) {
        hangerRests = {accessoryPart("hanger_1")->getPosition(), accessoryPart("hanger_2")->getPosition()};
        hangerVelocities = {};
    }
    if (found->hidesAntennas)
        for (const auto& antenna : {rightAntennaBall, leftAntennaBall, rightAntennaStalk, leftAntennaStalk})
            if (antenna)
                antenna->setVisible(false);
    // Row 35 does not hide the antennas as a whole, because its own stalks have to remain visible;
    // only the balls are switched off.
    if (worn == 35)
        for (const auto& ball : {rightAntennaBall, leftAntennaBall})
            if (ball)
                ball->setVisible(false);
    if (found->hidesBelt && weaponBelt)
        weaponBelt->setVisible(false);
    // Moves the right antenna from level 2 to -2, behind the head on level 0. It is reordered
    // within its present parent, so its position does not change.
    if (worn == 37)
        for (const auto& antenna : {rightAntennaBall, rightAntennaStalk})
            if (antenna && antenna->getParent())
                antenna->getParent()->reorderChild(antenna.get(), -2);
    // Row 40 hangs its own pieces on both feet, turned by -90 degrees. Hiding the ordinary tips
    // leaves these visible, because both are separate children of the foot.
    if (worn == 40)
        for (const auto& tip : footNodes)
            if (tip)
                tip->setVisible(false);
}
