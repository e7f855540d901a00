// Swimming paths found by ray casts, landing places and the curve to them, the start and stop of the
// flying or swimming animation, the jetpack start and the wing-flap.
#include "module/hunt/zombie/Zombie.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionTween.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieEscapePlaceInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/ActionAreaRoofArea.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/zombie/RayCastCallbackForZombieVision.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/util/DataNode.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "module/util/VorbelMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Vec2;
using zombie_setup::uniform;

// A path of swim targets ends at a landing area, the border or the surface; the bound keeps a level without
// any of them from planning for ever.
constexpr int kMaxSwimSegments = 24;

// A zombie without a record gets kind 0, which no switch in these methods lists, so it takes their
// default branches.
int kindOf(const Zombie& zombie) { return zombie.info ? static_cast<int>(zombie.info->zombieId) : 0; }

/// Where the zombie last came into an action area; its own x when it entered none.
float lastEnteredAreaX(const Zombie& zombie)
{
    // The last entry of a list is the latest one. The touched areas are asked only when the first
    // list is empty or ends in an empty pointer.
    for (const auto* areas : {&zombie.actionAreas, &zombie.actionAreasTouched})
        if (!areas->empty() && areas->back())
            return areas->back()->areaPosition().x;
    return zombie.getPositionX();
}

} // namespace

// Tests one straight stretch of water and returns true only if neither an obstacle nor the height
// limit cuts it. `reached` is written either way: the stopping point, drawn back towards `from`.
bool Zombie::checkSwimPath(const Vec2& from, const Vec2& to, bool mayBreakSurface, Vec2& reached)
{
    RayCastCallbackForZombieVision ray;
    // Box2D does not accept a ray without length, so equal points skip the cast and count as
    // unobstructed.
    if (world && from.distance(to) > 0.0f)
        world->RayCast(&ray, Box2dHelper::toMeters(from), Box2dHelper::toMeters(to));
    Vec2 candidate = to;
    bool free = true;
    // A fraction below 0.0001 is read as no hit. After a real hit the height limit is not tested,
    // since the point already lies on the obstacle.
    if (ray.fraction >= 0.0001f) {
        candidate = from + (to - from) * ray.fraction;
        free = false;
    } else {
        // With the surface at 500 and a swim depth of 40, a normal stretch may rise to 460, and
        // one that may break the surface to 510.
        const float allowed = mayBreakSurface ? waterSurfaceY + 10.0f : waterSurfaceY - swimDepth;
        if (candidate.y > allowed) {
            candidate.y = allowed;
            free = false;
        }
    }
    const float length = candidate.distance(from);
    // The point is pulled back 10 units: a stretch from x 0 that stops at 100 yields 90. Under 10
    // units it yields `from` itself, which avoids both a division by zero and a point behind the
    // start.
    reached = length < 10.0f ? from : candidate + (from - candidate) * (10.0f / length);
    return free;
}

