// The worker figure's five poses: a key-frame table of the ten part angles, shared by every kind, looped
// as engine actions; walking poses move the figure, and each cycle's end may pick another pose.

#include "module/scenes/home/PlantZombie.h"

#include <vector>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/util/VorbelMathUtil.h"

namespace {

constexpr float kTenth = 0.1f;
constexpr float kCycleSeconds[PlantZombie::kPoseCount] = {5.1f, 4.1f, 1.6f, 1.6f, 1.6f};
/// The chance that a cycle's end changes the pose.
constexpr double kChangeChance = 0.2;

struct Key {
    // Tenths of a second from the start of the cycle. Frames must rise within a part, because the
    // gap between neighbours becomes the length of a turn.
    int frame;
    // Degrees, as an absolute rotation rather than a change from the key before.
    float angle;
};
using Keys = std::vector<Key>;

/// The angles of one pose by part slot 0 (head) to 9 (second foot).
struct PoseKeys {
    // A part that keeps still needs only one key: `runActionType` turns it there and
    // `actionForever` loops only parts with three or more.
    Keys parts[PlantZombie::kPartCount];
};

// The three walks share their step cycle.
#define WALK_FIRST_LEG {0, 446.99f}, {2, 477.89f}, {4, 490.25f}, {6, 471.23f}, {8, 450.03f}, {10, 390.17f}
// Each walk appends its own keys for frames 13, 15 and 16 to these shared beginnings, so the
// shared frames must stay below 13.
#define WALK_FIRST_FOOT {0, 1.85f}, {2, -4.28f}, {4, 15.98f}, {6, 57.22f}, {8, 108.95f}, {10, 136.79f}
#define WALK_SECOND_LEG {0, 52.4f}, {2, -6.1f}, {4, 10.34f}, {6, 32.58f}, {8, 90.65f}, {10, 96.98f}, {11, 94.72f}
#define WALK_SECOND_FOOT {0, 120.61f}, {2, 146.7f}, {4, 76.58f}, {6, 39.53f}, {8, -0.21f}, {10, 1.71f}, {11, 16.06f}

// For each part with three or more keys the last frame has to match the pose's entry in
// `kCycleSeconds`: 51 for 5.1 s, 41 for 4.1 s and 16 for 1.6 s. Otherwise the part's loop would
// drift against the others and against the cycle-end callback. Leg angles above 360 are full turns
// plus the visible angle: 446.99 points the same way as 86.99, close to the rig's 90.
const PoseKeys kPoses[PlantZombie::kPoseCount] = {
    // 0: stand, arms held forward with small twitches.
    {{{{0, 2.32f}, {51, 2.32f}},
      {{0, 0.0f}, {51, 0.0f}},
      {{0, 4.25f}, {1, 4.25f}, {21, 4.25f}, {22, 8.65f}, {30, 8.65f}, {31, 4.25f}, {35, 4.25f}, {36, 7.59f}, {44, 7.59f}, {45, 4.25f}, {51, 4.25f}},
      {{0, 0.0f}, {51, 0.0f}},
      {{0, 16.96f}, {1, 9.47f}, {8, 9.47f}, {9, 16.96f}, {35, 16.96f}, {36, 10.13f}, {44, 10.13f}, {45, 16.96f}, {51, 16.96f}},
      {{0, 0.0f}, {51, 0.0f}},
      {{0, 90.0f}, {51, 90.0f}},
      {{0, 0.0f}, {51, 0.0f}},
      {{0, 90.0f}, {51, 90.0f}},
      {{0, 0.0f}, {51, 0.0f}}}},
    // 1: stand, head bowed for most of the cycle.
    {{{{0, 0.08f}, {7, 0.08f}, {8, 7.5f}, {35, 7.5f}, {37, 0.08f}, {41, 0.08f}},
      {{0, 0.0f}, {41, 0.0f}},
      {{0, 7.76f}, {13, 7.76f}, {14, 9.84f}, {31, 9.84f}, {32, 7.76f}, {41, 7.76f}},
      {{0, -5.9f}},
      {{0, 17.46f}, {13, 17.46f}, {14, 15.3f}, {31, 15.3f}, {32, 17.46f}, {41, 17.46f}},
      {{0, -4.94f}},
      {{0, 96.77f}, {41, 96.77f}},
      {{0, -5.52f}, {41, -5.52f}},
      {{0, 89.07f}, {41, 89.07f}},
      {{0, 3.01f}, {41, 3.01f}}}},
    // 2: walk, arms forward.
    {{{{0, 2.32f}, {4, 7.5f}, {8, 2.37f}, {12, 6.52f}, {16, 3.07f}},
      {{0, 0.0f}, {4, 2.66f}, {8, 0.0f}, {12, 2.15f}, {16, 0.37f}},
      {{0, 4.25f}, {4, 9.44f}, {8, 4.3f}, {12, 8.45f}, {16, 5.01f}},
      {{0, 0.0f}},
      {{0, 16.96f}, {4, 22.14f}, {8, 17.01f}, {12, 21.15f}, {16, 17.71f}},
      {{0, 0.0f}},
      {WALK_FIRST_LEG, {13, 391.25f}, {15, 424.08f}, {16, 435.54f}},
      {WALK_FIRST_FOOT, {13, 52.01f}, {15, 12.28f}, {16, 7.06f}},
      {WALK_SECOND_LEG, {13, 70.12f}, {15, 82.86f}, {16, 67.63f}},
      {WALK_SECOND_FOOT, {13, 71.62f}, {15, 99.83f}, {16, 110.22f}}}},
    // 3: walk, arms raised.
    {{{{0, 2.32f}, {4, 7.5f}, {8, 2.37f}, {12, 6.52f}, {16, 3.07f}},
      {{0, 0.0f}, {4, 2.66f}, {8, 0.0f}, {12, 2.15f}, {16, 0.37f}},
      {{0, -47.24f}, {4, -40.09f}, {8, -47.24f}, {12, -40.09f}, {16, -47.24f}},
      {{0, 0.0f}},
      {{0, -70.85f}, {4, -62.86f}, {8, -70.85f}, {12, -62.86f}, {16, -70.85f}},
      {{0, 0.0f}},
      {WALK_FIRST_LEG, {13, 391.25f}, {15, 424.08f}, {16, 435.54f}},
      {WALK_FIRST_FOOT, {13, 52.01f}, {15, 12.28f}, {16, 7.06f}},
      {WALK_SECOND_LEG, {13, 70.12f}, {15, 82.86f}, {16, 67.63f}},
      {WALK_SECOND_FOOT, {13, 71.62f}, {15, 99.83f}, {16, 110.22f}}}},
    // 4: walk, elbows bent.
    {{{{0, 2.32f}, {4, 7.65f}, {8, 2.32f}, {12, 7.65f}, {16, 2.32f}},
      {{0, 0.0f}, {4, 5.33f}, {8, 0.0f}, {12, 5.33f}, {16, 0.0f}},
      {{0, 13.49f}, {4, 18.43f}, {8, 13.49f}, {12, 18.43f}, {16, 13.49f}},
      {{0, -99.35f}},
      {{0, 44.46f}, {4, 49.79f}, {8, 44.46f}, {12, 49.79f}, {16, 44.46f}},
      {{0, -83.46f}},
      {WALK_FIRST_LEG, {13, 391.14f}, {15, 424.08f}, {16, 435.54f}},
      {WALK_FIRST_FOOT, {13, 60.2f}, {15, 12.28f}, {16, 7.06f}},
      {WALK_SECOND_LEG, {13, 73.68f}, {15, 82.86f}, {16, 67.63f}},
      {WALK_SECOND_FOOT, {13, 63.57f}, {15, 99.83f}, {16, 110.22f}}}},
};

#undef WALK_FIRST_LEG
#undef WALK_FIRST_FOOT
#undef WALK_SECOND_LEG
#undef WALK_SECOND_FOOT

/// Grouped by pose, within a pose by part from slot 9 down to 0, within a part by frame.
std::vector<ZMComponentActionConfig> buildTable()
{
    std::vector<ZMComponentActionConfig> table;
    for (int pose = 0; pose < PlantZombie::kPoseCount; ++pose) {
        // The order of parts does not matter to the lookup, which files entries by slot. The order
        // of keys within a part does, as it is carried over unchanged.
        for (int part = PlantZombie::kPartCount - 1; part >= 0; --part) {
            for (const Key& key : kPoses[pose].parts[part])
                table.push_back({pose, part, key.frame, 0.0f, 0.0f, key.angle});
        }
    }
    return table;
}

using PoseLookup = std::vector<ZMComponentActionConfig>[PlantZombie::kPoseCount][PlantZombie::kPartCount];
// Indexed by pose, then part slot, and shared by all figures.
PoseLookup actionConfigMap;
bool actionConfigReady = false;

double unitDraw() { return static_cast<double>(VorbelMathUtil::randomFloatFrom(0.0f, 1.0f)); }

} // namespace

