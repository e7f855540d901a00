/*
 * Builds the city hunt level in two parts: createLevelBackground stacks sky, horizon, buildings,
 * mist and lantern layers, and createLevelObjectsToLevelWithLevelNumber chooses the layout that
 * places roofs and ground. updateLayerPositionsWithRatio later slides those layers by the camera
 * ratio, testing each one before moving it. The middle mist's origin, offset and wrap width are
 * set by the background step and used by the update, so the background has to come first.
 * GroundInfo is a separate helper that holds one straight ground line and answers its height at a
 * given x.
 */
#include "module/hunt/themes/Catch_city.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/level/LevelBgItem.h"
#include "module/hunt/level/RandomAreaInfo.h"
#include "module/hunt/level/SceneryItem.h"
#include "module/hunt/themes/LayoutCommands.h"
#include "module/hunt/themes/SlopeGround.h"
#include "module/hunt/themes/ThemeLayouts.h"
#include "module/hunt/themes/ThemeShared.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#include <cmath>

std::shared_ptr<BuildingInfo> BuildingInfo::create()
{
    return std::shared_ptr<BuildingInfo>(new BuildingInfo());
}

std::shared_ptr<GroundInfo> GroundInfo::createWithStartPosition(const engine::Vec2& start, const engine::Vec2& end)
{
    auto line = std::shared_ptr<GroundInfo>(new GroundInfo());
    line->initWithStartPosition(start, end);
    return line;
}

bool GroundInfo::initWithStartPosition(const engine::Vec2& start, const engine::Vec2& end)
{
    // The ends are stored left to right whatever order the caller gives, because
    // surfacePositionWithPositionX relies on startPosition.x being the smaller one.
    startPosition = start.x <= end.x ? start : end;
    endPosition = start.x <= end.x ? end : start;
    // The sign is flipped to give clockwise degrees: a line from (0, 0) up to (100, 100) gets -45.
    angle = -std::atan2(endPosition.y - startPosition.y, endPosition.x - startPosition.x) * 57.29578f;
    return true;
}

// Beyond either end the height stays at that end's value; between them it is interpolated. For a
// line from (0, 100) to (200, 200), x = 50 gives t = 0.25 and a height of 125.
engine::Vec2 GroundInfo::surfacePositionWithPositionX(float x) const
{
    if (x < startPosition.x)
        return {x, startPosition.y};
    if (x > endPosition.x)
        return {x, endPosition.y};
    const float run = endPosition.x - startPosition.x;
    // A vertical line has no run, so t stays 0 and the start height is returned instead of
    // dividing by zero.
    const float t = run > 0.0f ? (x - startPosition.x) / run : 0.0f;
    return {t * endPosition.x + (1.0f - t) * startPosition.x, (1.0f - t) * startPosition.y + t * endPosition.y};
}

std::shared_ptr<Level> Catch_city::createWithWorld(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle)
{
    return createThemeLevel<Catch_city>(world, middle);
}

bool Catch_city::init()
{
    if (!CatchLevel::init())
        return false;
    branchChance = 0.5f;
    roofSpans.clear();
    groundLines.clear();
    buildingAreas.clear();
    return true;
}

void Catch_city::customActionAreaHit(const std::shared_ptr<LevelActionArea>& area, const std::shared_ptr<Actor>& actor)
{
    CatchLevel::customActionAreaHit(area, actor);
    theme::letZombieThrowAgain(area, actor);
}

void Catch_city::addLevelObjectsAndShipToLevel()
{
    // The base step runs first, so the ship test and the house decoration see the level as that
    // step leaves it.
    CatchLevel::addLevelObjectsAndShipToLevel();
    if (cageShip)
        cageShip->addShipAvoidAreasToEmptySpaces(drawDebugAreas);
    decorateHouses();
}