// Picks the next point of a swim path, in order of preference: a near landing area, the level
// border, a random free height ahead, and last a move straight up. `goesOn` comes back false when
// the path should end at the returned point.
Vec2 Zombie::calculateRandomSwimTarget(const Vec2& s, bool right, float distance, bool& goesOn)
{
    const float d = right ? distance : -distance;
    // L is the room the body needs below its position and U the room above it. Template 109 gets
    // 30 units less below than the others.
    const float L = std::fabs(lowestPointY) + (static_cast<int>(actorTemplate) == 109 ? -20.0f : 10.0f);
    const float U = standingHeight + 10.0f;
    Vec2 reached;
    if (const auto area = checkClosesLandingAreaForSwimming(right)) {
        const Vec2 landing = area->areaPosition();
        // The ray aims L above the landing place so that the lower body clears it, but the place
        // itself is returned as the target.
        if (landing.distance(s) < 200.0f && checkSwimPath({s.x, s.y - 10.0f}, {landing.x, landing.y + L}, false, reached)) {
            goesOn = false;
            return landing;
        }
    }
    if (levelInfo) {
        const float border = right ? levelInfo->rightBorder : levelInfo->leftBorder;
        // The border counts from less than 250 units away and only if the level line to it is
        // free. The target lies 200 beyond it, so a right border at 3000 gives 3200 and the
        // swimmer leaves the level.
        if (std::fabs(border - s.x) < 250.0f && checkSwimPath(s, {border, s.y}, false, reached)) {
            goesOn = false;
            return {border + (right ? 200.0f : -200.0f), s.y};
        }
    }
    std::vector<std::shared_ptr<DataNode>> candidates;
    for (int i = 0; i < 20; ++i) {
        // The twenty tries step the height change down by 25, from 250 above the start to 225
        // below it.
        const float v = 250.0f - 25.0f * static_cast<float>(i);
        Vec2 upper, middle, lower;
        // Three rays stand for the upper edge, the middle and the lower edge of the body, and a
        // height counts only if all are free. Only the upper one may rise above the surface. The
        // point kept is the middle ray's, already drawn back by 10 units.
        const bool a = checkSwimPath({s.x, s.y + 0.6f * U}, {s.x + d, s.y + U + v}, true, upper);
        const bool b = checkSwimPath(s, {s.x + d, s.y + v}, false, middle);
        const bool c = checkSwimPath({s.x, s.y - 0.6f * L}, {s.x + d, s.y + v - L}, false, lower);
        if (a && b && c)
            candidates.push_back(DataNode::dataWithPoint(middle));
    }
    // Without a free height the swimmer goes 100 units straight up. With the surface at 500 and a
    // depth of 40, a start at 400 would give 500, which is cut to 461 and ends the path.
    Vec2 answer{s.x, s.y + 100.0f};
    goesOn = true;
    if (!candidates.empty()) {
        VorbelMathUtil::shuffleArray(candidates);
        answer = candidates.front()->point(0);
    } else if (answer.y > waterSurfaceY - (swimDepth - 1.0f)) {
        answer.y = waterSurfaceY - (swimDepth - 1.0f);
        goesOn = false;
    }
    if (isMysterious) {
        // From the limit on it keeps to the top of its depth for three plans, then counts afresh.
        const bool pastByOne = swimTargetTries == swimTargetTriesLimit + 1;
        // Counting from 0 with a limit of 5, plans 5, 6 and 7 are lifted to the top. `pastByOne`
        // was read before this step, so it is true on the seventh, which resets the count and
        // draws a new limit. Plans that end at a landing area or border return earlier and are not
        // counted.
        swimTargetTries += 1;
        if (swimTargetTries >= swimTargetTriesLimit) {
            answer.y = waterSurfaceY - swimDepth;
            goesOn = true;
        }
        if (pastByOne) {
            swimTargetTries = 0;
            swimTargetTriesLimit = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(5, 8));
        }
    }
    return answer;
}

// Finds the nearest roof area in the swimming direction. Areas are filtered against the last
// entered area's x but measured from the zombie's own x. An area must be closer than 2500 units,
// and the result is empty when none fits.
std::shared_ptr<ActionAreaRoofArea> Zombie::checkClosesLandingAreaForSwimming(bool right)
{
    const float x = getPositionX();
    const float entered = lastEnteredAreaX(*this);
    std::shared_ptr<ActionAreaRoofArea> best;
    float bestDistance = 2500.0f;
    for (const auto& area : roofAreas) {
        if (!area)
            continue;
        const float ax = area->areaPosition().x;
        if (right ? ax < entered : ax > entered)
            continue;
        const float distance = right ? ax - x : x - ax;
        if (distance < bestDistance) {
            best = area;
            bestDistance = distance;
        }
    }
    return best;
}

void Zombie::calculateSwimmingPath()
{
    swimPath.clear();
    // Within 5 units of its highest swimming level, or above it, the zombie plans nothing: the
    // path stays empty and the swimming flags stay as they were.
    if (getPositionY() > waterSurfaceY - swimDepth + 5.0f)
        return;
    Vec2 p = getPosition();
    for (int segment = 0; segment < kMaxSwimSegments; ++segment) {
        bool goesOn = false;
        Vec2 next = calculateRandomSwimTarget(p, facingRight, 250.0f + uniform() * 100.0f, goesOn);
        // An ending is asked again with a short step of 60, which may find a way round where the
        // long one found none. A landing area or border gives the same answer again, as those
        // checks do not use the distance.
        if (!goesOn)
            next = calculateRandomSwimTarget(p, facingRight, 60.0f, goesOn);
        auto piece = DataNode::create();
        // Doubling the end points as control points makes the height ease in and out. Over a rise
        // of 100 the curve has climbed about 16 after a quarter of the way and 50 at half.
        piece->setPoint(0, p);
        piece->setPoint(1, p);
        piece->setPoint(2, next);
        piece->setPoint(3, next);
        swimPath.push_back(piece);
        if (!goesOn)
            break;
        p = next;
    }
    if (swimPath.empty())
        return;
    // The first piece moves into the curve `followCurve` steers by. The rest wait in `swimPath`
    // until `checkIfSwimmingPathEnded` takes them one by one.
    const auto& first = swimPath.front();
    flightCurveStart = first->point(0);
    flightCurveControl1 = first->point(1);
    flightCurveControl2 = first->point(2);
    flightCurveEnd = first->point(3);
    swimPath.erase(swimPath.begin());
    hoverSpeedCapNow = 0.0f;
    hoverWaveRestart = true;
    // This flag must be set before the animation starts, because the start method picks its
    // swimming branch by it.
    followsSwimPath = true;
    isSwimming = true;
    flyingOrSwimmingAnimationStarted();
}