const std::vector<ZMComponentActionConfig>& PlantZombie::actionConfigTable()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<ZMComponentActionConfig> table = buildTable();
    return table;
}

void PlantZombie::initActionConfig()
{
    // Filling the lookup twice would append every key again. A walk part would then step from
    // frame 16 back to frame 0, which `actionForever` would turn into a length of -1.6 s.
    if (actionConfigReady)
        return;
    for (const ZMComponentActionConfig& entry : actionConfigTable())
        actionConfigMap[entry.action][entry.component].push_back(entry);
    actionConfigReady = true;
}

const std::vector<ZMComponentActionConfig>& PlantZombie::keyFramesOf(ZMCActionType pose, int part)
{
    // A static empty list, so that the reference returned for a bad pose or part does not point to
    // a dead local.
    static const std::vector<ZMComponentActionConfig> none;
    if (pose < 0 || pose >= kPoseCount || part < 0 || part >= kPartCount)
        return none;
    // Lets callers ask for keys before a figure has been created.
    initActionConfig();
    return actionConfigMap[pose][part];
}

float PlantZombie::cycleSecondsOf(ZMCActionType pose)
{
    return pose >= 0 && pose < kPoseCount ? kCycleSeconds[pose] : 0.0f;
}

ZMCActionType PlantZombie::randomPose()
{
    // The cast cuts off the fraction, giving each pose a fifth of the range: a draw of 0.5 becomes
    // 2.5 and picks pose 2.
    return static_cast<ZMCActionType>(unitDraw() * kPoseCount);
}

