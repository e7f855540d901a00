// The arsenal: equipment items instead of resources, level pictures from level 0 to 9 that are only ever
// added, and two robot arms that loop through five key frames and flash their sparks.

#include "module/scenes/home/HomelandPlantViews.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ParticleSystem.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/FactoryProductCfg.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/home/Plantflicker.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

namespace {

constexpr float kIconSpacing = 100.0f;
// A cycle makes a handful of items; a count from damaged data must not flood the plant with sprites (the
// record keeps the whole count and a gather pays all of it).
constexpr std::size_t kMostIconsShown = 30;

// A detail together with the level that adds it. There is no last level, so later pieces are laid
// over or beside earlier ones and nothing is taken away.
struct ArsenalPiece {
    int level;
    /// The arm segment it hangs on; empty for the plant node.
    const char* parent;
    // For a row with a parent, position and depth are relative to that arm segment, so the detail
    // moves and turns with it.
    PlantPiece piece;
    /// 1 or 2: this detail brings that arm's spark emitter.
    int emitter = 0;
};

// Each segment turns about its anchor, and the key-frame positions place that same point. Changing
// an anchor shifts the segment in every pose. The horizontal values of the two arms roughly mirror
// each other: 0.6 against 0.4, 0.3 against 0.7.
constexpr engine::Vec2 kLeftArmAnchor0{0.6f, 0.2f};
constexpr engine::Vec2 kLeftArmAnchor1{0.3f, 0.2f};
constexpr engine::Vec2 kLeftArmAnchor2{0.604167f, 0.2f};
constexpr engine::Vec2 kRightArmAnchor0{0.4f, 0.2f};
constexpr engine::Vec2 kRightArmAnchor1{0.7f, 0.3f};
constexpr engine::Vec2 kRightArmAnchor2{0.4f, 0.2f};
// The centre, written out in rows that need no special anchor but must fill this place to reach
// the flag after it.
constexpr engine::Vec2 kMid{0.5f, 0.5f};

// Order matters: a segment's row has to stand before the rows that name it as parent, because the
// build looks the parent up by name as it goes. The six segments start in the pose of their mark 0
// key frame; for example, Image_a1_1 has -230.55, -31.92 and -2.29 in both tables.
const ArsenalPiece kPieces[] = {
    {1, "", {"Image_10", "Weapons_base__yy.png", {-70, -157}, 0}},
    {1, "", {"Image_16", "Weapons_base.png", {-75, -134}, 3}},
    {1, "", {"Image_20", "Weapons_arrow_bottom.png", {-75, -70}, 4}},
    {1, "", {"Image_22", "Weapons_arm__base.png", {-210, -120}, 2}},
    {1, "", {"Image_a1_0", "Weapons_arm_below_h.png", {-207.08f, -99.16f}, 3, 1, 1, 0, kLeftArmAnchor0}},
    {1, "", {"Image_a1_1", "Weapons_arm_limb_back.png", {-230.55f, -31.92f}, 9, 1, 1, -2.29f, kLeftArmAnchor1}},
    {1, "", {"Image_a1_2", "Weapons_arm_below_b.png", {-212.07f, -102.97f}, 11, 1, 1, 0, kLeftArmAnchor2}},
    {1, "Image_a1_1", {"Image_399", "Weapons_arm_limb_midd.png", {20, 40}, 4}},
    {1, "Image_a1_1", {"Image_41", "Weapons_arm_limb_front.png", {20, 60}, 6}},
    {1, "Image_a1_1", {"Image_43", "Weapons_arm_limb_front_zt.png", {20, 80}, 3}, 1},
    {1, "Image_a1_2", {"Image_27_1", "Weapons_arm_below_b_link1.png", {20, 30}, 5}},
    {1, "Image_a1_2", {"Image_27", "Weapons_arm_below_b_link1.png", {20, 50}, 5, 0.5f, 0.5f}},
    {1, "", {"Image_46", "Weapons_dorr.png", {-10, -60}, 0}},
    {1, "", {"Image_51", "Weaponspipe.png", {285, 0}, 0, 1, 2.5f}},
    {1, "", {"Image_56", "Weaponspipe_c.png", {285, 80}, 1}},
    {1, "", {"Image_51_0", "Weaponspipe.png", {300, 110}, 0, 1, 1.3f, 25}},
    {1, "", {"Image_52", "Weaponspipe.png", {320, -40}, 1, 1, 3.9f}},
    {1, "", {"Image_56_0", "Weaponspipe_c.png", {320, 60}, 2}},
    {1, "", {"Image_146", "Weapons_fan.png", {200, 150}, 0}},
    {1, "", {"Image_49_2", "Weapons_shell.png", {-150, -140}, 2}},
    {2, "", {"Image_84", "Weapons_arrow_bottom_z4.png", {-88, -26}, 8}},
    {2, "", {"Image_491", "Weapons_shell.png", {-130, -140}, 1}},
    {2, "", {"Image_46_0", "Weapons_dorr.png", {20, -60}, 3, 1, 1, 0, kMid, true}},
    {3, "", {"Image_84_0", "Weapons_arrow_bottom_z4.png", {-63, -26}, 8, 1, 1, 0, kMid, true}},
    {3, "Image_a1_1", {"Image_801", "Weapons_arm_limb_front_zt_ruand.png", {20, 90}, 7}},
    {3, "", {"Image_49_0", "Weapons_shell.png", {-110, -140}, 2}},
    {3, "", {"Image_69", "Weaponszpipe_td.png", {240, -120}, 0}},
    {3, "", {"Image_28", "Weaponshpipe.png", {150, -150}, 1, 19.19f, 1, 0, {0.0f, 0.5f}}},
    {4, "", {"Image_39", "Weapons_groundwire.png", {-160, -165}, 0}},
    {4, "", {"Image_39_0", "Weapons_groundwire.png", {10, -165}, 0, 1, 1, 0, kMid, true}},
    {4, "", {"Image_77", "Weapons_hand_top.png", {-76, 200}, 7}},
    {4, "", {"Image_80", "Weapons_hand_top_c1.png", {-76, 180}, 8}},
    {4, "", {"Image_83", "Weapons_hand_mid.png", {-76, 150}, 7}},
    {4, "", {"Image_85", "Weapons_hand_bottom.png", {-76, 110}, 6}},
    {4, "", {"Image_133", "Weapons_base_h1.png", {-114, -149}, 6}},
    {4, "", {"Image_133_0", "Weapons_base_h1.png", {-37, -149}, 5, 1, 1, 0, kMid, true}},
    {4, "", {"Image_64_0", "Weapons_base_h2.png", {-47, -116}, 0, 1, 1, 0, kMid, true}},
    {4, "", {"Image_64", "Weapons_base_h2.png", {-108, -117}, 0}},
    {5, "Image_a1_1", {"Image_93", "Weapons_arm_dx.png", {20, 20}, -1, 1, 1, -2}},
    {5, "", {"Image_130", "Weapons_hand_top_z.png", {-76, 210}, 16}},
    {5, "", {"Image_87", "Weapons_arrow_top.png", {-76, 78}, 5}},
    {5, "", {"Image_91_0", "Weapons_prop.png", {150, 60}, 1}},
    {6, "", {"Image_a2_0", "Weapons_arm_below_h.png", {79.2f, -90.97f}, 2, 1.5f, 1.5f, 0, kRightArmAnchor0, true}},
    {6, "", {"Image_a2_1", "Weapons_arm_limb_back.png", {115.38f, 6.55f}, 9, 1.5f, 1.5f, 6.15f, kRightArmAnchor1, true}},
    {6, "", {"Image_a2_2", "Weapons_arm_below_b.png", {86.46f, -98.54f}, 11, 1.5f, 1.5f, 0, kRightArmAnchor2, true}},
    {6, "Image_a2_1", {"Image_41_0", "Weapons_arm_limb_front.png", {20, 60}, 6, 1, 1, 0, kMid, true}},
    {6, "Image_a2_1", {"Image_39_1", "Weapons_arm_limb_midd.png", {20, 40}, 5, 1, 1, 0, kMid, true}},
    {6, "Image_a2_1", {"Image_80_0", "Weapons_arm_limb_front_zt_ruand.png", {20, 90}, 7, 1, 1, 0, kMid, true}},
    {6, "Image_a2_1", {"Image_43_0", "Weapons_arm_limb_front_zt.png", {20, 80}, 5, 1, 1, 0, kMid, true}},
    {6, "Image_a2_1", {"Image_104_0", "Weapons_arm_limb_back_z.png", {20, 10}, 21, 1, 1, 0, kMid, true}, 2},
    {6, "Image_a2_2", {"Image_27_2_3", "Weapons_arm_below_b_link1.png", {20, 30}, 9}},
    {6, "Image_a2_2", {"Image_27_0", "Weapons_arm_below_b_link1.png", {20, 50}, 9, 0.5f, 0.5f, 0, kMid, true}},
    {6, "", {"Image_22_0", "Weapons_arm__base.png", {80, -115}, 0, 1.5f, 1.5f, 0, kMid, true}},
    {6, "", {"Image_139", "Weapons_arrow_mid.png", {-76, 15}, 7}},
    {7, "", {"Image_142", "Weapons_wall.png", {300, 20}, 0}},
    {7, "", {"Image_148", "Weapons_d.png", {-76, -100}, 4}},
    {7, "", {"Image_49", "Weapons_base_hs2.png", {-140, -120}, 5}},
    {7, "", {"Image_49_1", "Weapons_base_hs2.png", {-10, -120}, 4, 1, 1, 0, kMid, true}},
    {7, "", {"Image_49_1_2", "Weapons_base_hs1.png", {-76, -120}, 6}},
    {7, "", {"Image_51_1", "Weaponspipe.png", {327, 0}, 0, 1, 2.5f}},
    {7, "", {"Image_51_0_0", "Weaponspipe.png", {342, 110}, 0, 1, 1.3f, 25}},
    {7, "", {"Image_51_0_1_0", "Weaponspipe.png", {362, -40}, 0, 1, 3.9f}},
    {7, "", {"Image_56_1", "Weaponspipe_c.png", {327, 80}, 1}},
    {7, "", {"Image_56_0_0", "Weaponspipe_c.png", {362, 60}, 1}},
    {8, "Image_a1_1", {"Image_104", "Weapons_arm_limb_back_z.png", {20, 10}, 21}},
    {9, "Image_a1_1", {"Image_850_0", "Weapons_arm_limb_back_bb.png", {20, 100}, 22}},
    {9, "Image_a1_1", {"Image_879", "Weapons_arm_limb_back_glow.png", {20, 70}, 11}},
    {9, "Image_a1_1", {"Image_840_0", "Weapons_arm_limb_front_lm.png", {20, 50}, 14}},
    {9, "Image_a1_2", {"Image_27_1_0", "Weapons_arm_below_b_link2.png", {20, 40}, 7}},
    {9, "Image_a1_2", {"Image_27_2", "Weapons_arm_below_b_link2.png", {20, 60}, 7, 0.5f, 0.5f}},
    {9, "Image_a2_1", {"Image_850", "Weapons_arm_limb_back_bb.png", {20, 100}, 22, 1, 1, 0, kMid, true}},
    {9, "Image_a2_1", {"Image_87_0", "Weapons_arm_limb_back_glow.png", {20, 70}, 11, 1, 1, 0, kMid, true}},
    {9, "Image_a2_1", {"Image_840", "Weapons_arm_limb_front_lm.png", {20, 50}, 14, 1, 1, 0, kMid, true}},
    {9, "Image_a2_1", {"Image_93_0", "Weapons_arm_dx.png", {20, 20}, -1, 1, 1, 0, kMid, true}},
    {9, "Image_a2_2", {"Image_27_2_3_0", "Weapons_arm_below_b_link2.png", {20, 40}, 10, 0.5f, 0.5f}},
    {9, "Image_a2_2", {"Image_27_0_0", "Weapons_arm_below_b_link2.png", {20, 60}, 10, 1, 1, 0, kMid, true}},
    {9, "", {"Image_91", "Weapons_prop.png", {180, 60}, 0}},
};

// Built from level 0 up, with one exception: the build holds back Image_65 until level 8.
const PlantPiece kEveryLevel[] = {
    {"Image_71", "Weapons_hand_dx.png", {-76, 100}, 2},
    {"Image_65", "Weapons_fanxx.png", {200, 150}, 0},
    {"Image_87_1", "Weapons_arrow_top_z.png", {-75, 82}, 6},
    {"Image_104_0_1", "Weapons_arrow_bottom_z2.png", {-76, -40}, 21, 1, 1, 0, {0.5f, 0.5f}, true},
};

/// One row of the arm key-frame table: the segment's key, its frame mark, target position and angle.
struct ArmKeyFrame {
    // 0 to 2 are the left arm's segments and 3 to 5 the right arm's, as assigned in
    // creatFachasActionImg.
    int key;
    // Only selects and orders the rows, in steps of five from 0 to 20. It isn't a time: each pose
    // takes 0.8 s to reach whatever the mark.
    int mark;
    float x;
    float y;
    float rotation;
};

// The loop goes from mark 20 back to mark 0, so a last pose that differs from the first is turned
// back during the next round's opening move. Segment 1, for instance, ends at 7.66 and returns to
// -2.29.
const ArmKeyFrame armKeyFrames[] = {
    {0, 0, -212.07f, -102.97f, 0},     {0, 5, -212.07f, -102.97f, -11.98f}, {0, 10, -212.07f, -102.97f, -11.98f},
    {0, 15, -212.07f, -102.97f, 0},    {0, 20, -212.07f, -102.97f, 0},      {1, 0, -230.55f, -31.92f, -2.29f},
    {1, 5, -246.05f, -36.42f, -2.29f}, {1, 10, -246.05f, -36.42f, -15.48f}, {1, 15, -228.05f, -35.92f, -15.48f},
    {1, 20, -230.55f, -31.92f, 7.66f}, {2, 0, -207.08f, -99.16f, 0},        {2, 5, -207.08f, -99.16f, -11.98f},
    {2, 10, -207.08f, -99.16f, -11.98f}, {2, 15, -207.08f, -99.16f, 0},     {2, 20, -207.08f, -99.16f, 0},
    {3, 0, 86.46f, -98.54f, 0},        {3, 5, 86.46f, -98.54f, 13.87f},     {3, 10, 86.46f, -98.54f, 13.87f},
    {3, 15, 86.46f, -98.54f, 0},       {3, 20, 86.46f, -98.54f, 0},         {4, 0, 115.38f, 6.55f, 6.15f},
    {4, 5, 133.38f, -2.45f, 6.15f},    {4, 10, 133.38f, -2.45f, 21.68f},    {4, 15, 114.38f, 4.05f, 21.68f},
    {4, 20, 114.38f, 4.05f, -0.29f},   {5, 0, 79.2f, -90.97f, 0},           {5, 5, 79.2f, -90.97f, 13.87f},
    {5, 10, 79.2f, -90.97f, 13.87f},   {5, 15, 79.2f, -90.97f, 0},          {5, 20, 79.2f, -90.97f, 0},
};

/// Segment node name to its key in `armKeyFrames`, per arm.
std::map<std::string, int> leftArmSegments;
// Both maps stay empty until creatFachasActionImg runs, and with an empty map updeteActionIn
// starts nothing.
std::map<std::string, int> rightArmSegments;

// Gives a borrowed pointer that plants[4] goes on owning, or null when there is no home data,
// fewer than five plants or an empty slot. Callers have to test it. The index 4 is also the number
// cGatherOver passes when it restarts production.
FactoryDataObject* arsenalRecord()
{
    const auto home = GameData::sharedData()->getHomeData();
    return home && home->plants.size() > 4 ? home->plants[4].get() : nullptr;
}

// A missing record, a negative slot or one past the end of the table falls back to product 0, so
// arsenalProducts must hold at least one row. When the item is unknown the result is an empty
// string.
std::string itemIconOfCurrentProduct()
{
    const FactoryDataObject* record = arsenalRecord();
    const int32_t row = record ? record->resourceSlot : 0;
    const auto index = static_cast<std::size_t>(row >= 0 && row < static_cast<int32_t>(arsenalProducts.size()) ? row : 0);
    const auto info = ItemsInfo::infoWithEquipmentId(static_cast<EquipmentIds>(arsenalProducts[index].itemId));
    return info ? info->icon : std::string();
}

} // namespace