// Called by `followCurve` when a piece is finished or has been missed. It loads the next waiting
// piece, or ends the swim when none is left and sets a random timer of 1 to 2.
void Zombie::checkIfSwimmingPathEnded()
{
    if (!followsSwimPath)
        return;
    if (swimPath.empty()) {
        flyingOrSwimmingAnimationStopped(false, true);
        followsSwimPath = false;
        isSwimming = false;
        swimPathTimer = VorbelMathUtil::randomFloatFrom(1.0f, 2.0f);
        return;
    }
    const auto& next = swimPath.front();
    flightCurveStart = next->point(0);
    flightCurveControl1 = next->point(1);
    flightCurveControl2 = next->point(2);
    flightCurveEnd = next->point(3);
    swimPath.erase(swimPath.begin());
}

namespace {

constexpr int kUmbrellaTag = 36000;

/// The umbrella's four pictures once, opening (1 to 4) or closing (4 to 1).
void playUmbrellaFrames(engine::Sprite& umbrella, bool boss, bool opening)
{
    umbrella.stopAllActions();
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 4; ++i) {
        // Closing plays the same pictures backwards: i = 1 gives picture 4 and i = 4 gives picture
        // 1. Missing pictures are left out, and if none is found no action runs.
        const int n = opening ? i : 5 - i;
        const std::string name = (boss ? "boss_16_umbrella_" : "zombie_umbrella_") + std::to_string(n) + ".png";
        if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name))
            frames.push_back(frame);
    }
    if (!frames.empty())
        umbrella.runAction(engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.04f)));
}

void showWings(Zombie& zombie, bool open)
{
    if (zombie.wingThird)
        zombie.wingThird->setVisible(!open);
    for (const auto& wing : {zombie.leftWing, zombie.rightWing})
        if (wing)
            wing->setVisible(open);
    // Folded, the wings cover the body: harpoons below the head glance off. Open, the body is bare.
    zombie.hasPermanentBodyArmor = !open;
}

void stopLoop(std::shared_ptr<qv::SoundSource>& loop)
{
    if (!loop)
        return;
    loop->stop();
    // The pointer must be emptied as well as stopped, because the start method begins a new loop
    // only when it finds none.
    loop.reset();
}

} // namespace

void Zombie::updateWalkAnimationForSwimming(bool force)
{
    const int templ = static_cast<int>(actorTemplate);
    // Templates 37 and 62 keep their own foot path even when forced. For the others the flag makes
    // repeated calls cheap, and `force` builds the path again from the current step ratios.
    if (templ == 37 || templ == 62 || (walkAnimationForSwimming && !force))
        return;
    walkAnimationForSwimming = true;
    const float a = stepLengthRatio;
    const float b = stepHeightRatio;
    std::vector<Vec2> points;
    std::vector<float> times;
    if (templ == 40) {
        points = {{0, 0}, {-18 * a, 8 * b}, {-15 * a, 20 * b}, {-12 * a, 25 * b}, {15 * a, 10 * b}, {21 * a, 6 * b}, {0, 0}};
        times = {0.0f, 0.2f, 0.4f, 0.5f, 0.7f, 0.8f, 1.0f};
    } else {
        // The path ends where it begins, so the kick repeats without a jump. With both ratios at 1
        // the foot goes from (0, 12) back to (-16, 18) and returns.
        points = {{0, 12 * b}, {-16 * a, 18 * b}, {0, 12 * b}};
        times = {0.0f, 0.5f, 1.0f};
    }
    zombie_setup::setFootPath(*this, points, times);
}

void Zombie::flyingOrSwimmingAnimationStarted()
{
    // The flag pairs this method with `flyingOrSwimmingAnimationStopped`: a second start or a
    // second stop does nothing, so callers need not track the state.
    if (flyAnimationOn)
        return;
    flyAnimationOn = true;
    auto* sounds = SoundPlayer::sharedPlayer().get();
    const int kind = kindOf(*this);
    // A swimmer returns before the switch below, so whatever its kind it opens no umbrella or
    // wings and starts no flying gear.
    if (followsSwimPath) {
        if (kind == 25 && hasArmor && !flyingLoopSound)
            flyingLoopSound = sounds->playLoopingGlobalSoundWithFile("zombie_torpedo_loop.aifc", 0.2f);
        setArmsAnimationTargetForType(1);
        updateWalkAnimationForSwimming(false);
        return;
    }
    switch (kind) {
    case 16:
    case 800: {
        setArmsAnimationTargetForType(1);
        sounds->playGlobalSoundWithFile("umbrella_open_01.aifc", 0.5f, getPosition());
        if (umbrellaSprite)
            playUmbrellaFrames(*umbrellaSprite, kind == 800, true);
        // The opening sway and the closing fold share one tag. Removing the old action first keeps
        // two of them from driving `_umbrellaScale` at once.
        stopActionByTag(kUmbrellaTag);
        auto* sway = engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ActionTween::create(0.2f, "_umbrellaScale", 0.0f, 1.0f)),
            engine::EaseSineInOut::create(engine::ActionTween::create(0.35f, "_umbrellaScale", 1.0f, 0.0f))));
        sway->setTag(kUmbrellaTag);
        runAction(sway);
        break;
    }
    case 17:
    case 29:
    case 820:
        showWings(*this, true);
        break;
    case 18:
    case 840:
        setArmsAnimationTargetForType(1);
        break;
    case 19:
    case 3003:
        sounds->playGlobalSoundWithFile("zombie_jetpack_start.ogg", 0.25f);
        if (!flyingLoopSound)
            flyingLoopSound = sounds->playLoopingGlobalSoundWithFile("zombie_jetpack_loop.ogg", 0.0f);
        break;
    case 20:
    case 880:
    case 881:
        if (head)
            head->startHatAnimation();
        if (!flyingLoopSound)
            flyingLoopSound = sounds->playLoopingGlobalSoundWithFile("propel_hat_01.aifc", 0.3f);
        break;
    case 34:
        armAnimationTimer = 0.0f;
        flapPhaseHandled = false;
        break;
    default:
        break;
    }
}

