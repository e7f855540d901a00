/*
 * Keeps one node layer in front of the hunt and turns game events into sounds, sprites and short
 * particle bursts on it. init() registers the object in a file-local slot, and gameSceneRemoved()
 * empties that slot again, so the layer lives between these two calls. Items go either into a
 * container node (batch, level batch, UI, smell) or straight onto the holder, and each removal
 * method checks the parent that its matching add method used. Surface effects pick a material
 * first, then draw random headings, speeds and lifetimes and pass them through emitParticle(). The
 * smell is the one part redrawn every frame: update() gathers the particles' boxes and lays a tint
 * over them.
 */
#include "module/hunt/scene/FrontGraphicsHolder.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/hunt/level/RunningLevel.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/controls/CatchIndicator.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/controls/CoinCollectIndicator.h"
#include "module/hunt/controls/Crosshair.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/SmellParticle.h"
#include "module/hunt/scene/Box2dParticle.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/LevelMaterialInfo.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TimerController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The single owner behind sharedHolder(). As a function-local static it is built on first use, so
// it does not depend on the order in which other statics are set up.
std::shared_ptr<FrontGraphicsHolder>& sharedSlot()
{
    static std::shared_ptr<FrontGraphicsHolder> holder;
    return holder;
}

// lrand48() yields 0 to 2^31 - 1, so the result runs from 0 to 1. The top values round up to 2^31
// when cast to float, so exactly 1.0 can come out and callers must cope with both ends.
float uniform()
{
    return static_cast<float>(lrand48()) / 2147483648.0f;
}

// Maps 0..1 to -1..1: a draw of 0.25 gives -0.5. Callers multiply it by the half-width of the
// range they want.
float spread()
{
    return 2.0f * uniform() - 1.0f;
}

/// The bounding box of the node and all its descendants in the node's parent space.
engine::Rect cascadeBoundingBox(const engine::Node& node)
{
    engine::Rect box = node.getBoundingBox();
    const engine::AffineTransform toParent = node.getNodeToParentTransform();
    for (const engine::Node* child : node.getChildren()) {
        const engine::Rect inner = cascadeBoundingBox(*child);
        // Empty boxes are skipped, as they would otherwise stretch the union towards a point where
        // nothing is drawn.
        if (inner.size.width <= 0.0f || inner.size.height <= 0.0f)
            continue;
        // The recursive result is in this node's own space, so it needs this node's transform
        // before it can join a box given in the parent's space.
        const engine::Rect outer = toParent.apply(inner);
        // A node without a size of its own, such as a plain grouping node, takes the first child's
        // box as it is instead of merging with its own empty one.
        box = box.size.width <= 0.0f || box.size.height <= 0.0f ? outer : box.unionWithRect(outer);
    }
    return box;
}

} // namespace

// create() stores the new holder in the slot from within init(), which is why its return value is
// dropped here. If init() fails, the slot stays empty and the caller gets null.
std::shared_ptr<FrontGraphicsHolder> FrontGraphicsHolder::sharedHolder()
{
    if (!sharedSlot())
        create();
    return sharedSlot();
}

bool FrontGraphicsHolder::hasSharedHolder()
{
    return sharedSlot() != nullptr;
}

std::shared_ptr<FrontGraphicsHolder> FrontGraphicsHolder::createWithWorld(b2World* physicsWorld)
{
    auto holder = qv_engine_allocator<FrontGraphicsHolder>::alloc();
    if (!holder->initWithWorld(physicsWorld))
        return nullptr;
    return holder;
}

std::shared_ptr<FrontGraphicsHolder> FrontGraphicsHolder::create()
{
    return createWithWorld(nullptr);
}

FrontGraphicsHolder::~FrontGraphicsHolder() = default;

bool FrontGraphicsHolder::initWithWorld(b2World* physicsWorld)
{
    // Set before init(), so that the world is already in place while the node tree is built.
    world = physicsWorld;
    return init();
}