void Catch_city::createLevelBackground()
{
    const float left = leftBorder;
    const float right = rightBorder;
    const float width = right - left;
    const bool mysterious = levelInfo->mysteriousLevel == 1;
    if (!theme::addBackgroundAndGround(*this, backgroundNode, groundNode))
        return;
    leftWallAreaWidth = 220.0f;
    rightWallAreaWidth = 220.0f;
    // Coins and parts dropped over a roof hang where they fell instead of dropping into the street.
    itemsLandAtDropHeight = true;

    skyHolder = theme::holder("city_bg_empty.png", backgroundNode.get());
    screenSize = HardwareDetection::scaledWinSizeInverted();
    if (auto colour = theme::sprite("city_bg_color.png", {0.0f, -2000.0f}, {0.0f, 0.0f}, skyHolder.get())) {
        // The extra 2 points make a picture 20 points wide reach slightly past the screen edge.
        // Mysterious levels stretch it five times further.
        colour->setScaleX((screenSize.width + 2.0f) / 20.0f * (mysterious ? 5.0f : 1.0f));
        colour->setScaleY(200.0f);
        theme::drawWithoutBlending(colour);
    }
    const float spread = mysterious ? 1.25f : 1.0f;
    // Every random value for a star is drawn before the check for a missing picture, so a skipped
    // star uses up as many draws as a shown one.
    for (int i = 0; i < 40; ++i) {
        const int variant = theme::randomFrom(1, 2);
        const float ux = theme::uniform();
        const float uy = theme::uniform();
        const engine::Vec2 at{std::round(spread * ux * screenSize.width), std::round(800.0f * uy + 200.0f)};
        auto star = theme::sprite(QVUtils::sprintf("city_star_%d.png", variant), at, {0.5f, 0.5f}, skyHolder.get());
        const float scale = 0.5f * theme::uniform() + 0.5f;
        const bool mirrored = theme::uniform() < 0.5f;
        const float d = 0.4f * theme::uniform() + 0.4f;
        if (!star)
            continue;
        star->setScale(scale);
        if (mirrored)
            theme::mirror(star);
        // ScaleTo takes absolute targets, so the pulse is based on the scale read back after
        // sizing and mirroring. A star at 0.8 swings between 0.92 and 0.72.
        const float sx = star->getScaleX();
        const float sy = star->getScaleY();
        star->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(d, 1.15f * sx, 1.15f * sy)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(d, 0.9f * sx, 0.9f * sy)))));
        // The fade uses the same duration as the pulse, so a star is brightest when it is largest.
        star->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::EaseSineInOut::create(engine::FadeTo::create(d, 255)),
                                     engine::EaseSineInOut::create(engine::FadeTo::create(d, 178)))));
    }

    horizonLayer = theme::holder("city_bg_empty.png", backgroundNode.get());
    // The inclusive bound adds a spare tile: a width of 2000 gives four tiles, covering 2800
    // points.
    for (int i = 0; i <= static_cast<int>(std::ceil(width / 700.0f)); ++i)
        theme::sprite("city_horizon_pattern.png", {left + 700.0f * i, 0.0f}, {0.0f, 0.0f}, horizonLayer.get());
    if (auto mist = theme::sprite("city_mist_back.png", {left, -520.0f}, {0.0f, 0.0f}, horizonLayer.get()))
        mist->setScaleX(width / 50.0f);

    frontMistLayer = theme::holder("city_game_empty.png", nullptr);
    theme::addToFront(frontMistLayer, 2);
    // Tiling begins two steps left of the border and runs past the right one, leaving spare mist
    // for the layer's sideways shift. A width of 6080 gives 14 tiles, the last starting 608 points
    // beyond the right border.
    const int frontMists = static_cast<int>(std::ceil(width / 608.0f)) + 4 + (mysterious ? 3 : 0);
    for (int j = 1; j <= frontMists; ++j)
        if (auto mist = theme::sprite("city_mist_front.png", {left + 608.0f * (j - 3), -260.0f}, {0.0f, 0.0f},
                                      frontMistLayer.get()))
            mist->setScale(2.0f);
    int last = -1;
    for (float x = left + 800.0f * (2.0f * theme::uniform() - 1.0f); x < right + 200.0f;) {
        int k = theme::randomFrom(1, 5);
        // Redraws avoid two equal buildings in a row. The cap of 64 tries guarantees the loop
        // ends, at the price of a rare repeat.
        for (int tries = 0; k == last && tries < 64; ++tries)
            k = theme::randomFrom(1, 5);
        auto item = LevelBgItem::createWithType(LevelBgItemTypeCityFrontBuilding, k);
        const float y = bottomBorder > 0.0f ? 0.0f : bottomBorder - 150.0f * theme::uniform();
        const float at = x + 1000.0f + 100.0f * theme::uniform();
        // The position advances before the check for a missing item; otherwise a failed creation
        // would leave x unchanged and could keep the loop from ending.
        x = at;
        last = k;
        if (!item)
            continue;
        if (frontMistLayer)
            frontMistLayer->addChild(item.get());
        item->setPosition(at, y);
    }

    bgBuildingsLayer = theme::holder("city_bg_empty.png", backgroundNode.get());
    last = -1;
    for (float x = left + 100.0f * (2.0f * theme::uniform() - 1.0f); x < right + 200.0f;) {
        int k = theme::randomFrom(1, 5);
        for (int tries = 0; k == last && tries < 64; ++tries)
            k = theme::randomFrom(1, 5);
        last = k;
        auto item = LevelBgItem::createWithType(LevelBgItemTypeCityBuilding, k);
        // Half the width is counted on both sides of the centre, leaving gaps of 50 to 250 points.
        // From x = 0, a 300 wide building with a draw of 0.5 stands at 300 and the next search
        // starts at 450. A missing item counts as 200 wide.
        const float half = item ? item->itemWidth() * 0.5f : 100.0f;
        const float at = x + half + 50.0f + 200.0f * theme::uniform();
        x = at + half;
        if (!item)
            continue;
        if (bgBuildingsLayer)
            bgBuildingsLayer->addChild(item.get());
        item->setPosition(at, -140.0f);
    }

    // The holder starts without a parent and is then hung inside the buildings layer, so the mist
    // moves along with the buildings and adds its own drift on top.
    middleMistLayer = theme::holder("city_bg_empty.png", nullptr);
    middleMistOrigin = {left, -550.0f};
    mistWrapWidth = 2230.0f;
    mistOffset = 0.0f;
    if (middleMistLayer) {
        if (bgBuildingsLayer)
            bgBuildingsLayer->addChild(middleMistLayer.get(), 1);
        middleMistLayer->setPosition(middleMistOrigin);
        // Tiles are spaced by exactly the wrap width, so shifting the layer by one full period
        // shows the same picture. The spare tile covers the right side while the layer drifts
        // left.
        for (int i = 0; i <= static_cast<int>(std::ceil(width / mistWrapWidth)) + 1; ++i)
            if (auto mist = theme::sprite("city_mist_middle.png", {mistWrapWidth * i, 0.0f}, {0.0f, 0.0f},
                                          middleMistLayer.get()))
                mist->setScale(2.0f);
    }

    lanternLayer = theme::holder("city_bg_empty.png", backgroundNode.get());
    constexpr float kLanternStep = 732.55f;
    for (int i = 0; i <= static_cast<int>(std::ceil(width / kLanternStep)) + 1; ++i) {
        if (auto string = theme::sprite("city_bg_laterns.png", {left + kLanternStep * i, 0.0f}, {0.0f, 0.0f},
                                        lanternLayer.get()))
            string->setScale(1.15f);
        // Each lamp sits at the x where the next lantern string starts, and its higher order draws
        // it over the joint.
        auto lamp = QVUtils::createSprite("city_bg_lamp.png", {left + kLanternStep * (i + 1), -59.8f}, 1.15f,
                                          {0.6333333f, 0.0f});
        if (lamp && lanternLayer)
            lanternLayer->addChild(lamp.get(), 1);
    }

    // Boss hunts get no escape points; other hunts get one 150 points inside each border, at that
    // end's height.
    if (!GameState::sharedState()->bossHunt) {
        addRoofEscapePointToPosition({left + 150.0f, levelInfo->leftEndHeight}, false);
        addRoofEscapePointToPosition({right - 150.0f, levelInfo->rightEndHeight}, false);
    }
}