// Undoes what the start method switched on, by kind. `caught` matters only to umbrellas and wings,
// which then stay open, while the sound loops end in either case. `backToWalking` also restores
// the walking foot path.
void Zombie::flyingOrSwimmingAnimationStopped(bool caught, bool backToWalking)
{
    if (!flyAnimationOn)
        return;
    flyAnimationOn = false;
    if (backToWalking)
        updateWalkAnimationForWalking(false);
    auto* sounds = SoundPlayer::sharedPlayer().get();
    switch (kindOf(*this)) {
    case 16:
    case 800:
        // A caught zombie keeps its umbrella open and silent.
        if (caught)
            break;
        sounds->playGlobalSoundWithFile("umbrella_open_01.aifc", 0.5f, getPosition());
        if (umbrellaSprite)
            playUmbrellaFrames(*umbrellaSprite, kindOf(*this) == 800, false);
        stopActionByTag(kUmbrellaTag);
        // The fold starts from the present scale rather than from 1, so closing in the middle of a
        // sway shows no jump.
        if (auto* fold = engine::EaseSineInOut::create(
                engine::ActionTween::create(0.1f, "_umbrellaScale", umbrellaScale, 0.0f))) {
            fold->setTag(kUmbrellaTag);
            runAction(fold);
        }
        break;
    case 17:
    case 29:
    case 820:
        if (!caught)
            showWings(*this, false);
        break;
    case 18:
    case 840:
        setArmsAnimationTargetForType(1);
        break;
    case 19:
    case 3003:
        stopLoop(flyingLoopSound);
        sounds->playGlobalSoundWithFile("zombie_jetpack_stop.ogg", 0.25f);
        break;
    case 20:
    case 880:
    case 881:
        if (head)
            head->stopHatAnimation();
        stopLoop(flyingLoopSound);
        break;
    case 25:
    case 882:
        stopLoop(flyingLoopSound);
        if (hasArmor)
            sounds->playGlobalSoundWithFile("zombie_torpedo_stop.aifc", 0.3f);
        break;
    case 34:
        armAnimationTimer = 0.0f;
        break;
    default:
        break;
    }
}

void Zombie::startJetpack()
{
    if (jetpackOn)
        return;
    // Each call off the ground adds to the lift-off time, which `resetGroundLiftoffTimer` clears.
    // At a frame ratio of 1, the third call in the air reaches 3 and is refused, so a jetpack must
    // start on the ground or just after leaving it.
    if (!isGroundUnderLegs())
        liftoffTime += frameRatio();
    if (liftoffTime > 2.0f)
        return;
    jetpackTime = 0.0f;
    const bool bossNineteen = static_cast<int>(actorTemplate) == 60;
    jetpackDuration = bossNineteen ? 18000 : static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(60, 180));
    const float torsoY = torsoBody ? torsoBody->GetPosition().y : getPositionY() / 32.0f;
    // Body positions are in metres of 32 units. The target is therefore 150 units above the torso
    // (4.6875 x 32), or 250 for template 60 (7.8125 x 32).
    jetpackTargetY = torsoY + (bossNineteen ? 7.8125f : 4.6875f);
    jetpackOn = true;
}

