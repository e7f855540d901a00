// The smelting works: three pots that grow with the level, belt, shelves and crane, a particle effect over
// every open pot, and magma bubbles that rise in each pot, drop onto the belt and ride it away.

#include "module/scenes/home/HomelandPlantViews.h"

#include <cstring>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ParticleSystem.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// A picture with the inclusive span of levels in which it shows. A row past its last level is
// hidden, not removed, so its name stays taken on the plant node.
struct LevelPiece {
    PlantPiece piece;
    int firstLevel;
    int lastLevel;
};

// With the anchor on the top edge, stretching the picture leaves its upper end at the listed
// position and sends the added length downwards.
constexpr engine::Vec2 kTallMagmaAnchor{0.5f, 1.0f};
constexpr float kTallMagmaScale = 6.7f;

// Pot pictures take over from one another without a gap: the left pot uses levels 1-3, 4-6 and
// 7-9, the middle one 2-4, 5-7 and 8-9, the right one 3-5, 6-8 and 9. Moving one boundary means
// moving its neighbour too, or two pots overlap or none shows.
const LevelPiece kPieces[] = {
    {{"Image_15", "smelting_care_fire.png", {102, 27}, 0}, 1, 9},
    {{"Image_g_0", "smelting_pot_1.png", {-187, 7}, 0}, 1, 3},
    {{"Image_g_01", "smelting_pot_2.png", {-187, 5}, 0}, 4, 6},
    {{"Image_g_02", "smelting_pot_3.png", {-187, 5}, 0}, 7, 9},
    {{"Image_g_1", "smelting_pot_railing_2.png", {-187, -89}, 1}, 1, 9},
    {{"Image_g_2", "smelting_pot_magma_1.png", {-187, 93}, 6}, 1, 9},
    {{"Image_g_3", "smelting_pot_magma_2.png", {-186, 79}, 3, 1.0f, kTallMagmaScale, 0, kTallMagmaAnchor}, 1, 9},
    {{"Image_g_4", "smelting_pot_magma_3.png", {-186, -105}, 4}, 1, 9},
    {{"Image_g_11_0", "smelting_pot_railing_1.png", {2, -83}, 1}, 1, 1},
    {{"Image_g_11_1", "smelting_pot_railing_1.png", {191, -83}, 1}, 1, 2},
    {{"Image_g_0_0", "smelting_pot_1.png", {3, 5}, 0}, 2, 4},
    {{"Image_g_01_0", "smelting_pot_2.png", {2, 4}, 0}, 5, 7},
    {{"Image_g_02_0", "smelting_pot_3.png", {2, 4}, 0}, 8, 9},
    {{"Image_g_1_0", "smelting_pot_railing_2.png", {2, -87}, 1}, 2, 9},
    {{"Image_g_2_0", "smelting_pot_magma_1.png", {2, 90}, 6}, 2, 9},
    {{"Image_g_3_0", "smelting_pot_magma_2.png", {3, 81}, 3, 1.0f, kTallMagmaScale, 0, kTallMagmaAnchor}, 2, 9},
    {{"Image_g_4_0", "smelting_pot_magma_3.png", {3, -107}, 4}, 2, 9},
    {{"Image_g_0_1", "smelting_pot_1.png", {192, 7}, 0}, 3, 5},
    {{"Image_g_01_1", "smelting_pot_2.png", {191, 7}, 0}, 6, 8},
    {{"Image_g_02_1", "smelting_pot_3.png", {191, 7}, 0}, 9, 9},
    {{"Image_g_1_1", "smelting_pot_railing_2.png", {190, -89}, 1}, 3, 9},
    {{"Image_g_2_1", "smelting_pot_magma_1.png", {193, 93}, 6}, 3, 9},
    {{"Image_g_3_1", "smelting_pot_magma_2.png", {193, 84}, 3, 1.0f, kTallMagmaScale, 0, kTallMagmaAnchor}, 3, 9},
    {{"Image_g_4_1", "smelting_pot_magma_3.png", {194, -105}, 4}, 3, 9},
    {{"Image_40_0", "smelting_shelf.png", {302, 64}, 0}, 6, 9},
    {{"Image_9", "smelting_belt_entry.png", {-342, -103}, 1, -1.0f}, 1, 9},
    {{"Image_9_0", "smelting_belt_entry.png", {335, -104}, 1}, 1, 9},
    {{"Image_12", "smelting_belt_shadow.png", {-2, -138}, 0}, 1, 9},
    {{"Image_13", "smelting_belt.png", {-3, -114}, 2}, 1, 9},
    {{"Image_14", "smelting_belt_magma.png", {-3, -112}, 3, 13.0f}, 1, 9},
    {{"Image_14_0", "smelting_belt_track.png", {-3, -127}, 3}, 7, 9},
    {{"Image_40", "smelting_shelf.png", {-304, 62}, 0}, 3, 9},
    {{"Image_41", "smelting_ceiling_hook_back.png", {-350, 145}, 0}, 4, 9},
    {{"Image_42", "smelting_ceiling.png", {-359, 80}, 0}, 4, 9},
    {{"Image_43", "smelting_ceiling_hook_front.png", {-366, 144}, 0}, 4, 9},
    {{"Image_46", "smelting_warning.png", {97, 64}, 0}, 7, 9},
};