bool FrontGraphicsHolder::init()
{
    if (!QVBase<engine::Node>::init())
        return false;
    // Registered before the children exist, so a sharedHolder() call made while they are being
    // built finds this object instead of starting another create(). A later holder's init() simply
    // takes over the slot.
    sharedSlot() = sharedSelf();
    frontBatchNode = qv_adopt(engine::Node::create());
    frontUINode = qv_adopt(engine::Node::create());
    smellNode = qv_adopt(engine::Node::create());
    smellTintNode = qv_adopt(engine::DrawNode::create());
    addChild(frontBatchNode);
    // Direct children are layered by z order: containers at 0, UI items at 1, health bars 2, catch
    // indicators 6, coins 8, front sprites 20 and the crosshair at 100.
    addChild(frontUINode, 1);
    addChild(smellNode);
    addChild(smellTintNode);
    smellTintNode->clear();
    // Adds the tint in proportion to the alpha missing from the destination and keeps what is
    // already there. The smell particles lower that alpha, so the tint shows where they were
    // drawn: at alpha 0.6, a green of 0.15 adds 0.06. It therefore has to be drawn after
    // smellNode.
    smellTintNode->setBlendFunc({engine::BlendFactor::ONE_MINUS_DST_ALPHA, engine::BlendFactor::ONE});
    swampAreas.clear();
    hitAnimations.clear();
    hudChallengeIndicators.clear();
    throwIndicatorContainer = hunt_sprites::spriteOrEmpty("empty.png");
    if (!throwIndicatorContainer)
        throwIndicatorContainer = qv_adopt(engine::Sprite::create());
    // With anchor and position at zero, the dots can be placed directly in frontBatchNode's
    // coordinates.
    throwIndicatorContainer->setAnchorPoint({0.0f, 0.0f});
    throwIndicatorContainer->setPosition(0.0f, 0.0f);
    frontBatchNode->addChild(throwIndicatorContainer.get(), 1000);
    throwIndicatorDots.clear();
    for (int i = 0; i < kThrowIndicatorDotCount; ++i) {
        auto dot = hunt_sprites::spriteOrEmpty("item_throw_indicator.png");
        // A missing image leaves throwIndicatorDots shorter than kThrowIndicatorDotCount, so loops
        // over the dots must go by the vector's size.
        if (!dot)
            continue;
        throwIndicatorContainer->addChild(dot.get());
        throwIndicatorDots.push_back(dot);
    }
    throwIndicatorContainer->setVisible(false);
    // Taken once, at init, so the level's water has to be known before the holder is created.
    // Footsteps compare against waterSurfaceY later.
    levelHasWater = running_level::waterSurface(waterSurfaceY);
    scheduleUpdate();
    return true;
}

// Collects the on-screen boxes of the visible smell particles, sorts them by x and merges them in
// one sweep, so that a dense cloud costs a few rectangles instead of one per particle.
void FrontGraphicsHolder::update(float)
{
    smellNode->setPosition(0.0f, 0.0f);
    const engine::Node* parent = getParent();
    const engine::Vec2 origin = parent ? parent->convertToWorldSpace({0.0f, 0.0f}) : engine::Vec2{};
    const engine::Size window = HardwareDetection::scaledWinSize();
    std::vector<engine::Rect> kept;
    for (const engine::Node* child : smellNode->getChildren()) {
        if (!child->isVisible())
            continue;
        const engine::Rect box = cascadeBoundingBox(*child);
        if (box.size.width <= 0.0f || box.size.height <= 0.0f)
            continue;
        const engine::Vec2 low = smellNode->convertToWorldSpace(box.origin);
        const engine::Vec2 high =
            smellNode->convertToWorldSpace({box.origin.x + box.size.width, box.origin.y + box.size.height});
        // Boxes wholly outside the window are dropped, including those that merely touch its edge.
        if (high.x - origin.x <= 0.0f || window.width <= low.x - origin.x || high.y - origin.y <= 0.0f ||
            window.height <= low.y - origin.y)
            continue;
        kept.push_back({low.x - origin.x, low.y - origin.y, high.x - low.x, high.y - low.y});
    }
    // Cleared before the early return, so that the last frame's tint disappears once no particle
    // is left in view.
    smellTintNode->clear();
    if (kept.empty())
        return;
    // The sweep below relies on this order: once a box starts to the right of the current run, no
    // later box can reach that run.
    std::sort(kept.begin(), kept.end(), [](const engine::Rect& a, const engine::Rect& b) {
        return a.origin.x != b.origin.x ? a.origin.x < b.origin.x : a.origin.y < b.origin.y;
    });
    auto draw = [&](const engine::Rect& rect) {
        const engine::Vec2 from = convertToNodeSpace(rect.origin);
        const engine::Vec2 to = convertToNodeSpace({rect.origin.x + rect.size.width, rect.origin.y + rect.size.height});
        smellTintNode->drawSolidRect(from, to, engine::Color4F{0.0f, 0.15f, 0.0f, 1.0f});
    };
    engine::Rect current = kept.front();
    for (std::size_t i = 1; i < kept.size(); ++i) {
        // Only the x ranges are compared; the union also grows vertically to hold both boxes.
        // Spans 0..40, 30..60 and 80..100 end up as two rectangles, 0..60 and 80..100. The extra
        // area covered adds no colour where the destination alpha is full.
        if (kept[i].origin.x <= current.origin.x + current.size.width) {
            current = current.unionWithRect(kept[i]);
        } else {
            draw(current);
            current = kept[i];
        }
    }
    // The loop draws a run only when the next one begins, so the last run is still pending here.
    draw(current);
}