// Ties the segment names from kPieces to the keys in armKeyFrames. A name changed in one place
// only would leave that segment motionless. The maps are assigned whole, so a repeated call does
// no harm.
void creatFachasActionImg()
{
    leftArmSegments = {{"Image_a1_2", 0}, {"Image_a1_1", 1}, {"Image_a1_0", 2}};
    rightArmSegments = {{"Image_a2_2", 3}, {"Image_a2_1", 4}, {"Image_a2_0", 5}};
}

Homeland_WeaponsPlant* Homeland_WeaponsPlant::Instance()
{
    // The initialiser runs once, on the first call, and fills the segment maps before anyone
    // receives the view and can build with it.
    static Homeland_WeaponsPlant* view = [] {
        auto* created = new Homeland_WeaponsPlant();
        creatFachasActionImg();
        return created;
    }();
    return view;
}

// Needed before the pictures are built on a new node. With armStarted still set, the new arms
// would stand still; with the old emitters kept, a new loop could capture sparks that belong to
// the previous pictures.
void Homeland_WeaponsPlant::resetPictureState()
{
    armStarted = {};
    sparkEmitters = {};
}

// Hands the record's stored count to couldGatherRes, which adds to readyAmount instead of setting
// it. Calling this twice without a gather between counts the same output twice.
void Homeland_WeaponsPlant::showStoredOutput()
{
    if (const FactoryDataObject* record = arsenalRecord(); record && record->readyAmount[0] > 0)
        couldGatherRes(record->readyAmount[0]);
}

