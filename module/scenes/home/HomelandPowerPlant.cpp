// The power plant: fixed pieces, three battery pots that grow with the level, and a pipe network along
// which small power sprites travel. A level-up rebuilds the whole plant in its node.

#include "module/scenes/home/HomelandPlantViews.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/home/PlantZombie.h"
#include "module/scenes/home/Plantflicker.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

namespace {

/// Pot sizes of slots 1 to 3 by level 1 to 9; 0 is no pot.
constexpr int kPotSizes[9][3] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {2, 2, 2}, {3, 2, 2}, {3, 3, 2}, {3, 3, 3}};
// Each base in createPotsByLevel stands 15 points to the right of its pot's x: -239, 32 and 304.
constexpr float kPotX[3] = {-254.0f, 17.0f, 289.0f};

// Adds an unnamed child, so unlike ensurePiece it can't find an earlier copy and a second call
// adds a second sprite. Returns empty if the sprite can't be created; without a parent the sprite
// is returned unattached.
std::shared_ptr<engine::Sprite> addSprite(engine::Node* parent, const std::string& frame, const engine::Vec2& position, int z = 0)
{
    auto sprite = QVUtils::createSprite(frame, position);
    if (sprite && parent)
        parent->addChild(sprite.get(), z);
    return sprite;
}

} // namespace

Homeland_PowerPlant* Homeland_PowerPlant::Instance()
{
    static Homeland_PowerPlant* view = new Homeland_PowerPlant();
    return view;
}

// A bubble node of another type, or an empty one, makes the cast give null and queues 0.
int32_t Homeland_PowerPlant::flightAmountOf(const Bubble& bubble) const
{
    // Power flies to the counter as the bubble's own amount; the other plants send their cycle yield.
    const auto* shown = dynamic_cast<const KioskCashAnimation*>(bubble.node.get());
    return shown ? shown->amountInt : 0;
}

// Levels count from 1 and slots from 0: level 5, slot 1 reads kPotSizes[4][1] = 2. Outside the
// table the answer is 0, which callers take as no pot.
int Homeland_PowerPlant::potSizeAt(int level, int slot)
{
    if (level < 1 || level > 9 || slot < 0 || slot > 2)
        return 0;
    return kPotSizes[level - 1][slot];
}

// Adds everything without looking for what is already there, so the plant node must hold no
// earlier pictures. That is why a level-up goes through ResetPlayPowerAniamtions2, which empties
// the node first.
void Homeland_PowerPlant::buildLevelPictures(int level)
{
    engine::Node* node = plantNode.get();
    addSprite(node, "powerplant_track.png", {-0.5f, -77.5f});
    addSprite(node, "powerplant_voltage_sign.png", {128.0f, 69.0f});
    addSprite(node, "powerplant_voltage_banner.png", {128.0f, 16.0f});
    addSprite(node, "powerplant_electrodebox.png", {355.0f, -78.0f});
    addSprite(node, "powerplant_socket.png", {-153.0f, 35.0f});
    createPotsByLevel(level);
    GetPipesByLevel(level);
}

void Homeland_PowerPlant::createPotsByLevel(int level)
{
    potsNode = qv_adopt(engine::Node::create());
    // All three bases are shown at every level; a slot without a pot leaves its base bare.
    for (const float x : {-239.0f, 32.0f, 304.0f})
        addSprite(potsNode.get(), "powerplant_base.png", {x, -139.0f});
    for (int slot = 0; slot < 3; ++slot) {
        const int size = potSizeAt(level, slot);
        if (size == 0)
            continue;
        if (auto pot = GetLargepotByLevel(size)) {
            pot->setPosition({kPotX[slot], -165.0f});
            potsNode->addChild(pot.get());
        }
    }
    potsNode->setPosition({0.0f, 0.0f});
    if (plantNode)
        plantNode->addChild(potsNode.get());
}

