/*
 * Builds and runs a level split by a horizontal water line. init fixes waterLevel first, because
 * wall choice, underwater tint, the ship's avoid band and the ambience are all measured against
 * it. Level creation then runs a stored layout or strings shuffled segments together, and
 * afterwards adds water areas and docks. The decoration and bottom fish passes fill areas recorded
 * in the level. Once the level runs, levelTick releases bubbles, shifts the ambience with the
 * player's height and updates the live water surfaces.
 */
#include "module/hunt/themes/Catch_lagoon.h"

#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/level/BottomFish.h"
#include "module/hunt/level/LevelItemBush.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/effects/MaskedActorContainer.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/themes/LayoutCommands.h"
#include "module/hunt/themes/SlopeGround.h"
#include "module/hunt/themes/ThemeLayouts.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/util/DataNode.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundEmitter.h"
#include "module/util/VorbelMathUtil.h"

#include "module/hunt/level/WaterArea.h"
#include "module/hunt/scene/CameraHelper.h"

#include <algorithm>
#include <cmath>

namespace {

// Multiplied into a sprite's own colours: blue stays whole while red loses the most, so pictures
// below the water line look cooler than those above it.
const engine::Color3B kUnderwaterTint{205, 220, 255};

/// The bottom fish of the area, once the fish has its maker.
template <typename Fish = BottomFish>
std::shared_ptr<Fish> makeBottomFish(const engine::Vec2& at, engine::Node* parent,
                                     const std::shared_ptr<MaskedActorContainer>& container)
{
    // The test depends on the template parameter, so a fish type without this maker discards the
    // branch at compile time instead of failing to build. The result is then null, and
    // createRandomBottomFish skips that area.
    if constexpr (requires { Fish::createWithPosition(at, parent, container); })
        return Fish::createWithPosition(at, parent, container);
    else
        return nullptr;
}

template <typename Fish>
void pauseFish(const std::shared_ptr<Fish>& fish, bool paused)
{
    // Chosen at compile time: a fish type having both gamePaused and gameResumed gets those, any
    // other type falls back to the plain node pause and resume.
    if constexpr (requires { fish->gamePaused(); fish->gameResumed(); }) {
        if (paused)
            fish->gamePaused();
        else
            fish->gameResumed();
    } else if (fish) {
        if (paused)
            fish->pause();
        else
            fish->resume();
    }
}

} // namespace

std::shared_ptr<Level> Catch_lagoon::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_lagoon>(world, middle);
}

bool Catch_lagoon::init()
{
    if (!CatchLevel::init())
        return false;
    branchChance = 0.1f;
    edgeLift = 5.0f;
    waterAreas.clear();
    waterBorders.clear();
    bubbleEmitters.clear();
    docks.clear();
    // Without level data the water line falls back to 560.
    waterLevel = levelInfo ? levelInfo->waterLineY : 560.0f;
    hasWater = true;
    return true;
}

void Catch_lagoon::customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor)
{
    CatchLevel::customActionAreaHit(area, actor);
    theme::letZombieThrowAgain(area, actor);
}

void Catch_lagoon::addLevelObjectsAndShipToLevel()
{
    CatchLevel::addLevelObjectsAndShipToLevel();
    // The band is level, 50 above the water line, and reaches 300 past both borders. With
    // waterLevel 560 it lies at y 610.
    addAreaForShipToAvoid({leftBorder - 300.0f, waterLevel + 50.0f}, {rightBorder + 300.0f, waterLevel + 50.0f}, false);
    if (cageShip)
        cageShip->addShipAvoidAreasToEmptySpaces(drawDebugAreas);
}

void Catch_lagoon::addHazardArea(const engine::Rect& rect)
{
    addJellyFishHazardArea(rect);
    addSharkHazardArea(rect);
}