// Level 0 is valid and gives just the kEveryLevel pieces other than Image_65. The steps run in a
// fixed order: pieces and sparks first, arm loops last, because a loop captures the spark that
// exists when it starts.
void Homeland_WeaponsPlant::buildLevelPictures(int level)
{
    engine::Node* node = plantNode.get();
    if (!node)
        return;
    const int shown = std::min(level, 9);
    for (const ArsenalPiece& entry : kPieces) {
        if (shown < entry.level)
            continue;
        // Parents are searched for among the plant node's direct children. If one could not be
        // created, its details are left out of this build and tried again in the next.
        engine::Node* parent = *entry.parent ? node->getChildByName(entry.parent) : node;
        if (!parent)
            continue;
        // Read before ensurePiece adds the child; afterwards the name would be found each time and
        // no spark would ever be made.
        const bool isNew = parent->getChildByName(entry.piece.name) == nullptr;
        engine::Node* piece = ensurePiece(parent, entry.piece);
        if (!piece || !isNew || entry.emitter == 0)
            continue;
        if (auto spark = createEmitter("penshe1.plist")) {
            spark->setAutoRemoveOnFinish(true);
            spark->setScale(0.4f);
            spark->setRotation(entry.emitter == 1 ? 45.0f : -45.0f);
            // Comes after setScale, which sets both axes; the negative x then mirrors the right
            // arm's spark and leaves y at 0.4.
            if (entry.emitter == 2)
                spark->setScaleX(-0.4f);
            // Stays hidden until the arm's loop reaches plantonCallBack.
            spark->setVisible(false);
            parent->addChild(spark.get(), 99);
            // Emitter numbers count from 1 and the slots from 0. updeteActionIn uses the same
            // offset for its arm number.
            sparkEmitters[static_cast<std::size_t>(entry.emitter - 1)] = spark;
        }
    }
    for (const PlantPiece& piece : kEveryLevel) {
        if (std::string(piece.name) == "Image_65" && shown < 8)
            continue;
        ensurePiece(node, piece);
    }
    // Called on every build. Arm 1 finds its segments from level 1, arm 2 not before level 6, and
    // armStarted turns the later calls into no-ops.
    updeteActionIn(1);
    updeteActionIn(2);
}