void FrontGraphicsHolder::gameSceneRemoved()
{
    if (frontBatchNode) {
        frontBatchNode->removeAllChildrenWithCleanup(true);
        frontBatchNode->removeFromParentAndCleanup(true);
        // With the pointer null, later addBatchNodeItem() and removeBatchItem() calls do nothing,
        // so objects that outlive the scene may still call them.
        frontBatchNode.reset();
    }
    // Leaving the parent and emptying the slot may drop the last other references. This local one
    // keeps the holder alive until the method ends, so nothing may touch members after that.
    auto keep = sharedSlot();
    if (keep) {
        keep->removeAllChildrenWithCleanup(true);
        keep->removeFromParentAndCleanup(true);
    }
    sharedSlot().reset();
}

void FrontGraphicsHolder::addBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder)
{
    if (node && frontBatchNode)
        frontBatchNode->addChild(node.get(), zOrder);
}

void FrontGraphicsHolder::removeBatchItem(const std::shared_ptr<engine::Node>& node)
{
    // The parent check makes a second removal harmless and leaves a node alone that has since
    // moved elsewhere. Timed removals depend on this.
    if (node && frontBatchNode && node->getParent() == frontBatchNode.get())
        frontBatchNode->removeChild(node.get(), true);
}

// The name is not used: the container is a plain node. Until this has run, addLevelBatchNodeItem()
// drops its items silently.
void FrontGraphicsHolder::configureLevelFrontGraphicsBatchNodeWithFileName(const std::string&)
{
    levelFrontBatchNode = qv_adopt(engine::Node::create());
    addChild(levelFrontBatchNode);
}

void FrontGraphicsHolder::addLevelBatchNodeItem(const std::shared_ptr<engine::Node>& node, int zOrder)
{
    if (node && levelFrontBatchNode)
        levelFrontBatchNode->addChild(node.get(), zOrder);
}

void FrontGraphicsHolder::removeLevelBatchItem(const std::shared_ptr<engine::Node>& node)
{
    if (node && levelFrontBatchNode && node->getParent() == levelFrontBatchNode.get())
        levelFrontBatchNode->removeChild(node.get(), true);
}

void FrontGraphicsHolder::addFrontUIItem(const std::shared_ptr<engine::Node>& node)
{
    if (node && frontUINode)
        frontUINode->addChild(node.get());
}

void FrontGraphicsHolder::addFrontSprite(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (sprite)
        addChild(sprite, 20);
}

// The sprite becomes a direct child of the holder, so it is removeItem() that takes it out again,
// not removeBatchItem(). Returns null when no sprite can be made for the name.
std::shared_ptr<engine::Sprite> FrontGraphicsHolder::addFrontSpriteWithSpriteName(const std::string& name,
                                                                                  const engine::Vec2& position)
{
    auto sprite = hunt_sprites::spriteOrEmpty(name);
    if (!sprite)
        return nullptr;
    addChild(sprite);
    sprite->setPosition(position);
    return sprite;
}