// Picks the border forest by height against the water line. With waterLevel 560, y from 560 up
// gives forest 3, y from 360 to just under 560 gives forest 1, and anything lower gives forest 2.
// The last argument is ignored; the base class is always passed false.
void Catch_lagoon::addWallToPosition(const engine::Vec2& position, bool isLeftEnd, bool)
{
    CatchLevel::addWallToPosition(position, isLeftEnd, false);
    const float x = position.x;
    const float y = position.y;
    int forest = 1;
    float d = -50.0f;
    float e = -40.0f;
    if (y >= waterLevel) {
        forest = 3;
        d = -110.0f;
        e = -50.0f;
    } else if (y < waterLevel - 200.0f) {
        forest = 2;
        e = -70.0f;
    }
    // d is negative, so the pictures start outside the level on either side: x + d at the left
    // end, x - d at the right, where they are also mirrored.
    const engine::Vec2 at{isLeftEnd ? x + d : x - d, y + e};
    auto back = theme::sprite(QVUtils::sprintf("lagoon_border_forest_%d_bg.png", forest), at, {0.0f, 0.0f},
                              objectLayer.get());
    if (!isLeftEnd)
        theme::mirror(back);
    const float g = isLeftEnd ? 130.0f : -130.0f;
    if (forest == 3) {
        // Both bushes stand inward from the picture's corner, by 200 and 130. A left end at (1000,
        // 600) above the water puts the corner at (890, 550) and the bushes at x 1090 and 1020.
        // The first takes picture 2, the second picture 1.
        const float bushX[] = {isLeftEnd ? at.x + 200.0f : at.x - 200.0f, at.x + g};
        for (int i = 0; i < 2; ++i) {
            auto bush = theme::sprite(QVUtils::sprintf("lagoon_border_forest_3_bush_%d.png", 2 - i),
                                      {bushX[i], at.y + 30.0f}, {0.5f, 0.0f}, nullptr);
            theme::addToFront(bush, 1);
            if (bush)
                if (auto swinging = LevelItemBush::createWithFrontBush(bush, nullptr))
                    addBushActionArea(engine::Rect{bushX[i] - 40.0f, at.y, 80.0f, 60.0f}, swinging, 1.0f);
            if (!isLeftEnd)
                theme::mirror(bush);
        }
    }
    auto front = theme::sprite(forest == 3 ? "lagoon_border_forest_3_front.png"
                                           : QVUtils::sprintf("lagoon_border_forest_%d.png", forest),
                               at, {0.0f, 0.0f}, nullptr);
    theme::addToFront(front, 1);
    if (!isLeftEnd)
        theme::mirror(front);
    // Forests 1 and 2 are chosen only below the water line, so they take the underwater tint;
    // forest 3 stands above it and keeps its colours.
    if (forest != 3) {
        if (back)
            back->setColor(kUnderwaterTint);
        if (front)
            front->setColor(kUnderwaterTint);
    }
}