// Gives each segment of the arm its own endless sequence of equal length, which keeps the three in
// step. A round for arm 1 takes 0.5 + 5 x 0.8 + 2 = 6.5 s and for arm 2 it takes 7 s, so the two
// arms drift apart by half a second a round.
void Homeland_WeaponsPlant::updeteActionIn(int arm)
{
    using namespace engine;
    if (arm < 1 || arm > 2 || armStarted[static_cast<std::size_t>(arm - 1)] || !plantNode)
        return;
    const auto& segments = arm == 1 ? leftArmSegments : rightArmSegments;
    for (const auto& [name, key] : segments) {
        Node* segment = plantNode->getChildByName(name);
        if (!segment)
            continue;
        // The delay is part of the repeated sequence, so it is waited out in each round and not
        // just before the first.
        std::vector<FiniteTimeAction*> steps{DelayTime::create(0.5f * static_cast<float>(arm))};
        for (const int mark : {0, 5, 10, 15, 20}) {
            // The lambda copies `key` through an initialiser because C++17 doesn't allow a
            // structured binding to be captured directly. A mark without a row is left out, which
            // would shorten that segment's round and put it out of step with the others.
            const auto row = std::find_if(std::begin(armKeyFrames), std::end(armKeyFrames),
                                          [key = key, mark](const ArmKeyFrame& frame) { return frame.key == key && frame.mark == mark; });
            if (row != std::end(armKeyFrames))
                steps.push_back(Spawn::create(MoveTo::create(0.8f, {row->x, row->y}), RotateTo::create(0.8f, row->rotation)));
        }
        // The emitter as the view holds it now; a later one does not join a running loop.
        const std::shared_ptr<ParticleSystem> spark = sparkEmitters[static_cast<std::size_t>(arm - 1)];
        // The callback holds a shared pointer, so the emitter stays alive as long as the loop
        // does, even if it has left its parent. The three segments each make this call at the same
        // point of the round, which is harmless because showing it again changes nothing.
        steps.push_back(CallFunc::create([this, spark] { plantonCallBack(spark.get()); }));
        steps.push_back(DelayTime::create(2.0f));
        steps.push_back(CallFunc::create([this, spark] { plantonCallBack2(spark.get()); }));
        segment->runAction(RepeatForever::create(Sequence::create(steps)));
        // Set only once a segment has really been found. If it were set before the loop, a build
        // below level 6 would mark arm 2 as started and it would never move.
        armStarted[static_cast<std::size_t>(arm - 1)] = true;
    }
}