void FrontGraphicsHolder::addGraphicItem(const std::shared_ptr<GraphicItem>& item)
{
    addBatchNodeItem(item);
}

void FrontGraphicsHolder::removeItem(const std::shared_ptr<engine::Node>& node)
{
    if (node && node->getParent() == this)
        removeChild(node.get(), true);
}

std::shared_ptr<Crosshair> FrontGraphicsHolder::createCrosshair(bool experimentalControls)
{
    auto crosshair = Crosshair::create();
    if (!crosshair)
        return nullptr;
    crosshair->updateExperimentalControls(experimentalControls);
    addChild(crosshair, 100);
    crosshair->hideCrosshair(true);
    return crosshair;
}

std::shared_ptr<HealthBar> FrontGraphicsHolder::addHealthBar()
{
    auto bar = HealthBar::create();
    if (bar)
        addChild(bar, 2);
    return bar;
}

std::shared_ptr<CatchIndicator> FrontGraphicsHolder::addCatchIndicatorWithCount(int count,
                                                                                const std::shared_ptr<Zombie>& zombie)
{
    auto indicator = CatchIndicator::createWithCount(count);
    if (!indicator)
        return nullptr;
    addChild(indicator, 6);
    // The zombie is optional; without one the indicator is still shown and returned, just not
    // linked.
    if (zombie)
        zombie->linkCatchIndicator(indicator);
    return indicator;
}

// Returns the indicator only when this call created it. While one is active, further coins are
// added to it and null is returned, so null does not mean failure: 5 coins followed by 3 give one
// indicator and a null. After coinCollecDelayFinished() the next coin starts a new one.
std::shared_ptr<CoinCollectIndicator> FrontGraphicsHolder::coinCollectedWithValue(int amount)
{
    if (coinCollectIndicator) {
        coinCollectIndicator->addCoinWithNumber(amount);
        return nullptr;
    }
    coinCollectIndicator = CoinCollectIndicator::create();
    if (!coinCollectIndicator)
        return nullptr;
    addChild(coinCollectIndicator, 8);
    coinCollectIndicator->addCoinWithNumber(amount);
    return coinCollectIndicator;
}

void FrontGraphicsHolder::addChallengeIndicatorForHud(const std::shared_ptr<ChallengeIndicator>& indicator)
{
    if (indicator)
        hudChallengeIndicators.push_back(indicator);
}

// Exactly two entries can score variant 0 of the challenge; three or more can score variants 0 and
// 1. Fewer than two do nothing.
void FrontGraphicsHolder::checkMultiCatchChallengeAnimationFromZombies(const std::vector<std::weak_ptr<Actor>>& zombies)
{
    constexpr int kSeveralAtOnce = 1;
    const auto data = GameData::sharedData();
    // Counts the entries of the list, including expired or dead ones; those are filtered only when
    // the animation is built.
    const std::size_t count = zombies.size();
    if (count == 2) {
        if (data->matchesCurrentChallengeType(kSeveralAtOnce, 0)) {
            showMultiCatchChallengeAnimationFromZombies(zombies);
            data->increaseChallengeScoreBy(1, kSeveralAtOnce, 0);
        }
    } else if (count >= 3) {
        // One match is enough to play the animation once, and both variants are then reported
        // whichever of them matched.
        if (data->matchesCurrentChallengeType(kSeveralAtOnce, 0) || data->matchesCurrentChallengeType(kSeveralAtOnce, 1)) {
            showMultiCatchChallengeAnimationFromZombies(zombies);
            data->increaseChallengeScoreBy(1, kSeveralAtOnce, 0);
            data->increaseChallengeScoreBy(1, kSeveralAtOnce, 1);
        }
    }
}