std::vector<std::shared_ptr<SpawnPoint>> Catch_lagoon::addSwampToPosition(const engine::Vec2& position, int swampKind,
                                                                          int noJump)
{
    // The shift depends on the swamp kind and goes into both the base class swamp and the picture,
    // so the two stay aligned. Kind 5700 and unknown kinds are not moved.
    float shift = 0.0f;
    if (swampKind == 5701)
        shift = -4.0f;
    else if (swampKind == 5702)
        shift = -15.0f;
    else if (swampKind == 5703)
        shift = -8.0f;
    const engine::Vec2 at{position.x + shift, position.y};
    auto points = CatchLevel::addSwampToPosition(at, swampKind, noJump);
    // The picture stands 5 points above the swamp's own line.
    const float y = position.y + 5.0f;
    float debugWidth = 50.0f;
    if (swampKind >= 5700 && swampKind <= 5703) {
        // Kinds 5700 to 5703 map to pictures 1 to 4 and debug widths 50 to 200; 5702 gives picture
        // 3 and width 150. Other kinds still get a swamp, but no picture.
        debugWidth = 50.0f * static_cast<float>(swampKind - 5699);
        auto picture = QVUtils::createSprite(QVUtils::sprintf("lagoon_game_swamp_%d.png", swampKind - 5699), {at.x, y},
                                             1.0f, {0.0f, 0.75f});
        if (picture) {
            if (objectLayer)
                objectLayer->addChild(picture.get(), -2);
            // The raised picture height is compared, not the swamp's own. With waterLevel 560, a
            // swamp at 555 has its picture at 560 and stays untinted.
            if (y < waterLevel)
                picture->setColor(kUnderwaterTint);
        }
    }
    if (drawDebugAreas && FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addDebugAreaToPosition({at.x, y - 100.0f}, {debugWidth, 120.0f},
                                                                    engine::Color3B{255, 0, 0}, "SWAMP");
    return points;
}

void Catch_lagoon::createRandomBottomFish()
{
    for (const auto& area : bottomFishAreas) {
        if (!area)
            continue;
        auto container = addMaskedActorContainerWithYOffset(area->position.y);
        auto batch = getGameBatchNode();
        if (container && batch) {
            // A node can have only one parent, so the container is detached before it joins the
            // batch. Passing false keeps its running actions and schedules alive.
            container->removeFromParentAndCleanup(false);
            batch->addChild(container.get(), 20);
            container->setPosition(area->position);
        }
        auto fish = makeBottomFish({area->position.x + theme::uniform() * area->width, area->position.y},
                                   objectLayer.get(), container);
        if (!fish)
            continue;
        if (batch)
            batch->addChild(fish.get(), 20);
        bottomFishAddedToGame(fish);
    }
}

void Catch_lagoon::createDecorationObjects()
{
    for (const auto& area : decorationAreas) {
        // Roughly a third of the areas are left empty on purpose.
        if (!area || theme::uniform() >= 0.66f)
            continue;
        if (auto item = randomDecorationItemWithAreaPosition(area->position, area->width))
            if (objectLayer)
                objectLayer->addChild(item.get());
    }
}

std::shared_ptr<engine::Sprite> Catch_lagoon::randomDecorationItemWithAreaPosition(const engine::Vec2& position,
                                                                                   float areaWidth)
{
    struct Candidate {
        const char* frame;
        float width;
    };
    std::vector<std::shared_ptr<Candidate>> candidates = {std::make_shared<Candidate>(Candidate{"lagoon_decoration_1.png", 75.0f}),
                                                          std::make_shared<Candidate>(Candidate{"lagoon_decoration_2.png", 78.0f}),
                                                          std::make_shared<Candidate>(Candidate{"lagoon_decoration_3.png", 50.0f})};
    // Taking the first fitting candidate after a shuffle gives a random choice among those that
    // fit. An area 60 wide can only get the 50 wide picture, and one narrower than 50 gets
    // nothing.
    VorbelMathUtil::shuffleArray(candidates);
    for (const auto& candidate : candidates) {
        if (candidate->width > areaWidth)
            continue;
        // The random offset is limited to the spare width, in whole points: a 75 wide picture in
        // an area of 100 moves by 0 to 25.
        const float x = position.x + std::round((areaWidth - candidate->width) * theme::uniform());
        auto sprite = QVUtils::createSprite(candidate->frame, {x, position.y});
        // A picture that cannot be created ends the search; the remaining candidates are not
        // tried.
        if (!sprite)
            return nullptr;
        sprite->setColor(kUnderwaterTint);
        if (theme::uniform() < 0.5f)
            sprite->setScaleX(-1.0f);
        return sprite;
    }
    return nullptr;
}

void Catch_lagoon::addDecorationItemToPosition(const engine::Vec2& position, const std::string& frameName, bool flipped)
{
    // Scaling by -1 mirrors around the anchor, so a flipped sprite is anchored at its right edge.
    // Either way it covers the stretch from position.x to the right: 80 wide at x 300 spans 300 to
    // 380.
    auto sprite = QVUtils::createSprite(frameName, position, 1.0f, {flipped ? 1.0f : 0.0f, 0.5f});
    if (!sprite)
        return;
    if (flipped)
        sprite->setScaleX(-1.0f);
    if (objectLayer)
        objectLayer->addChild(sprite.get());
}

void Catch_lagoon::createRandomBranches() { theme::addRandomBranches(*this, 15, 14); }

void Catch_lagoon::levelTick(float dt)
{
    CatchLevel::levelTick(dt);
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    for (const auto& emitter : bubbleEmitters) {
        // The emitter's float value is a countdown in frame-ratio units, not seconds. At ratio 1 a
        // new wait lasts between 1 and 41 ticks, and it is drawn again even when no front holder
        // exists to show the bubble.
        emitter->setFloatValue(emitter->floatValue() - ratio);
        if (emitter->floatValue() > 0.0f)
            continue;
        emitter->setFloatValue(1.0f + 40.0f * theme::uniform());
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->addBreathingBubble(emitter->point(0));
    }
    if (GameState::sharedState()->matchesFrameNumber(2)) {
        if (auto player = getPlayer1()) {
            // Height above the water line, positive above and negative below, limited to
            // ambienceOffset. With 25, a player 100 above gives 25 and one 10 below gives -10.
            // Both emitters receive the same value. ambienceOffset must not be negative, as clamp
            // needs its lower bound first.
            const float d = std::clamp(player->getPositionY() - waterLevel, -ambienceOffset, ambienceOffset);
            for (const auto& emitter : {surfaceAmbience, underwaterAmbience})
                if (emitter)
                    emitter->updatePlayerPosition({0.0f, d});
        }
    }
    if (auto view = camera.lock()) {
        const engine::Rect rect = view->getCameraRect();
        // Stretches without a spring surface, or not yet live, are passed over.
        for (const auto& water : waterAreas)
            if (water->surface && water->live)
                water->surface->Update(rect, dt);
    }
}

void Catch_lagoon::gamePaused()
{
    Level::gamePaused();
    for (const auto& fish : bottomFish)
        pauseFish(fish, true);
}

void Catch_lagoon::gameResumed()
{
    Level::gameResumed();
    for (const auto& fish : bottomFish)
        pauseFish(fish, false);
}

void Catch_lagoon::createLevelObjectsToLevelWithLevelNumber(int levelNumber)
{
    const auto variables = DebugVariables::sharedVariables();
    // The test levels are one flat floor between the borders; returning here also leaves out water
    // areas and docks.
    if (variables->testLevelBounds || variables->swampTestLevel) {
        addFlatGroundToPosition({leftBorder, 0.0f}, rightBorder - leftBorder);
        return;
    }
    const Layout* entry = nullptr;
    // The first table wins: a number present in both takes its layout from lagoon().
    for (const LayoutTable* table : {&theme_layouts::lagoon(), &theme_layouts::authoredLagoon()})
        if (const auto found = table->find(levelNumber); !entry && found != table->end())
            entry = &found->second;
    if (entry) {
        layout::run(*this, *entry, levelNumber);
    } else {
        // This opening run ends at -5000, exactly where the first segment starts. A change to one
        // number needs the other changed too.
        addFlatGroundToPosition({-8800.0f, 100.0f}, 3800.0f);
        std::vector<int> kinds = {0, 1, 2, 3, 4, 5, 6};
        theme::segmentShuffle(kinds);
        const auto& segments = theme_layouts::lagoonSegments();
        float s = -5000.0f;
        for (int i = 0; i < 6; ++i) {
            // Six of the seven shuffled kinds are used, one per slot. The kinds index the segment
            // list unchecked, so it must hold at least seven entries.
            layout::run(*this, layout::shifted(segments[static_cast<std::size_t>(kinds[static_cast<std::size_t>(i)])], s),
                        levelNumber);
            s += 2000.0f;
            // Flat joins go between segments but not after the last. Six segments of 2000 and five
            // joins of 500 carry s from -5000 to 9500, where the closing run begins.
            if (i < 5) {
                addFlatGroundToPosition({s, 100.0f}, 500.0f);
                s += 500.0f;
            }
        }
        addFlatGroundToPosition({s, 100.0f}, 2500.0f);
        const float limit = s - 1000.0f;
        float x = -6500.0f + 500.0f * theme::uniform();
        // Each step is taken before placing, so the first jellyfish lands between -6000 and -4000.
        // The limit, 8500 here, is tested after placing, so the last one lies at or beyond it, by
        // less than one full step of 2000.
        do {
            const float step = 500.0f + 1500.0f * theme::uniform();
            const float y = VorbelMathUtil::randomFloatFrom(400.0f, 500.0f);
            x += step;
            addJellyFishHazardToPosition({x, y});
        } while (x < limit);
    }
    // Runs after either kind of layout, since dock spans are recorded while the layout's commands
    // are carried out and can only be built once all are known.
    addWaterAreasToLevel();
    addDocksToLevel();
}