void Catch_city::updateLayerPositionsWithRatio(const engine::Vec2& ratio, const engine::Vec2&)
{
    if (skyHolder) {
        const engine::Node* parent = getParent();
        const float scale = parent && parent->getScaleX() != 0.0f ? parent->getScaleX() : 1.0f;
        // This cancels the parent's horizontal shift so the sky stays put on screen: a parent at
        // -300 with scale 0.5 gives 600, and -300 + 0.5 * 600 = 0. The zero-scale fallback above
        // prevents a division by zero.
        skyHolder->setPosition(parent ? -parent->getPositionX() / scale : 0.0f, 120.0f * ratio.y);
    }
    // The horizontal factors fall from 500 for the horizon to 210 for the lanterns and turn
    // negative for the front mist; these differences create the impression of depth.
    if (horizonLayer)
        horizonLayer->setPosition(500.0f * ratio.x, 110.0f * ratio.y + 40.0f);
    if (bgBuildingsLayer)
        bgBuildingsLayer->setPosition(280.0f * ratio.x, 70.0f * ratio.y + 110.0f);
    if (lanternLayer)
        lanternLayer->setPosition(210.0f * ratio.x, 56.0f * ratio.y - 160.0f);
    if (frontMistLayer)
        frontMistLayer->setPosition(-200.0f * ratio.x, levelInfo->bottomBorder - 70.0f * ratio.y);
    if (middleMistLayer)
        middleMistLayer->setPositionX(middleMistOrigin.x + mistOffset);
    // A fixed drift per call, as the other themes' mists.
    mistOffset -= 1.0f;
    // Adding one period keeps the drift seamless: -2231 becomes -1, which looks the same because
    // the tiles repeat every 2230 points.
    if (mistOffset < -mistWrapWidth)
        mistOffset += mistWrapWidth;
}