// Takes a pointer icon from each living zombie, moves them all to their common centre and lets the
// first one stay on as the HUD indicator while the rest vanish.
void FrontGraphicsHolder::showMultiCatchChallengeAnimationFromZombies(const std::vector<std::weak_ptr<Actor>>& zombies)
{
    std::vector<std::shared_ptr<ChallengeIndicator>> pointers;
    for (const auto& weak : zombies) {
        const auto zombie = weak.lock();
        if (!zombie || zombie->isDead)
            continue;
        if (auto pointer = zombie->giveChallengeIndicator())
            pointers.push_back(pointer);
    }
    // Also guards the division by the number of pointers below.
    if (pointers.empty())
        return;
    engine::Vec2 centre;
    for (const auto& pointer : pointers) {
        centre.x += pointer->getPositionX();
        centre.y += pointer->getPositionY();
    }
    // The plain average of the positions: x values of 100, 200 and 330 meet at 210. This presumes
    // that the icons share one coordinate space.
    centre.x /= static_cast<float>(pointers.size());
    centre.y /= static_cast<float>(pointers.size());
    auto holder = sharedSelf();
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        std::shared_ptr<ChallengeIndicator> pointer = pointers[i];
        const bool first = i == 0;
        // The callback holds strong references to the holder and the icon, so both survive the 0.4
        // seconds of movement even if the scene lets go of them meanwhile.
        auto done = engine::CallFunc::create([holder, pointer, first] {
            if (first) {
                pointer->activateIcon(false);
                holder->addChallengeIndicatorForHud(pointer);
            } else {
                pointer->hideAndRemoveIcon();
            }
        });
        pointer->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(0.4f, centre)), done));
    }
}

void FrontGraphicsHolder::emitSmellFromPosition(const engine::Vec2& position, int baitId, float strength, bool flag)
{
    auto particle = SmellParticle::createWithWorld(world, position, {0.0f, 0.0f}, baitId, strength, flag);
    if (!particle)
        return;
    // Draws no colour of its own but scales down what lies beneath, alpha included. That lowered
    // alpha is what the tint pass in update() works from.
    particle->setBlendFunc({engine::BlendFactor::ZERO, engine::BlendFactor::ONE_MINUS_SRC_COLOR});
    smellNode->addChild(particle.get());
    particle->updateBaitPosition(position, baitId);
}

// Every particle is told, whatever bait it came from; the id is passed along so that the particle
// can tell them apart. Children of other types are skipped by the cast.
void FrontGraphicsHolder::updateBaitPosition(const engine::Vec2& position, int baitId)
{
    for (engine::Node* child : smellNode->getChildren())
        if (auto* particle = dynamic_cast<SmellParticle*>(child))
            particle->updateBaitPosition(position, baitId);
}

void FrontGraphicsHolder::addSwampAreaWithRect(const engine::Rect& rect)
{
    auto area = LevelMaterialInfo::create();
    if (!area)
        return;
    area->rect = rect;
    swampAreas.push_back(area);
}

bool FrontGraphicsHolder::isPointInSwampArea(const engine::Vec2& point) const
{
    for (const auto& area : swampAreas) {
        const engine::Rect& rect = area->rect;
        // The side and top edges are exclusive and depth does not matter. For an area with x from
        // 100 to 150 and its top at 80, the point (120, -500) is inside and (100, 10) is not.
        if (rect.origin.x < point.x && point.x < rect.origin.x + rect.size.width &&
            point.y < rect.origin.y + rect.size.height)
            return true;
    }
    return false;
}

// Builds names such as move_mud_left_02.aifc from the material, the current foot and one of four
// variants. The caller flips leftFootStep beforehand.
void FrontGraphicsHolder::playFootstep(const char* material, float volume)
{
    const float draw = uniform();
    // Four equal quarters; a draw of exactly 1.0 still lands in variant 4.
    const int variant = draw < 0.25f ? 1 : draw < 0.5f ? 2 : draw < 0.75f ? 3 : 4;
    const std::string file =
        QVUtils::sprintf("move_%s_%s_%02d.aifc", material, leftFootStep ? "left" : "right", variant);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(file, volume);
}