// Looks for the nearest roof in the moving direction and, if the zombie may jump, sets up the
// curve that `followCurve` flies. On false no flight has begun, and `checkSuitableLandingArea`
// goes on to the other landing places.
bool Zombie::landOnRoof()
{
    const bool right = moveTarget.x > getPositionX();
    const float x = getPositionX();
    const float entered = lastEnteredAreaX(*this);
    std::shared_ptr<ActionAreaRoofArea> best;
    float bestDistance = isMysterious ? 100000.0f : 2500.0f;
    for (const auto& area : roofAreas) {
        if (!area)
            continue;
        const float left = area->areaPosition().x;
        const float rightEdge = left + area->areaWidth;
        // A roof whose span already contains the zombie is no target.
        if (x >= left && x <= rightEdge)
            continue;
        // An ordinary roof must begin at least 200 units past the last entered area, which rules
        // out short hops. A precise one only has to lie beyond it.
        const float margin = area->preciseLanding ? 0.0f : 200.0f;
        float distance;
        if (right) {
            if (left < entered + margin)
                continue;
            distance = left - x;
        } else {
            if (rightEdge > entered - margin)
                continue;
            distance = x - rightEdge;
        }
        if (distance < bestDistance) {
            best = area;
            bestDistance = distance;
        }
    }
    // A precise landing place grants at least one jump, even to a zombie that has used up its own.
    if (best && best->preciseLanding)
        roofJumpsLeft = std::max(roofJumpsLeft, 1);
    // A mysterious zombie needs neither a jump left nor a balloon. Another one needs both a jump
    // and, if it is of the balloon sort, the balloon itself.
    if (!best || !(isMysterious || (roofJumpsLeft >= 1 && !(mayUseBalloon && !balloon))))
        return false;
    --roofJumpsLeft;
    // Bosses and elites never run out of jumps, since the count is lifted back to 1 after each.
    if (info && (info->isBoss || info->isElite))
        roofJumpsLeft = std::max(roofJumpsLeft, 1);
    flyingOrSwimmingAnimationStarted();
    isFlying = true;
    const Vec2 target{std::round(best->areaPosition().x + uniform() * best->areaWidth), best->areaPosition().y};
    if (canFly && canGlide)
        flightTimer = uniform() < 0.5f ? static_cast<float>(VorbelMathUtil::randomNumberFrom(60, 90)) : 0.0f;
    hoverWaveRestart = true;
    landingTargetX = target.x;
    landingTargetY = target.y;
    // The curve never starts below the roof's height, so a zombie standing lower is steered
    // upwards from the first step.
    flightCurveStart = {x, std::max(getPositionY(), target.y)};
    flightCurveEnd = target;
    // Both control points lie 100 to 220 above the higher end. With both ends at 100 and the
    // controls at 300, the top of the arc is 250, as a cubic curve reaches only three quarters of
    // the way up to them.
    const float controlY = std::max(flightCurveStart.y, target.y) + 100.0f + 120.0f * uniform();
    flightCurveControl1 = {flightCurveStart.x, controlY};
    flightCurveControl2 = {target.x, controlY};
    if (info && static_cast<int>(info->zombieId) == 34) {
        // The city's mysterious zombie swoops over the roofs on a path of six points.
        const Vec2 from = flightCurveStart;
        const Vec2 to = flightCurveEnd;
        const float m = (from.y + to.y) / 2.0f;
        const float heights[6] = {from.y, m + 350.0f, m + 250.0f + 250.0f * (2.0f * uniform() - 1.0f),
                                  m + 250.0f + 250.0f * (2.0f * uniform() - 1.0f), m + 150.0f, to.y};
        flightPath.clear();
        // The six points are evenly spaced in x, one every fifth of the way, which lets
        // `followCurve` find the segment from the progress alone. The two drawn heights lie
        // between the middle height and 500 above it.
        for (int i = 0; i < 6; ++i)
            flightPath.push_back({from.x + (to.x - from.x) * static_cast<float>(i) / 5.0f, heights[i]});
        flightPathIndex = 0;
        lastFlightPathIndex = -1;
    }
    return true;
}

void Zombie::checkSuitableLandingArea()
{
    if (landOnRoof())
        return;
    // Landing places ahead in the flying direction.
    const bool right = moveTarget.x > getPositionX();
    std::shared_ptr<ZombieEscapePlaceInfo> best;
    float bestDistance = 10000.0f;
    for (const auto& place : landingPlaces) {
        if (!place)
            continue;
        const float dx = place->placePosition.x - getPositionX();
        // Only places strictly ahead count, and the nearest one within 10000 units wins.
        if ((right && dx <= 0.0f) || (!right && dx >= 0.0f) || std::fabs(dx) >= bestDistance)
            continue;
        best = place;
        bestDistance = std::fabs(dx);
    }
    if (!best || (mayUseBalloon && !balloon))
        return;
    flyingOrSwimmingAnimationStarted();
    // With the gliding flag set, the end of the curve clears only `isFlying` and leaves the
    // animation running. `clidingAnimationEnded` closes it for most kinds.
    isFlying = isGliding = true;
    flightTimer = 0.0f;
    hoverWaveRestart = true;
    // The glide starts 100 above the higher of the last landing height and the zombie's own, so it
    // does not begin with a drop.
    const float h = std::max(landingTargetY, getPositionY()) + 100.0f;
    const float spread = best->exactPosition ? 0.0f : 100.0f * (2.0f * uniform() - 1.0f);
    float x = std::round(best->placePosition.x + spread);
    // The target is moved 100 units back towards the zombie. From x 1000, an exact place at 1500
    // gives 1400.
    x += x > getPositionX() ? -100.0f : 100.0f;
    const float y = h + 80.0f * (2.0f * uniform() - 1.0f);
    landingTargetX = x;
    landingTargetY = y;
    flightCurveStart = {getPositionX(), h};
    flightCurveEnd = {x, y};
    flightCurveControl1 = flightCurveControl2 = {x, std::max(h, y)};
}

