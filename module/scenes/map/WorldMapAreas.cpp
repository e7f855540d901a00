// The world map's areas: where drones fly and markers stand, the drones and markers it creates, the free
// spots it hands the drones, and what it does when a drone finds zombies or is bought.

#include "module/scenes/map/WorldMap.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/DroidInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/map/Droid.h"
#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/map/WorldMapMarkers.h"
#include "module/scenes/map/WorldMapRules.h"
#include "module/scenes/map/WorldMapSearchProgress.h"
#include "module/util/QVLog.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>

namespace {

// Turns area numbers into rectangles and points on the strip, and keeps drones and zombie markers
// placed in them. The methods feed the worldmap rules with the window, the strip's scale and the
// spots already taken. createDroids adds each new drone to the tree and to droids; afterwards a
// drone asks for its next target through kRequestSpaceEvent, answered by the same
// emptySpotForWorldTheme that placed it. That search reads droids and mysteriousZombiesOnMap, so a
// marker made after the drones is not avoided by spots already handed out.
worldmap::MapMetrics metricsFor(float stripScale, float areaWidth)
{
    const engine::Size win = HardwareDetection::realWinSize();
    worldmap::MapMetrics metrics;
    metrics.windowWidth = win.width;
    metrics.windowHeight = win.height;
    metrics.stripScale = stripScale;
    metrics.contentScale = HardwareDetection::contentScale();
    metrics.areaWidth = areaWidth;
    return metrics;
}

/// An area with no room at all (a window too small or sizes that are not numbers) has no free spot.
bool hasRoom(const engine::Rect& area)
{
    // The finite checks stand beside the size test because an infinite width would pass "> 0", and
    // an origin that is not a number shows up nowhere else.
    return std::isfinite(area.origin.x) && std::isfinite(area.origin.y) && std::isfinite(area.size.width)
           && std::isfinite(area.size.height) && area.size.width > 0 && area.size.height > 0;
}

} // namespace

engine::Rect WorldMap::moveAreaForWorldTheme(int32_t theme) const
{
    // The live scale of the strip enters here, so the same area gives another rectangle once
    // areasNode is rescaled. Before that node exists, scale 1 is used.
    const float scale = areasNode ? areasNode->getScale() : 1.0f;
    return worldmap::moveAreaForWorldTheme(theme, metricsFor(scale, areaWidth));
}

engine::Rect WorldMap::MysteriousAreaForWorldTheme(int32_t theme) const
{
    // Derived from the flight rectangle, so both follow the same window and scale.
    return worldmap::mysteriousAreaForMoveArea(moveAreaForWorldTheme(theme));
}

// Gathers the points already in use in the area, then lets the rules look for a free one. A drone
// asking for a new spot is not skipped, so its own present target counts as taken too.
engine::Vec2 WorldMap::emptySpotForWorldTheme(int32_t theme) const
{
    const engine::Rect move = moveAreaForWorldTheme(theme);
    std::vector<engine::Vec2> taken;
    for (const auto& marker : mysteriousZombiesOnMap)
        if (marker->theme == theme)
            taken.push_back(marker->getPosition());
    for (const auto& droid : droids) {
        const auto& record = droid->getDroidData();
        if (!record || record->theme != theme)
            continue;
        // A drone with a find blocks two points: its target and the place of the find. The latter
        // is stored as fractions of the rectangle: origin x 100, width 800 and spotX 0.25 give 100
        // + 200 = 300.
        taken.push_back(droid->targetSpot);
        if (record->hasFoundZombies)
            taken.emplace_back(std::round(move.origin.x + move.size.width * record->spotX),
                               std::round(move.origin.y + move.size.height * record->spotY));
    }
    return worldmap::emptySpot(move, worldmap::mysteriousAreaForMoveArea(move), taken,
                               [] { return VorbelMathUtil::randomFloatFrom(0.0f, 1.0f); });
}