void Catch_city::createRandomBranches() { theme::addRandomBranches(*this, 11, 12); }

void Catch_city::createLevelObjectsToLevelWithLevelNumber(int levelNumber)
{
    const auto variables = DebugVariables::sharedVariables();
    // Either debug switch replaces the whole layout with one flat run from border to border.
    if (variables->testLevelBounds || variables->swampTestLevel) {
        addFlatGroundToPosition({leftBorder, 0.0f}, rightBorder - leftBorder);
        return;
    }
    // This level is assembled at run time. The opening roof spans -8800 to -5840, exactly where
    // the mirrored end block is placed, and the jump area begins 200 points before that edge.
    if (levelNumber == 231) {
        addRoofType(RoofTypeMetal, -8800.0f, 2960.0f);
        addBuildingIdAreaToPositionX(-8800.0f, 2960.0f);
        addFlatGroundToPosition({-8800.0f, 0.0f}, 2960.0f);
        addGroundBlockWithId(2, {-5840.0f, 0.0f}, true);
        addRoofJumpAreaToPosition({-6040.0f, 0.0f}, 100.0f, true, false);
        std::vector<int> kinds = {0, 1, 2, 3, 4, 5, 6, 7};
        theme::segmentShuffle(kinds);
        const auto& segments = theme_layouts::citySegments();
        // The first four shuffled indices are used, so no segment appears twice. They are shifted
        // to -5040, -1540, 1960 and 5460. Any index from 0 to 7 can come up, so the segment table
        // needs an entry for each.
        for (int j = 0; j < 4; ++j)
            layout::run(*this, layout::shifted(segments[static_cast<std::size_t>(kinds[static_cast<std::size_t>(j)])],
                                               -5040.0f + 3500.0f * j),
                        levelNumber);
        addRoofLandingAreaToPosition({9000.0f, 160.0f}, 180.0f, false);
        return;
    }
    // The tables are searched in order, so a number present in both takes its layout from city().
    // A number in neither falls through to the default layout.
    for (const LayoutTable* table : {&theme_layouts::city(), &theme_layouts::authoredCity()})
        if (const auto found = table->find(levelNumber); found != table->end()) {
            layout::run(*this, found->second, levelNumber);
            return;
        }
    layout::run(*this, theme_layouts::cityDefault(), levelNumber);
}