void Zombie::clidingAnimationEnded()
{
    glideEnded = true;
    switch (kindOf(*this)) {
    case 16:
    case 19:
    case 20:
    case 800:
    case 860:
    case 880:
        flyingOrSwimmingAnimationStopped(false, false);
        break;
    case 17:
    case 29:
    case 820: {
        // The wings fold back along the body.
        const std::pair<std::shared_ptr<engine::Sprite>, float> wings[] = {{rightWing, 80.0f}, {leftWing, 86.0f}};
        for (const auto& [wing, angle] : wings) {
            if (!wing)
                continue;
            // The running flap must go first, or it would keep turning the wing against the fold.
            wing->stopAllActions();
            wing->runAction(engine::EaseSineInOut::create(
                engine::Spawn::create(engine::RotateTo::create(0.4f, angle), engine::ScaleTo::create(0.4f, 1.0f))));
        }
        break;
    }
    case 18:
    case 840:
        dropItemsOnHand();
        break;
    default:
        break;
    }
}

void Zombie::wingFlapped()
{
    // The beat goes on while the open wings are hidden, so the right wing's visibility decides
    // whether it is heard. The toggle makes the two sounds alternate.
    if (!rightWing || !rightWing->isVisible())
        return;
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(wingFlapToggle ? "wing_flap_03.aifc" : "wing_flap_04.aifc",
                                                        VorbelMathUtil::randomFloatFrom(0.2f, 0.5f), getPosition());
    wingFlapToggle = !wingFlapToggle;
}

bool Zombie::swoopIgnoresGround() const
{
    // The city's mysterious zombie swoops low over its start and lands only well along its path.
    return kindOf(*this) == 34 && isFlying && getPositionX() - flightCurveStart.x <= 350.0f;
}

void Zombie::resetGroundLiftoffTimer()
{
    // For a swoop to the right that starts at 1000, ground contact is ignored up to x 1350.
    // Without this, touching the roof it leaves would end the flight at once.
    if (swoopIgnoresGround())
        return;
    Humanoid::resetGroundLiftoffTimer();
    // A zombie's jump shows in its jumped flag until it lands; the ground under a take-off ends nothing.
    const bool jumping = isJumping || hasJumped;
    if (!jumping)
        jetpackOn = false;
    liftoffTime = 0.0f;
    // A swimmer on its path stops only once it is out of the water; off its path it has nothing to stop.
    bool stops = true;
    if (followsSwimPath) {
        stops = !isInWater;
        if (stops) {
            flyingOrSwimmingAnimationStopped(false, true);
            followsSwimPath = false;
            isSwimming = false;
        }
    } else if (jumping) {
        stops = false;
    } else {
        flyingOrSwimmingAnimationStopped(false, false);
    }
    // The flags fall only together with the animation. A zombie in mid-jump, or a swimmer still in
    // the water, keeps its flight state even though ground was touched.
    if (stops)
        isFlying = isGliding = false;
}

void Zombie::showLandingAnimation(float impact)
{
    if (swoopIgnoresGround())
        return;
    Humanoid::showLandingAnimation(impact);
    // A dead, harpooned or immobilized zombie keeps its flight state here. For the rest, the stop
    // below does nothing if the ground contact has already ended the animation.
    if (isDead || isHarpooned || isImmobilized || !isFlying)
        return;
    isFlying = isGliding = false;
    flyingOrSwimmingAnimationStopped(false, false);
}