// Can run again on a living map, as droidBought does: records that already have a drone are
// skipped, and only the missing ones are built.
void WorldMap::createDroids()
{
    const auto data = GameData::sharedData();
    auto records = data->getDroidData(DroidTypeNone);
    // While the second-drone introduction is pending, only the first record gets a drone; the
    // others need a later call.
    if (secondDroneIntroPending && records.size() > 1)
        records.resize(1);
    for (const auto& record : records) {
        if (hasDroidWithId(record->droidId)) {
            // One drone per record: a record listed twice is not placed twice.
            continue;
        }
        // Has to come before the rectangle is computed, which depends on the area. With
        // furthestUnlockedArea 1, a record in area 3 or -1 is moved to area 1, and one in area 0
        // stays.
        if (record->theme > furthestUnlockedArea || record->theme < 0)
            record->updateCurrentTheme(furthestUnlockedArea);
        const engine::Rect move = moveAreaForWorldTheme(record->theme);
        if (!hasRoom(move)) {
            qv::log("world map: drone %d left out, area %d has no free spot", record->droidId, record->theme);
            continue;
        }
        auto text = DroidStatusText::create();
        auto bar = DroidProgressBar::create();
        if (!text || !bar) {
            qv::log("world map: drone %d left out, its labels could not be made", record->droidId);
            continue;
        }
        mapNode->addChild(text.get());
        // The free spot is asked for before this drone joins droids, so it avoids the drones
        // placed earlier in the loop but not itself.
        auto droid = Droid::createWithState(0, record, move, worldmap::mysteriousAreaForMoveArea(move),
                                            emptySpotForWorldTheme(record->theme), bar, text);
        if (!droid) {
            // The text is already a child of mapNode at this point and would stay there without a
            // drone. The bar is attached only after success, so it needs no undoing.
            text->removeFromParent();
            qv::log("world map: drone %d left out, it could not be made", record->droidId);
            continue;
        }
        droidsNode->addChild(droid.get());
        droids.push_back(droid);
        droidsNode->addChild(bar.get());
    }
    // Subscribes once however often createDroids runs; a second listener would give two spots for
    // one request.
    if (std::none_of(eventListeners.begin(), eventListeners.end(), [](const ListenerHandle& handle) {
            return handle && handle->getListenerID() == Droid::kRequestSpaceEvent;
        })) {
        eventListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
            Droid::kRequestSpaceEvent, [this](engine::EventCustom* event) {
                droidRequestedEmptySpace(static_cast<Droid*>(event->getUserData()));
            }));
    }
}

// Goes by the record's area at the moment of the request, so a drone whose area has changed gets
// its next spot in the new one.
void WorldMap::droidRequestedEmptySpace(Droid* droid)
{
    if (!droid || !droid->getDroidData())
        return;
    droid->updateEmptySpace(emptySpotForWorldTheme(droid->getDroidData()->theme));
}

void WorldMap::createMysteriousZombiesOnMap()
{
    const auto data = GameData::sharedData();
    // No markers up to level 4; from level 5 each area also needs its own unlock level.
    if (data->playerLevel() <= 4)
        return;
    for (int32_t theme = 0; theme < 5; ++theme) {
        if (data->playerLevel() < GameData::levelWhenThemeUnlocks(static_cast<WorldThemes>(theme)))
            continue;
        // Placed before the strip is scaled: scale 1 and the design width.
        const engine::Rect move = worldmap::moveAreaForWorldTheme(theme, metricsFor(1, kAreaWidth));
        if (!hasRoom(move)) {
            qv::log("world map: the mysterious marker of area %d left out, the area has no free spot", theme);
            continue;
        }
        // 60 units in from the right and upper edges: origin (100, 50) and size 800 by 600 give
        // (840, 590).
        const engine::Vec2 at(std::round(move.origin.x + move.size.width - 60), std::round(move.origin.y + move.size.height - 60));
        auto marker = MysteriousZombiesOnMap::createWithPosition(at, theme);
        if (!marker) {
            qv::log("world map: the mysterious marker of area %d could not be made", theme);
            continue;
        }
        mysteriousZombiesNode->addChild(marker.get());
        // emptySpotForWorldTheme filters the markers by this field, so it decides in which area
        // the marker keeps drones away.
        marker->theme = theme;
        mysteriousZombiesOnMap.push_back(marker);
    }
}