void FrontGraphicsHolder::addWalkSplashToPosition(const engine::Vec2& foot, float, int actorTemplate,
                                                  LevelMaterialTypes material)
{
    const bool isPlayer = actorTemplate == 9 || actorTemplate == 10;
    // Swamp takes precedence over the material: any actor throws up mud here, the player is also
    // heard, and the method returns without looking at the material.
    if (!swampAreas.empty() && isPointInSwampArea(foot)) {
        if (isPlayer) {
            leftFootStep = !leftFootStep;
            playFootstep("mud", 0.4f);
        }
        // Usually 1 to 3 drops: a draw of 0.5 gives ceil(1.5) = 2. Only a draw of exactly 0 gives
        // none.
        const int count = static_cast<int>(std::ceil(3.0f * uniform()));
        for (int i = 0; i < count; ++i) {
            const float heading = -b2_pi / 2.0f + 0.4f * spread();
            const float speed = 0.7f + 3.5f * uniform();
            const float life = 0.3f + 0.2f * uniform();
            emitParticle(ParticleTypeMud, foot, heading, speed, {0.0f, -0.1f}, life, 0.8f, 0.8f);
        }
        return;
    }
    // On firm ground there is only sound, and that is reserved for the player.
    if (!isPlayer)
        return;
    leftFootStep = !leftFootStep;
    const int theme = GameState::sharedState()->levelTheme;
    switch (material) {
    case LevelMaterialSoftGround:
        // Themes other than 0, 1, 3 and 4 fall through to snow. In theme 4 the height of the foot
        // decides: with the water surface at 120, a foot at 100 sounds of mud and one at 130 of
        // grass.
        if (theme == 0)
            playFootstep("grass", 0.4f);
        else if (theme == 1 || theme == 3)
            playFootstep("gravel", 0.2f);
        else if (theme == 4)
            playFootstep(foot.y < waterSurfaceY ? "mud" : "grass", 0.4f);
        else
            playFootstep("snow", 0.3f);
        break;
    case LevelMaterialWood:
        playFootstep("wood", 0.4f);
        break;
    case LevelMaterialRock:
        if (theme == 3)
            playFootstep("ceramic", 1.0f);
        else
            playFootstep("rock", 0.4f);
        break;
    case LevelMaterialMetal:
        playFootstep("metal", 0.4f);
        break;
    default:
        break;
    }
}

// A landing is four steps at once. For the player leftFootStep flips four times, so both feet
// sound twice and the flag ends as it began; in a swamp the mud of four steps adds up.
void FrontGraphicsHolder::addLandingSplashToPosition(const engine::Vec2& foot, float value, int actorTemplate,
                                                     LevelMaterialTypes material)
{
    addWalkSplashToPosition(foot, value, actorTemplate, material);
    for (int i = 0; i < 3; ++i)
        addWalkSplashToPosition(foot, 0.0f, actorTemplate, material);
}

// Converts a heading in radians and a speed into a velocity: heading 0 gives (speed, 0). The last
// three values are handed on unchanged; callers pass the lifetime first.
void FrontGraphicsHolder::emitParticle(int kind, const engine::Vec2& position, float direction, float speed,
                                       const engine::Vec2& acceleration, float first, float second, float third)
{
    emitParticleWithVelocity(kind, position, {speed * std::cos(direction), speed * std::sin(direction)}, acceleration,
                             first, second, third);
}