// Accepts null, since the loop also runs for an arm whose emitter could not be created.
void Homeland_WeaponsPlant::plantonCallBack(engine::Node* emitter)
{
    if (emitter)
        emitter->setVisible(true);
}

void Homeland_WeaponsPlant::plantonCallBack2(engine::Node* emitter)
{
    if (emitter)
        emitter->setVisible(false);
}

// The count is added even without a plant node, so output isn't lost while there is nothing to
// draw on. A negative count adds nothing and makes no icons.
void Homeland_WeaponsPlant::couldGatherRes(int32_t count)
{
    readyAmount += std::max(0, count);
    if (!plantNode)
        return;
    using namespace engine;
    const std::string icon = itemIconOfCurrentProduct();
    // The limit applies to all icons in the plant and not to one call: with 28 already there, a
    // count of 5 adds 5 to readyAmount but only 2 icons.
    for (int32_t i = 0; i < count && bubbles.size() < kMostIconsShown; ++i) {
        auto sprite = QVUtils::createSprite(icon);
        if (!sprite)
            continue;
        plantNode->addChild(sprite.get(), 1000);
        sprite->setTag(kBubbleTag);
        // An endless pulse between 0.6 and 0.75 of full size, 1.2 s a round. cGatherOver has to
        // stop it.
        sprite->runAction(RepeatForever::create(
            Sequence::create(EaseSineOut::create(ScaleTo::create(0.6f, 0.75f)), EaseSineOut::create(ScaleTo::create(0.6f, 0.6f)))));
        bubbles.push_back({sprite});
    }
    // Runs after the loop so that the new icons are in `bubbles` when the row is laid out.
    layOutRow(kIconSpacing);
    if (glow)
        glow->fstarAction();
}