// Takes a pot size of 1 to 3 as given by potSizeAt, not a plant level, and builds the frame names
// from it. The caller places the returned node and adds it to a parent.
std::shared_ptr<engine::Node> Homeland_PowerPlant::GetLargepotByLevel(int size)
{
    using namespace engine;
    auto pot = qv_adopt(Node::create());
    addSprite(pot.get(), "powerplant_base_console.png", {-88.0f, 112.0f});
    if (auto temp = addSprite(pot.get(), "powerplant_base_console_temp.png", {-100.0f, 120.0f})) {
        // Anchored at its right edge, the mask shrinks towards the right for 2 s and uncovers the
        // strip below from the left, then jumps back to full width in no time and starts over.
        if (auto mask = QVUtils::createSprite("powerplant_base_console_mask.png", {29.0f, 14.0f}, 1.0f, {1.0f, 0.5f})) {
            temp->addChild(mask.get());
            mask->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(2.0f, 0.0f, 1.0f), ScaleTo::create(0.0f, 1.0f, 1.0f))));
        }
    }
    addSprite(pot.get(), "powerplant_largepot_body_back.png", {-18.0f, 102.0f});
    addSprite(pot.get(), QVUtils::sprintf("powerplant_largepot_body_front_%d.png", size), {-4.0f, 99.0f});
    addSprite(pot.get(), QVUtils::sprintf("powerplant_largepot_lid_%d.png", size), {-4.0f, 191.0f});
    addSprite(pot.get(), QVUtils::sprintf("powerplant_largepot_top_%d.png", size), {-3.0f, 243.0f});
    // Sizes 1 and 2 share one small pot body; the lid and the wire have a frame for each size.
    addSprite(pot.get(), size == 3 ? "powerplant_smallpot_body_3.png" : "powerplant_smallpot_body_1_2.png", {67.0f, 49.0f});
    if (auto battery = addSprite(pot.get(), "powerplant_smallpot_body_battery_buttom.png", {67.0f, 50.0f}))
        runFrameLoop(battery.get(), "powerplant_smallpot_body_battery_%d.png", 0, 5, 1.0f);
    addSprite(pot.get(), QVUtils::sprintf("powerplant_smallpot_lid_%d.png", size), {67.0f, 84.0f});
    addSprite(pot.get(), "powerplant_smallpot_connection.png", {55.0f, 113.0f});
    addSprite(pot.get(), QVUtils::sprintf("powerplant_smallpot_connection_wire_%d.png", size), {58.0f, 111.0f});
    return pot;
}

// Builds the network in a node of its own: the accumulator, the pipes open at this level, the
// power sprites and last the joints. The power sprites must be in their list before their loops
// are started.
void Homeland_PowerPlant::GetPipesByLevel(int level)
{
    pipesNode = qv_adopt(engine::Node::create());
    if (plantNode)
        plantNode->addChild(pipesNode.get());
    engine::Node* pipes = pipesNode.get();
    addSprite(pipes, "powerplant_accumulator_buttom.png", {57.0f, 180.0f});
    if (auto accumulator = addSprite(pipes, "powerplant_accumulator_0.png", {57.0f, 180.0f}))
        runFrameLoop(accumulator.get(), "powerplant_accumulator_%d.png", 0, 9, 1.0f);
    // One pipe frame serves for all lengths: scaleX stretches it along its own axis and the
    // rotation then turns it, so at 90 degrees the scale sets the height. Level 1 shows four
    // pipes, level 2 five and level 3 all seven.
    struct Pipe {
        engine::Vec2 position;
        float scale;
        float rotation;
        int fromLevel;
    };
    const Pipe kPipes[] = {{{-354, 55}, 3.25f, 90, 1}, {{-84, 55}, 3.25f, 90, 2}, {{-84, 155}, 1, 90, 1}, {{188, 79}, 4.5f, 90, 3},
                           {{-215, 128}, 6.75f, 0, 1}, {{-41, 180}, 1.5f, 0, 1},  {{150, 180}, 1.25f, 0, 3}};
    for (const Pipe& pipe : kPipes) {
        if (level < pipe.fromLevel)
            continue;
        if (auto sprite = addSprite(pipes, "powerplant_pipe.png", pipe.position)) {
            sprite->setScaleX(pipe.scale);
            sprite->setRotation(pipe.rotation);
        }
    }
    // The animations pick their sprite by index, so those of an earlier build must go before the
    // new ones are added.
    powerSprites.clear();
    for (const float x : {-354.0f, -84.0f, 188.0f}) {
        if (auto power = addSprite(pipes, "powerplant_pipe_power.png", {x, -18.0f})) {
            // Stays hidden until runPowerLoop shows it, so a route that isn't open yet has no
            // sprite standing at its start.
            power->setVisible(false);
            powerSprites.push_back(power);
        }
    }
    ResetPlayPowerAniamtions(level);
    struct Connection {
        const char* frame;
        engine::Vec2 position;
        float rotation;
        int fromLevel;
        int toLevel;
    };
    // The joint at x = -89 changes with the second pot: a double one at level 1 only, a triple one
    // from level 2. An upper level of 99 lies beyond the nine levels of the pot table and so sets
    // no limit.
    const Connection kConnections[] = {{"powerplant_pipe_double_connection.png", {-350, 123}, 270, 1, 99},
                                       {"powerplant_pipe_double_connection.png", {-80, 175}, 270, 1, 99},
                                       {"powerplant_pipe_double_connection.png", {-89, 133}, 90, 1, 1},
                                       {"powerplant_pipe_triple_connection.png", {-89, 128}, 0, 2, 99},
                                       {"powerplant_pipe_double_connection.png", {182, 175}, 0, 3, 99}};
    for (const Connection& connection : kConnections) {
        if (level < connection.fromLevel || level > connection.toLevel)
            continue;
        if (auto sprite = addSprite(pipes, connection.frame, connection.position))
            sprite->setRotation(connection.rotation);
    }
}