void FrontGraphicsHolder::addGroundSplashAtPosition(const engine::Vec2& position, float angle, bool big)
{
    bool inSwamp = false;
    // Only the x range is tested here, unlike in isPointInSwampArea(), so a hit above the swamp's
    // top edge also counts as swamp.
    for (const auto& area : swampAreas)
        if (area->rect.origin.x < position.x && position.x < area->rect.origin.x + area->rect.size.width) {
            inSwamp = true;
            break;
        }
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(
        inSwamp ? "wpn_harpoon_hit_swamp_01.aifc" : "wpn_harpoon_hit_ground_01.aifc", 1.0f);
    const int kind = inSwamp ? ParticleTypeMud : ParticleTypeGround;
    for (int i = 0; i < (big ? 12 : 8); ++i) {
        // Each value is drawn into its own local because C++ leaves the evaluation order of call
        // arguments open; this fixes which random number goes to which value. The heading stays
        // within 0.6 radians of the angle.
        const float heading = angle - 0.6f + 1.2f * uniform();
        const float speed = big ? 6.0f + 8.0f * uniform() : 1.0f + 4.0f * uniform();
        const float life = 0.2f + uniform();
        emitParticle(kind, position, heading, speed, {0.0f, -0.2f}, life, 0.95f, 0.0f);
    }
    if (!big)
        return;
    for (int i = 0; i < 4; ++i) {
        const float heading = angle + spread();
        const float speed = 4.0f + 6.0f * uniform();
        const float life = 0.1f + 0.5f * uniform();
        emitParticle(ParticleTypeSpark, position, heading, speed, {0.0f, -0.1f}, life, 0.8f, 0.8f);
    }
}

void FrontGraphicsHolder::bulletHit(int hitKind, const std::shared_ptr<Bullet>& bullet, const engine::Vec2& position,
                                    float angleDegrees, const std::shared_ptr<Actor>&)
{
    if (!bullet)
        return;
    // Stored before any of the bulletHit() calls below, so the bullet already knows the point when
    // it is told of the hit.
    bullet->hitPoint = position;
    if (bullet->passesThrough && bullet->passThroughLeft == bullet->passThroughStart) {
        bullet->sticksAtHitPoint = false;
        bullet->bulletHit();
    }
    if (Bullet::isHarpoon(bullet->weaponId)) {
        bullet->sticksAtHitPoint = true;
        bullet->bulletHit();
    }
    // The angle arrives in degrees with the opposite turning sense to the effects' radians: 90
    // becomes about -1.57.
    const float angle = -angleDegrees * b2_pi / 180.0f;
    // Kind 0 chooses the effect by the material hit and kind 3 always gives sparks. Other kinds
    // draw nothing here, but the bullet is still notified below.
    if (hitKind == 0) {
        switch (bullet->hitMaterial) {
        case LevelMaterialWood:
            addWoodSplintersAtPosition(position, angle);
            break;
        case LevelMaterialSoftGround:
            // The splash starts 8 units further along the angle than the hit point; at angle 0
            // that is 8 units to the right.
            addGroundSplashAtPosition({position.x + 8.0f * std::cos(angle), position.y + 8.0f * std::sin(angle)}, angle);
            break;
        case LevelMaterialRock:
        case LevelMaterialMetal:
            addSparklesAtPosition(position, angle);
            break;
        default:
            break;
        }
    } else if (hitKind == 3) {
        addSparklesAtPosition(position, angle);
    }
    if (bullet->weaponId != EquipmentIdTeslaGun)
        bullet->bulletHit();
}

void FrontGraphicsHolder::addWoodSplintersAtPosition(const engine::Vec2& position, float angle)
{
    for (int i = 0; i < 4; ++i) {
        const float heading = angle + 0.4f * spread();
        const float speed = 1.0f + 4.0f * uniform();
        const float life = 0.2f + uniform();
        emitParticle(ParticleTypeWood, position, heading, speed, {0.0f, -0.2f}, life, 0.95f, 0.0f);
    }
}

void FrontGraphicsHolder::addSnowSplashAtPosition(const engine::Vec2& position, bool)
{
    for (int i = 0; i < 8; ++i) {
        const float dx = 20.0f * spread();
        const float dy = 30.0f * spread();
        // Spans two full turns either way, so every direction is equally likely. The start points
        // are scattered as well, up to 20 units sideways and 30 up or down.
        const float heading = 2.0f * b2_pi * spread();
        const float speed = 1.0f + 4.0f * uniform();
        const float life = 0.2f + uniform();
        emitParticle(ParticleTypeGround, {position.x + dx, position.y + dy}, heading, speed, {0.0f, -0.2f}, life, 0.95f,
                     0.0f);
    }
}