// Ignores its argument and clears the whole amount, including output that had no icon because of
// the limit. Without a plant node it ends there, and production is not restarted from here.
void Homeland_WeaponsPlant::cGatherOver(int32_t)
{
    readyAmount = 0;
    if (!plantNode)
        return;
    using namespace engine;
    if (glow)
        glow->fstopAction();
    // The icons are children of the plant node, so the counter's position has to be converted to
    // that node's space. With no counter they fly to the plant's origin.
    const Vec2 target = counter ? plantNode->convertToNodeSpace(counter->cashPosition()) : Vec2{0.0f, 0.0f};
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        Node* icon = bubbles[i].node.get();
        // Ends the pulse, which would otherwise go on changing the scale during the flight.
        icon->stopAllActions();
        const float y = icon->getPositionY();
        BezierConfig curve;
        curve.endPosition = target;
        // The icon first leaves sideways at its own height and then climbs to the target from
        // below. For a target at (200, 300) and an icon at height 0, the control points are (150,
        // 0) and (200, 20).
        curve.controlPoint_1 = {target.x - 50.0f, y};
        curve.controlPoint_2 = {target.x, y + 20.0f};
        // Starts are 0.1 s apart: icon 0 lands after 1 s, icon 10 after 2 s, and the thirtieth
        // after 3.9 s. Each icon then removes itself from the plant.
        icon->runAction(Sequence::create(DelayTime::create(0.1f * static_cast<float>(i)), EaseSineIn::create(BezierTo::create(1.0f, curve)),
                                         RemoveSelf::create()));
    }
    // Only the list is emptied. The flying icons remain children of the plant node, and icons from
    // a new cycle start a fresh row with the full limit available.
    bubbles.clear();
    // Production restarts 2 s after the gather, and setcanSpeedUp follows one second later, once
    // the new cycle has been started. The timing is fixed and doesn't wait for the last icon. Both
    // calls hang on the plant node's action, so stopping that node's actions cancels whichever is
    // still due.
    plantNode->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([] { GameData::sharedData()->StartProduction(4, true); }),
                                          DelayTime::create(1.0f), CallFunc::create([] { GameData::sharedData()->setcanSpeedUp(4); })));
}