/// The magma bubbles' way through one pot.
struct BubbleWay {
    engine::Vec2 start;
    engine::Vec2 rising[5];
    engine::Vec2 spout;
    engine::Vec2 drop;
    // Seconds from the drop point to kBeltEnd. The distances differ by pot, and 459 units in 5 s,
    // 270 in 3 s and 80 in 1 s keep the belt speed between 80 and 92 units a second.
    float ride;
};
const BubbleWay kWays[3] = {
    {{-186, 84}, {{-210, 100}, {-163, 101}, {-185, 104}, {-196, 99}, {-178, 97}}, {-186, 84}, {-186, -110}, 5.0f},
    {{3, 84}, {{-21, 100}, {26, 101}, {4, 104}, {-7, 99}, {11, 97}}, {3, 84}, {3, -110}, 3.0f},
    {{193, 84}, {{169, 100}, {216, 101}, {194, 104}, {183, 99}, {201, 97}}, {193, 84}, {193, -110}, 1.0f},
};
constexpr engine::Vec2 kBeltEnd{273, -111};

// Compares the text, not the pointer. One row per pot carries this frame, which is what gives each
// pot a single emitter.
bool isMagmaTop(const char* frame) { return std::strcmp(frame, "smelting_pot_magma_1.png") == 0; }

} // namespace

Homeland_SmelterPlant* Homeland_SmelterPlant::Instance()
{
    static Homeland_SmelterPlant* view = new Homeland_SmelterPlant();
    return view;
}

// Pools and flags must be reset together. A flag left set would make addpatricie skip the pot and
// leave its pool empty; a pool left full would receive a second set of sprites.
void Homeland_SmelterPlant::resetPictureState()
{
    for (auto& pool : pools)
        pool.clear();
    poolFilled = {};
}

// Pots opened by the new level get their bubbles here; pots filled earlier are passed over through
// poolFilled.
void Homeland_SmelterPlant::addImgForLvUp(int level)
{
    HomelandPlantViewBase::addImgForLvUp(level);
    addpatricie(level);
}

void Homeland_SmelterPlant::buildLevelPictures(int level)
{
    engine::Node* node = plantNode.get();
    if (!node || level < 1)
        return;
    // The table ends at level 9. Without the cap, level 10 would lie past each lastLevel and hide
    // the whole plant.
    const int shown = std::min(level, 9);
    for (const LevelPiece& entry : kPieces) {
        if (shown < entry.firstLevel)
            continue;
        // Must be read before ensurePiece, which leaves a child of that name behind. The emitter
        // has no name of its own, so this test is what stops a rebuild from adding another.
        const bool isNew = node->getChildByName(entry.piece.name) == nullptr;
        engine::Node* piece = ensurePiece(node, entry.piece);
        if (!piece)
            continue;
        // Rows already outgrown are still created and then hidden: a first build at level 9 makes
        // all three left pots and leaves only the last one visible.
        if (shown > entry.lastLevel)
            piece->setVisible(false);
        if (isNew && isMagmaTop(entry.piece.frame)) {
            if (auto emitter = createEmitter("smelting.plist")) {
                emitter->setPosition(entry.piece.position);
                emitter->setScale(0.5f);
                emitter->setAutoRemoveOnFinish(true);
                node->addChild(emitter.get(), 8, 1);
            }
        }
    }
}

void Homeland_SmelterPlant::addpatricie(int level)
{
    if (level < 1 || !plantNode)
        return;
    for (int pot = 0; pot < 3; ++pot) {
        // Pots count from 0, so pot 2 needs level 3, the same level at which its pictures start in
        // kPieces.
        if (level < pot + 1 || poolFilled[static_cast<std::size_t>(pot)])
            continue;
        poolFilled[static_cast<std::size_t>(pot)] = true;
        auto& pool = pools[static_cast<std::size_t>(pot)];
        for (int i = 0; i < 10; ++i) {
            for (const char* frame : {"smelting_magma_bubble_2.png", "smelting_magma_bubble_1.png"}) {
                auto bubble = QVUtils::createSprite(frame, kWays[pot].start);
                if (!bubble)
                    continue;
                plantNode->addChild(bubble.get(), 100);
                // Invisible means free: launchBubble reads visibility to tell a waiting bubble
                // from one in flight.
                bubble->setVisible(false);
                pool.push_back(bubble);
            }
        }
    }
}

// The pool is a queue with the longest-unused bubble in front. If that one is still visible, the
// others are in flight too and the launch is dropped. A left-pot flight lasts 0.2 + 0.4 + 1.5 + 5
// = 7.1 s, shared among up to 20 bubbles.
void Homeland_SmelterPlant::launchBubble(int pot)
{
    using namespace engine;
    auto& pool = pools[static_cast<std::size_t>(pot)];
    if (pool.empty() || pool.front()->isVisible())
        return;
    const BubbleWay& way = kWays[pot];
    const auto pick = static_cast<int>(VorbelMathUtil::randomNumberFrom(0, 4));
    std::shared_ptr<Sprite> bubble = pool.front();
    // The clamp keeps the index inside the five rising points whatever number comes back.
    bubble->setPosition(way.rising[std::clamp(pick, 0, 4)]);
    // The previous flight left the bubble at full scale, so it has to shrink again before it can
    // grow.
    bubble->setScale(0.1f);
    bubble->runAction(Sequence::create(Show::create(), ScaleTo::create(0.2f, 1.0f), MoveTo::create(0.4f, way.spout),
                                       MoveTo::create(1.5f, way.drop), MoveTo::create(way.ride, kBeltEnd), Hide::create()));
    pool.erase(pool.begin());
    pool.push_back(bubble);
}