// The second and third routes open at levels 2 and 3, the levels at which potSizeAt first gives
// their slots a pot.
void Homeland_PowerPlant::ResetPlayPowerAniamtions(int level)
{
    PlayPowerAnimation1();
    if (level >= 2)
        PlayPowerAnimation2();
    if (level >= 3)
        PlayPowerAnimation3();
}

namespace {

/// One pass of a power sprite: instant jumps and turns between timed straight moves.
struct PowerStep {
    enum Kind { Jump, Move, Turn } kind;
    engine::Vec2 point;
    // Seconds for a Move, degrees for a Turn, unused for a Jump. The point is unused for a Turn.
    float value;
};

// Shows the sprite and repeats the steps without end. Jumps and moves go to absolute points, but
// turns are relative, so the turns of one pass must add up to a multiple of 360 or the sprite
// would start each pass at a different angle.
void runPowerLoop(engine::Sprite* sprite, std::initializer_list<PowerStep> steps)
{
    using namespace engine;
    if (!sprite)
        return;
    sprite->setVisible(true);
    std::vector<FiniteTimeAction*> actions;
    for (const PowerStep& step : steps) {
        switch (step.kind) {
        case PowerStep::Jump: actions.push_back(MoveTo::create(0.0f, step.point)); break;
        case PowerStep::Move: actions.push_back(MoveTo::create(step.value, step.point)); break;
        case PowerStep::Turn: actions.push_back(RotateBy::create(0.0f, step.value)); break;
        }
    }
    sprite->runAction(RepeatForever::create(Sequence::create(actions)));
}

} // namespace

void Homeland_PowerPlant::PlayPowerAnimation1()
{
    if (powerSprites.size() < 1)
        return;
    // The durations keep an even speed of about 290 points per second: 146 points take 0.504 s and
    // 270 points 0.931 s. A changed point needs a new duration to match. The turns add up to 720,
    // and a pass takes about 1.9 s.
    runPowerLoop(powerSprites[0].get(), {{PowerStep::Jump, {-354, -18}, 0}, {PowerStep::Move, {-354, 128}, 0.504f}, {PowerStep::Turn, {}, 90},
                                         {PowerStep::Move, {-84, 128}, 0.931f}, {PowerStep::Turn, {}, 270}, {PowerStep::Move, {-84, 180}, 0.179f},
                                         {PowerStep::Turn, {}, 90}, {PowerStep::Move, {2, 180}, 0.297f}, {PowerStep::Turn, {}, 270}});
}

void Homeland_PowerPlant::PlayPowerAnimation2()
{
    if (powerSprites.size() < 2)
        return;
    // Climbs 198 points in 0.683 s, then shares the last leg of the first route, from x = -84 to 2
    // at height 180.
    runPowerLoop(powerSprites[1].get(), {{PowerStep::Jump, {-84, -18}, 0}, {PowerStep::Move, {-84, 180}, 0.683f}, {PowerStep::Turn, {}, 90},
                                         {PowerStep::Move, {2, 180}, 0.297f}, {PowerStep::Turn, {}, 270}});
}

void Homeland_PowerPlant::PlayPowerAnimation3()
{
    if (powerSprites.size() < 3)
        return;
    // Comes from the right side and travels left to x = 112, so it turns by 270 first and by 90 at
    // the end, the reverse of the second route.
    runPowerLoop(powerSprites[2].get(), {{PowerStep::Jump, {188, -18}, 0}, {PowerStep::Move, {188, 180}, 0.683f}, {PowerStep::Turn, {}, 270},
                                         {PowerStep::Move, {112, 180}, 0.262f}, {PowerStep::Turn, {}, 90}});
}

// Keeps the plant node, and with it the place the home base gave it, and replaces its children.
// The lists that point to the old children have to be emptied before the calls that fill them
// again.
void Homeland_PowerPlant::ResetPlayPowerAniamtions2(int level)
{
    if (!plantNode)
        return;
    plantNode->removeAllChildrenWithCleanup(true);
    levelLabel.reset();
    buildLevelPictures(level);
    addGlow();
    // couldGatherRes appends to this list; old entries would be laid out in the row along with the
    // new ones.
    bubbles.clear();
    couldGatherRes(0);
    // With the old figures still in the map, showWorkers would only move them, although they are
    // no longer in the plant, and create no new ones.
    figures.clear();
    showWorkers();
    addTitleAndLabel(level);
}

// Unlike the base version, this also takes the plant node out of the scene and empties it. The
// base call comes last because it resets plantNode, which the steps before it still need.
void Homeland_PowerPlant::leftsence()
{
    if (plantNode) {
        plantNode->removeFromParentAndCleanup(true);
        plantNode->removeAllChildrenWithCleanup(true);
    }
    if (potsNode) {
        potsNode->removeFromParentAndCleanup(true);
        potsNode->removeAllChildrenWithCleanup(true);
    }
    potsNode.reset();
    pipesNode.reset();
    powerSprites.clear();
    HomelandPlantViewBase::leftsence();
}