void WorldMap::droidFoundZombies(int32_t droidId)
{
    // The open popup is told only when it shows this very drone; a popup for another drone is left
    // alone.
    if (auto popup = std::dynamic_pointer_cast<PopupDroid>(droidPopup); popup && popup->droidId == droidId)
        popup->droidFoundZombies();
    // During the introduction the find moves the arrow on to the drone, but not while a
    // conversation is running.
    if (worldMapIntro && tutorialLayer && !tutorialLayer->conversationRunning)
        showArrowToDroid();
    GameData::sharedData()->saveDroidData();
}

void WorldMap::droidBought()
{
    const auto data = GameData::sharedData();
    // Areas 0 to 3 are kept and everything else becomes 4, so -1 also gives 4.
    const int32_t area = currentAreaIndex >= 0 && currentAreaIndex <= 3 ? currentAreaIndex : 4;
    // A record without a drone on the map is the new purchase. Its area is set before createDroids
    // reads it; createDroids still pulls it back when it lies beyond furthestUnlockedArea.
    for (const auto& record : data->getDroidData(DroidTypeNone))
        if (!hasDroidWithId(record->droidId))
            record->updateCurrentTheme(area);
    createDroids();
    if (droidShopElement)
        droidShopElement->updateState();
    // createDroids appends, so the last entry is the newest drone. Its point is converted because
    // the particles are children of effectsNode.
    if (!droids.empty() && effectsNode)
        addUpgradeParticleExplosionAtPosition(effectsNode->convertToNodeSpace(droids.back()->pointerPosition()));
    for (const auto& bar : searchProgressBars)
        bar->droidBought(DroidTypeNone);
    // The introduction starts on the purchase that brings the count to exactly two normal drones,
    // unless it is completed or already under way.
    if (!data->isTutorialCompleted('R') && data->currentDroidCountForDroidType(DroidTypeNormal) == 2 && !secondDroneIntro)
        showSecondDroneIntro();
}

void WorldMap::addUpgradeParticleExplosionAtPosition(const engine::Vec2& p)
{
    if (!effectsNode)
        return;
    const auto u = [] { return static_cast<float>(VorbelMathUtil::randomFloatFrom(0.0f, 1.0f)); };
    for (int i = 0; i < 30; ++i) {
        engine::Sprite* particle = engine::Sprite::createWithSpriteFrameName("upgrade_effect_particle.png");
        if (!particle)
            return;
        // One draw per statement: the order of a call's arguments is the compiler's.
        const float offsetX = (2 * u() - 1) * 6;
        // 2u - 1 spreads a draw from 0..1 over -1..1, so the start is at most 6 units off on
        // either axis: a draw of 0.75 gives 3.
        const float offsetY = (2 * u() - 1) * 6;
        particle->setPosition(p.x + offsetX, p.y + offsetY);
        particle->setRotation((2 * u() - 1) * 20);
        particle->setScale(0);
        particle->setColor({100, 255, 100});
        effectsNode->addChild(particle);
        const float life = 0.5f + 0.3f * u();
        const float delay = (2 * u() - 1) * 0.05f;
        // The size it grows to is drawn before its flight.
        const float size = 0.7f + 0.3f * u();
        const float angle = 2 * 3.14159265f * u();
        const float distance = 30 + 70 * u();
        // Growth, flight and fade run side by side. With a life of 0.6 the fade begins at 0.4 and
        // the particle removes itself at 0.5, shortly before the flight would end.
        auto* burst = engine::Spawn::create(
            engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, size)),
            engine::EaseOut::create(engine::MoveTo::create(life, {p.x + distance * std::cos(angle), p.y + distance * std::sin(angle)}), 3),
            engine::Sequence::create(engine::DelayTime::create(std::max(0.0f, life - 0.2f)), engine::FadeTo::create(0.1f, 0),
                                     engine::RemoveSelf::create(), nullptr),
            nullptr);
        // The delay is drawn from -0.05 to 0.05 seconds, so roughly half of the particles start at
        // once and the rest trail slightly.
        if (delay > 0)
            particle->runAction(engine::Sequence::create(engine::DelayTime::create(delay), burst, nullptr));
        else
            particle->runAction(burst);
    }
}