void Zombie::followCurve(float dt)
{
    if (!mainBody)
        return;
    const float r = frameRatio();
    const Vec2 S = flightCurveStart;
    const Vec2 E = flightCurveEnd;
    const float x = getPositionX();
    // Progress is read from x, not from time: from 100 to 500, x 200 gives 0.25, and the signs
    // cancel for a flight to the left. This method steers the height and leaves the horizontal
    // speed to its caller, except for the stops of kind 34.
    const float span = E.x - S.x;
    // A curve without length is already at its end.
    float t = std::fabs(span) < 0.001f ? 1.0f : (x - S.x) / span;
    if (t >= 1.0f) {
        t = 1.0f;
        // A finished flight ends here, whereas a swimmer asks for its next piece. The new piece
        // takes effect on the next call, as S and E were copied above.
        if (isFlying) {
            isFlying = false;
            if (!isGliding)
                flyingOrSwimmingAnimationStopped(false, false);
        } else {
            checkIfSwimmingPathEnded();
        }
    } else if (t < 0.0f) {
        // Being up to 10 units behind the start is tolerated and treated as the start. Further
        // back, the curve is given up, or the next swim piece is loaded.
        const bool farBehind = std::fabs(span) >= 0.001f && (x - S.x) * (span > 0.0f ? -1.0f : 1.0f) > 10.0f;
        t = 0.0f;
        if (farBehind) {
            if (isFlying) {
                isFlying = isGliding = false;
                flyingOrSwimmingAnimationStopped(false, false);
            } else {
                checkIfSwimmingPathEnded();
            }
        }
    }
    float h = VorbelMathUtil::bezierValAt(S.y, flightCurveControl1.y, flightCurveControl2.y, E.y, t);
    const float bodyY = mainBody->GetPosition().y * 32.0f;
    const int kind = info ? static_cast<int>(info->zombieId) : 0;
    // The city's mysterious zombie flies its six points in five straight segments.
    const bool swoops = kind == 34 && flightPath.size() >= 6;
    const float u = 5.0f * t;
    if (swoops) {
        // The index stops at 4 so that the end of the path (u = 5) reads as the full length of the
        // last segment and not as a point past the sixth. At u = 2.5 the height is halfway between
        // points 2 and 3.
        const int i = std::min(static_cast<int>(u), 4);
        const float f = u - static_cast<float>(i);
        h = flightPath[static_cast<std::size_t>(i)].y +
            (flightPath[static_cast<std::size_t>(i) + 1].y - flightPath[static_cast<std::size_t>(i)].y) * f;
    }
    // Boss 25 keeps to its curve however slowly it swims.
    if (isSwimming && kind != 980 && std::fabs(mainBody->GetPosition().x - lastBodyX) * 32.0f < 5.0f) {
        // `lastBodyX` is not moved while the body counts as stuck, so small steps add up and a
        // slow swimmer frees itself after 5 units. Once stuck for over 0.1 it aims 20 units above
        // itself to get over the obstacle.
        notMovingTime += dt;
        if (notMovingTime > 0.1f)
            h = bodyY + 20.0f;
    } else {
        lastBodyX = mainBody->GetPosition().x;
        lastBodyY = mainBody->GetPosition().y;
        notMovingTime = 0.0f;
    }
    // The hover wave: two half-waves of drawn durations and heights, by kind.
    // Drawn when a half-wave starts, so one seed keeps giving one hunt.
    if (hoverWaveRestart || hoverTime >= hoverDuration)
        drawHoverWave(kind, std::fabs(span));
    if (isSwimming)
        hoverSpeedCap = 6.0f;
    if (hoverWaveRestart) {
        // The restart flag is cleared only after the draw above, which reads it. Setting the
        // duration to 0 makes the next block begin the first half-wave in this same call.
        hoverWaveRestart = false;
        hoverTime = 0.0f;
        hoverHalfToggle = false;
        hoverDuration = 0.0f;
    }
    if (hoverTime >= hoverDuration) {
        const bool first = !hoverHalfToggle;
        hoverHalfToggle = !hoverHalfToggle;
        hoverTime = 0.0f;
        // Each half-wave starts at the height the last one aimed for, so the hover has no step.
        hoverStartHeight = hoverTargetHeight;
        hoverTargetHeight = first ? hoverHeightA : hoverHeightB;
        hoverDuration = first ? hoverDurationA : hoverDurationB;
        hoverHeightDelta = hoverTargetHeight - hoverStartHeight;
    }
    hoverTime += r / 60.0f;
    const float phase = hoverDuration > 0.0f ? hoverTime / hoverDuration : 1.0f;
    // The cosine eases between the two heights: from 10 to 60, half the time gives 35.
    hoverHeight = hoverStartHeight + hoverHeightDelta * (1.0f - std::cos(phase * 3.14159265f)) / 2.0f;
    hoverSpeedCapNow = hoverSpeedCap;
    const float y = getPositionY();
    // A pull towards the wanted height plus most of the present speed. At a frame ratio of 1, a
    // gap of 32 units adds 1.44 and 0.9 of the old speed remains. The clamp below limits the
    // result both ways.
    float vy = (h + hoverHeight - y) * 60.0f * 0.12f / 32.0f * std::pow(0.2f, 1.0f / r) +
               std::pow(0.9f, 1.0f / r) * mainBody->GetLinearVelocity().y;
    vy = std::clamp(vy, -hoverSpeedCapNow, hoverSpeedCapNow);
    const float vx = mainBody->GetLinearVelocity().x;
    if (!swoops) {
        setSpeed(b2Vec2(vx, vy));
        return;
    }
    // Between segments it stops in the air for a while, unless the player is near.
    float pause = 0.1f;
    // Setting the last index to the current one marks the stop as done, so a near player shortens
    // it to 0.1. Otherwise the two stay different through the whole segment, which holds the pause
    // at 3 in every call.
    if (std::fabs(getPositionX() - nearestEnemyPosition.x) < keepDistance)
        lastFlightPathIndex = flightPathIndex;
    else if (lastFlightPathIndex != flightPathIndex && flightPathIndex != 0)
        pause = 3.0f;
    else
        lastFlightPathIndex = flightPathIndex;
    const float frac = u - std::floor(u);
    // The flag allows one sound per segment, and the end of the segment clears it.
    if (frac > 0.1f && frac < 0.6f && !flapPhaseHandled) {
        flapPhaseHandled = true;
        const float pick = uniform();
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(
            pick < 0.33f ? "kungfu_punch_1.ogg" : (pick < 0.66f ? "kungfu_punch_2.ogg" : "kungfu_punch_3.ogg"), 0.7f);
    }
    // At 30 frames per second one step can jump over a segment's last twentieth: passing it ends the segment too.
    const int segment = static_cast<int>(u);
    // If u goes from 1.94 to 2.02, the first test misses the end but the second sees segment 2
    // ahead of index 1. After an early end at 1.96 the index is already 2, so the same end is not
    // counted twice.
    if ((frac > 0.95f && segment == flightPathIndex) || (segment > flightPathIndex && flightPathIndex < 5)) {
        const int old = flightPathIndex;
        flightPathIndex += 1;
        armAnimationTimer = 10.0f;
        flapPhaseHandled = false;
        // After the last segment the timer is negative, so the zombie does not stop before it
        // lands.
        segmentPauseTimer = flightPathIndex > 4 || old == -1 ? -1.0f : pause;
    }
    if (segmentPauseTimer > 0.0f) {
        segmentPauseTimer -= dt;
        // With a pause of 3 the speed fades out while the timer falls from 3.0 to 2.9, then stays
        // at zero. If the player comes near meanwhile, the pause drops to 0.1 and the factor
        // returns to 1, so the zombie moves on.
        const float k = std::clamp((segmentPauseTimer - (pause - 0.1f)) / 0.1f, 0.0f, 1.0f);
        setSpeed(b2Vec2(k * vx, k * vy));
    } else {
        setSpeed(b2Vec2(vx, vy));
    }
}