// Mixes two bursts: four fast sparks spread up to 1 radian to either side, and five slower small
// ones kept within 0.4 radians of the angle.
void FrontGraphicsHolder::addSparklesAtPosition(const engine::Vec2& position, float angle)
{
    for (int i = 0; i < 4; ++i) {
        const float heading = angle + spread();
        const float speed = 4.0f + 6.0f * uniform();
        const float life = 0.1f + 0.5f * uniform();
        emitParticle(ParticleTypeSpark, position, heading, speed, {0.0f, -0.1f}, life, 0.8f, 0.8f);
    }
    for (int i = 0; i < 5; ++i) {
        const float heading = angle + 0.4f * spread();
        const float speed = 0.7f + 3.5f * uniform();
        const float life = 0.2f + 0.65f * uniform();
        emitParticle(ParticleTypeSparkSmall, position, heading, speed, {0.0f, -0.1f}, life, 0.8f, 0.8f);
    }
}

// The area is drawn at a fifth of full opacity (51 of 255) and the label at about 30 percent. The
// label goes onto the holder itself and appears even if the area sprite is missing. Neither is
// removed by a timer.
void FrontGraphicsHolder::addDebugAreaToPosition(const engine::Vec2& position, const engine::Size& size,
                                                 const engine::Color3B& color, const std::string& label)
{
    if (auto area = hunt_sprites::spriteOrEmpty("debug_sprite_20x20.png")) {
        area->setAnchorPoint({0.0f, 0.0f});
        area->setPosition(position);
        area->setScale(size.width / 10.0f, size.height / 10.0f);
        area->setOpacity(51);
        area->setColor(color);
        frontBatchNode->addChild(area.get());
    }
    if (label.empty())
        return;
    if (auto* text = engine::Label::createWithBMFont("double_font.fnt", label)) {
        text->setAnchorPoint({0.0f, 0.0f});
        text->setPosition(position.x + 5.0f, position.y + 5.0f);
        text->setScale(0.5f);
        text->setOpacity(76);
        addChild(text);
    }
}

void FrontGraphicsHolder::addDebugSpriteToPosition(const engine::Vec2& position)
{
    auto dot = hunt_sprites::spriteOrEmpty("laser_dot.png");
    if (!dot)
        return;
    dot->setPosition(position);
    frontBatchNode->addChild(dot.get());
    // The time stamp in the key keeps the timers of several dots apart. The lambda owns a
    // reference to the dot, and removeBatchItem() checks the parent again in case it has already
    // gone.
    scheduleOnce([this, dot](float) { removeBatchItem(dot); }, 2.0f,
                 QVUtils::sprintf("remove_debug_sprite_%F", TimerController::currentTimeStamp()));
}

std::shared_ptr<engine::Sprite> FrontGraphicsHolder::addDebugLineFromPosition(const engine::Vec2& from,
                                                                              const engine::Vec2& to)
{
    auto line = hunt_sprites::spriteOrEmpty("laser.png");
    if (!line)
        return nullptr;
    // Anchored at the middle of its left end, the sprite starts at `from` and both turns and
    // stretches away from that point.
    line->setAnchorPoint({0.0f, 0.5f});
    line->setPosition(from);
    // Node rotation is in degrees and runs opposite to atan2. A line from (0, 0) to (0, 100) gets
    // rotation -90 and, as the image counts as 50 units long, a scale of 2.
    line->setRotation(-std::atan2(to.y - from.y, to.x - from.x) * 180.0f / b2_pi);
    line->setScaleX(std::hypot(to.x - from.x, to.y - from.y) / 50.0f);
    frontBatchNode->addChild(line.get());
    return line;
}

// Same line with a time limit: about one frame at 60 per second when quick, otherwise one second.
// Lines from the overload without the flag stay until the caller removes them.
std::shared_ptr<engine::Sprite> FrontGraphicsHolder::addDebugLineFromPosition(const engine::Vec2& from,
                                                                              const engine::Vec2& to, bool quick)
{
    auto line = addDebugLineFromPosition(from, to);
    if (line)
        scheduleOnce([this, line](float) { removeBatchItem(line); }, quick ? 0.015f : 1.0f,
                     QVUtils::sprintf("fade_debug_sprite%F", TimerController::currentTimeStamp()));
    return line;
}