void PlantZombie::runActionType(ZMCActionType pose)
{
    // An unknown pose changes nothing, and the figure carries on with what it was doing.
    if (pose < 0 || pose >= kPoseCount)
        return;
    actionType = pose;
    // The heading changes only here, and only for a walk that starts beyond a bound. A figure
    // standing at x = 200 keeps facing outwards until a walk is chosen.
    if (isWalkingPose(pose)) {
        if (getPositionX() < -kWalkBound)
            direction = 1;
        else if (getPositionX() > kWalkBound)
            direction = -1;
    }
    for (int part = 0; part < kPartCount; ++part) {
        const auto& keys = keyFramesOf(pose, part);
        engine::Sprite* sprite = parts[static_cast<std::size_t>(part)].get();
        // Parts can be missing, for instance slots 8 and 9 of kind 21.
        if (keys.empty() || !sprite)
            continue;
        // The old loop has to end first, or it would go on turning the sprite against the blend.
        sprite->stopAllActions();
        sprite->runAction(engine::RotateTo::create(kTenth, keys.front().rotation));
    }
    // A direction of -1 mirrors the whole figure, children included. Any other x scale set on the
    // node is overwritten at each pose start.
    setScaleX(static_cast<float>(direction));
    stopAllActions();
    // The wait equals the blend time, so the loops begin when the parts have reached their first
    // angles.
    runAction(engine::Sequence::create(engine::DelayTime::create(kTenth), engine::CallFunc::create([this] { actionForever(); })));
}

void PlantZombie::actionForever()
{
    using namespace engine;
    const ZMCActionType pose = actionType;
    for (int part = 0; part < kPartCount; ++part) {
        const auto& keys = keyFramesOf(pose, part);
        Sprite* sprite = parts[static_cast<std::size_t>(part)].get();
        // One key means a fixed angle, and the parts with two keys have the same angle in both, so
        // the blend has already put them where they belong.
        if (keys.size() < 3 || !sprite)
            continue;
        sprite->stopAllActions();
        std::vector<FiniteTimeAction*> steps;
        // Starts at key 1 because the blend has already reached key 0. Pose 1's head, going from
        // frame 8 to 35 at 7.5 degrees, gets a 2.7 s turn that simply holds. On later rounds the
        // first step leaves from the last key's angle instead: pose 2's head first goes from 2.32
        // to 7.5, afterwards from 3.07 to 7.5.
        for (std::size_t k = 1; k < keys.size(); ++k)
            steps.push_back(RotateTo::create(static_cast<float>(keys[k].frame - keys[k - 1].frame) * kTenth, keys[k].rotation));
        sprite->runAction(RepeatForever::create(Sequence::create(steps)));
    }
    stopAllActions();
    const float cycle = cycleSecondsOf(pose);
    if (isWalkingPose(pose)) {
        // The step is fixed when the action is built: 40 units in 1.6 s towards the current
        // direction. Turning round therefore takes a new `runActionType`, not just a new
        // `direction`.
        runAction(RepeatForever::create(Sequence::create(MoveBy::create(cycle, {kWalkStep * static_cast<float>(direction), 0.0f}),
                                                         CallFunc::create([this] { actionWaalkEnd(); }))));
    } else {
        runAction(RepeatForever::create(Sequence::create(DelayTime::create(cycle), CallFunc::create([this] { actionWaitEnd(); }))));
    }
}

void PlantZombie::actionWaitEnd()
{
    // The random pick can be the same pose again, which merely restarts it, so the pose really
    // changes in about 0.16 of the cycle ends.
    if (unitDraw() < kChangeChance)
        runActionType(randomPose());
}

void PlantZombie::actionWaalkEnd()
{
    const float x = getPositionX();
    // Being past a bound is not enough: a figure at x = 200 that has already turned to -1 is on
    // its way back and keeps the ordinary chance. Walking out from 0 in steps of 40, it is still
    // inside at 160 and past the bound at 200.
    const bool headingOut = (x < -kWalkBound && direction == -1) || (x > kWalkBound && direction == 1);
    const double chance = headingOut ? 1.0 : kChangeChance;
    if (unitDraw() >= chance)
        return;
    const double b = unitDraw();
    // Three in ten for each stand, otherwise the same walk again. That last case is what turns a
    // figure round at a bound, since `runActionType` sets the heading anew; between the bounds it
    // just restarts the walk.
    runActionType(b < 0.3 ? 0 : b < 0.6 ? 1 : actionType);
}