// `followCurve` calls this at each start of a half-wave and uses one of the two halves drawn. The
// number and order of the draws per kind are part of the random sequence, so changing them shifts
// every later draw of the same seed.
void Zombie::drawHoverWave(int kind, float pathLength)
{
    auto between = [](float low, float high) { return low + (high - low) * uniform(); };
    // The regular fliers share their bosses' waves.
    switch (kind) {
    case 18:
    case 840:
        hoverDurationA = between(0.4f, 0.6f);
        hoverDurationB = between(0.5f, 0.8f);
        hoverHeightA = between(30.0f, 70.0f);
        hoverHeightB = between(10.0f, 15.0f);
        hoverSpeedCap = 6.0f;
        break;
    case 17:
    case 29:
    case 820:
        hoverDurationA = between(0.4f, 0.6f);
        hoverDurationB = between(0.4f, 0.6f);
        hoverHeightA = 60.0f;
        hoverHeightB = 10.0f;
        hoverSpeedCap = 6.0f;
        break;
    case 16:
    case 800:
        hoverDurationA = between(0.3f, 0.6f);
        hoverDurationB = between(0.5f, 0.8f);
        hoverHeightA = between(30.0f, 90.0f);
        hoverHeightB = between(10.0f, 15.0f);
        hoverSpeedCap = 6.0f;
        break;
    case 19:
    case 3003:
    case 860:
    case 34:
        hoverDurationA = between(0.5f, 0.6f);
        hoverDurationB = between(0.5f, 0.6f);
        hoverHeightA = kind == 34 ? 0.0f : 50.0f;
        // For these kinds a path shorter than 150 units gets a lower speed cap, 7 instead of 11.
        if (pathLength < 150.0f) {
            hoverHeightB = 50.0f;
            hoverSpeedCap = 7.0f;
        } else {
            hoverHeightB = hoverWaveRestart ? 100.0f : (kind == 34 ? 0.0f : 10.0f);
            hoverSpeedCap = 11.0f;
        }
        break;
    default:
        hoverDurationA = between(0.5f, 0.6f);
        hoverDurationB = between(0.5f, 0.6f);
        hoverHeightA = 30.0f;
        hoverHeightB = 20.0f;
        hoverSpeedCap = 4.0f;
        break;
    }
}
