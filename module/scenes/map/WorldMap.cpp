/*
 * Builds the world map scene: a horizontal strip of area pictures with drones, markers, foreground
 * items, mist and lock badges in layers of their own, and the buttons in a node above them. Nearly
 * everything happens in init, whose order matters because later steps read the scale, the area
 * width and the reachable areas that earlier steps worked out. The foreground and the lock badges
 * scroll faster than the strip, so their positions are stretched by the same factor. Player
 * progress comes from GameData, while GameState carries one-time requests that init serves and
 * then clears. Leaving the scene takes the node tree apart.
 */
#include "module/scenes/map/WorldMap.h"
#include "module/scenes/map/MapNodes.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/DroidInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/PopupController.h"
#include "module/scenes/map/Droid.h"
#include "module/scenes/map/MapPopups.h"
#include "module/scenes/map/WorldMapMarkers.h"
#include "module/scenes/map/WorldMapSearchProgress.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/SceneInput.h"
#include "module/util/SoundPlayer.h"

#include <cmath>

namespace {

using mapnodes::emptySprite;

// One callback shared by the whole file and not tied to a map, so it outlives each scene. It is
// empty until set, and setting it again replaces the former one.
std::function<void(int32_t, int32_t, int32_t)> levelObserver;

} // namespace

WorldMap* WorldMap::create()
{
    auto* map = new WorldMap();
    // init() runs while the arguments are evaluated, so its result travels with the new object and
    // the helper can tell a finished map from a failed one.
    return engine::autoreleaseIfInitialized(map, map->init());
}

WorldMap::~WorldMap()
{
    // The home-plant timer must not reach a map that is gone.
    if (const auto data = GameData::sharedData())
        data->setGatherReadyCallback({});
    // Balances the retain() in init. The pointer is null when init gave up early or the layer
    // could not be created.
    if (dimLayer)
        dimLayer->release();
}

void WorldMap::setLastWorldTheme(int32_t theme, bool openMysteriousPopup)
{
    // init reads both values, so they have to be set before the map is created. The popup flag is
    // cleared once it has been served; the theme is kept.
    lastWorldTheme = theme;
    openMysteriousPopupOnEnter = openMysteriousPopup;
}

void WorldMap::setLevelObserver(std::function<void(int32_t, int32_t, int32_t)> observer) { levelObserver = std::move(observer); }

void WorldMap::reportLevel(int32_t level, int32_t zombies) const
{
    // An empty std::function throws when called, hence the test. The theme passed on is the one
    // GameState holds at this moment.
    if (levelObserver)
        levelObserver(level, GameState::sharedState()->levelTheme, zombies);
}

bool WorldMap::init()
{
    // Only a failing base class or one of the four base nodes makes init return false. Missing
    // pictures, badges or mist pieces are skipped, and the map comes up without them.
    if (!Scene::init())
        return false;
    setName("WorldMap");
    DebugVariables::sharedVariables()->startRecording();
    worldMapIntro = false;
    nicoIntro1Pending = false;

    eventListeners.push_back(scene_input::listenForTouches(this, &WorldMap::touchBegan, &WorldMap::touchMoved,
                                                           &WorldMap::touchEnded, &WorldMap::touchCancelled));
    eventListeners.push_back(scene_input::listenForKeyReleases(this, &WorldMap::onKeyReleased));

    const auto data = GameData::sharedData();
    const int32_t level = data->playerLevel();
    // Closes tutorials the player has outgrown. The checks add up: level 10 completes G, R and J
    // but leaves P and Q alone. They come before chooseTutorialCase so that the choice is made on
    // the updated records.
    if (level > 3)
        data->updateTutorialAsCompleted('G');
    if (level > 8) {
        data->updateTutorialAsCompleted('R');
        data->updateTutorialAsCompleted('J');
    }
    if (level > 15)
        data->updateTutorialAsCompleted('P');
    if (level > 20)
        data->updateTutorialAsCompleted('Q');

    chooseTutorialCase();

    setContentSize({1, 1});
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("DID_ENTER_FOREGROUND", [this] { enteredForeground(); }));
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("UPDATE_Mysterious_ZOMBIES_ON_MAP", [this] {
        for (const auto& marker : mysteriousZombiesOnMap)
            marker->refreshContent();
    }));

    touchPoints.clear();
    buttons.clear();
    availableZombieIcons.clear();
    searchProgressBars.clear();
    mysteriousZombiesOnMap.clear();
    mapTouchEnabled = true;
    droneTouchEnabled = true;
    // Holds the unscaled width for now, because the area pictures are placed inside a node that is
    // scaled later. Further down it is replaced by the scaled width, which the foreground, mist
    // and badges need. Moving a build step across that point changes its units.
    areaWidth = kAreaWidth;
    // Scroll speeds relative to the area strip. Both have to be set before buildFrontItems and
    // buildLockBadges, which work them into their positions.
    frontItemsParallax = 1.25f;
    lockedItemsParallax = 1.42f;

    mapNode = qv_adopt(engine::Node::create());
    areasNode = qv_adopt(engine::Node::create());
    droidsNode = emptySprite("world_map_empty.png");
    mysteriousZombiesNode = emptySprite("world_map_empty.png");
    if (!mapNode || !areasNode || !droidsNode || !mysteriousZombiesNode)
        return false;
    addChild(mapNode.get());
    mapNode->addChild(areasNode.get());
    mapNode->addChild(droidsNode.get());
    mapNode->addChild(mysteriousZombiesNode.get());
    const engine::Size win = HardwareDetection::realWinSize();
    // Goes only half of the way to filling the window height: a window 1.5 times as high as an
    // area gives (1.5 + 1) / 2 = 1.25, before the content scale is multiplied in.
    const float mapScale = HardwareDetection::contentScale() * (win.height / kAreaHeight + 1) / 2;
    mysteriousZombiesNode->setScale(mapScale);

    // The markers are placed before the strip is scaled: their node carries the scale.
    createMysteriousZombiesOnMap();
    uiMargin = HardwareDetection::platformType() == 2 ? 4.0f : 10.0f;
    buildAreaPictures();
    decideReachableAreas();

    // No area was remembered, so the map opens on the furthest one the player has reached. This
    // needs the result of decideReachableAreas.
    if (lastWorldTheme == kNoArea)
        lastWorldTheme = furthestUnlockedArea;
    // An index outside 0 to 4 falls back to the first area, since the strip has five areas to stop
    // at.
    currentAreaIndex = lastWorldTheme >= 0 && lastWorldTheme <= 4 ? lastWorldTheme : 0;
    // These four tutorials play in a fixed area, so they override the remembered one.
    if (TutorialLayer::isCurrentTutorial('u'))
        currentAreaIndex = 0;
    else if (TutorialLayer::isCurrentTutorial('v'))
        currentAreaIndex = 1;
    else if (TutorialLayer::isCurrentTutorial('w'))
        currentAreaIndex = 2;
    else if (TutorialLayer::isCurrentTutorial('x'))
        currentAreaIndex = 3;

    areasNode->setScale(mapScale);
    // Centres one area in the window. With a window 1000 wide and a scaled area 1200 wide the
    // start is -100, and area 2 then puts the strip at -100 - 2400 = -2500. From here on areaWidth
    // is the scaled width.
    mapStartX = (win.width - kAreaWidth * mapScale) / 2;
    areaWidth = kAreaWidth * mapScale;
    // Areas are anchored at their bottom edge, so subtracting the scaled height from the window
    // height lines their top up with the top of the window.
    areasNode->setPosition(mapStartX - areaWidth * static_cast<float>(currentAreaIndex), win.height - kAreaHeight * mapScale);
    // The drones' layer stays at scale 1: their move areas are measured in the scaled strip's units already.
    droidsNode->setPosition(areasNode->getPosition());
    mysteriousZombiesNode->setPosition(areasNode->getPosition());

    buildFrontItems();
    buildMist();
    uiNode = qv_adopt(engine::Node::create());
    // Added to the scene and not to mapNode, so the interface stays put while the map layers
    // scroll.
    addChild(uiNode.get());
    buildLockBadges();
    createAvailableZombieIcons();
    createSearchProgressBars();

    // Shortens the first search while the beach unlock is pending: the advance is set to 300 less
    // than the normal drone's search interval in the swamp, so an interval of 1800 would give
    // 1500. If all drones have already found zombies, the first normal one has its find wiped so
    // that a search is open again. The records are changed before createDroids builds the drones.
    if (unlockBeachPending) {
        if (const auto& general = data->getGeneralInfo())
            general->droidTimers[0].searchAdvance = DroidInfo::zombieFindIntervalWithDroidType(DroidTypeNormal, WorldThemeSwamp) - 300;
        if (data->allDroidsHaveFoundZombies()) {
            const auto normal = data->getDroidData(DroidTypeNormal);
            if (!normal.empty()) {
                normal.front()->hasFoundZombies = false;
                normal.front()->foundAtPurchase = false;
                normal.front()->foundZombies.clear();
            }
        }
    }
    droids.clear();
    createDroids();

    const bool ads = IAPHelper::isShowAd();
    createUIButtonWithId(ButtonDroidShop, 35);
    createDroidShops();
    if (ads)
        createUIButtonWithId(ButtonLucky, 9);
    createUIButtonWithId(ButtonShop, 36);
    createUIButtonWithId(ButtonKiosk, 2);
    createUIButtonWithId(ButtonHome, 3);
    createUIButtonWithId(ButtonZombieWave, 192);
    if (ads)
        createUIButtonWithId(ButtonZombieWheel, 213);
    // Tolerates an id without a button or without a container, so a button that was never created
    // does no harm here.
    const auto hideContainer = [this](int32_t id) {
        if (const auto button = buttonDataWithId(id); button && button->getContainerNode())
            button->getContainerNode()->setVisible(false);
    };
    // Buttons are created first and hidden afterwards by level. Home shows from level 4, the wheel
    // from 16 and the wave from 17, so a player at exactly 16 sees the wheel but not yet the wave.
    if (level <= 3)
        hideContainer(ButtonHome);
    if (ads && level < 16)
        hideContainer(ButtonZombieWheel);
    if (level <= 16)
        hideContainer(ButtonZombieWave);
    createUIButtonWithId(ButtonActivity, 4);
    buildChallengeElements();

    effectsNode = qv_adopt(engine::Node::create());
    mapNode->addChild(effectsNode.get());
    buildCounters();

    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (dimLayer) {
        // dimLayer is a raw pointer. Without this extra reference, onExit would free the layer
        // along with the other children and leave the pointer dangling; the destructor gives the
        // reference back.
        dimLayer->retain();
        dimLayer->setVisible(false);
        addChild(dimLayer);
    }

    SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(1);
    scheduleUpdate();
    // The kiosk is checked every five seconds instead of each frame. The key names this timer
    // among the node's scheduled callbacks.
    schedule([this](float) { updateKioskState(); }, 5.0f, "kiosk_state_update");
    // The record's first flag, not the home base's mission request, which only the home base clears.
    GameState::sharedState()->startFlag = false;

    tutorialLayer = mapnodes::addTutorialLayer(*this, eventListeners, [this] { tutorialLayerAnimatedOut(); });

    // Comes after the tutorial layer has been created and stored in tutorialLayer.
    startTutorialCase();
    // A one-time request: the area is reset after use so that the next map does not repeat it.
    if (worldThemeWhichNeedBoostDroid != kNoArea) {
        watchVideoFinish(worldThemeWhichNeedBoostDroid);
        worldThemeWhichNeedBoostDroid = kNoArea;
    }
    const auto state = GameState::sharedState();
    // This and the following requests are cleared as they are served, otherwise the popup would
    // open again each time the map is built.
    if (state->needShowPowerUpDialog) {
        powerUpPopup = createMapPopup(MapPopupKind::PowerUp);
        openPopupWithPopupController(powerUpPopup);
        state->needShowPowerUpDialog = false;
    }
    if (state->reopenZombieWaveDialog) {
        openZombieWaveDialog();
        state->reopenZombieWaveDialog = false;
    }
    if (openMysteriousPopupOnEnter) {
        openMysteriousPopupOnEnter = false;
        openMysteriousZombiePopupWithTheme(lastWorldTheme, nullptr);
    }
    // Runs last, when the layers it places exist and their start values are known.
    layoutScrolledLayers();
    return true;
}

void WorldMap::buildAreaPictures()
{
    // x counts in area widths, not in pixels.
    struct Picture {
        const char* file;
        float x;
        float anchorX;
    };
    // The two outer pictures lie beyond the real areas. The left one is anchored at its right edge
    // and ends where the swamp begins; the right one starts at 5, behind the lagoon. They fill the
    // view where a window is wider than an area.
    static constexpr Picture kPictures[] = {
        {"world_map_home_left.jpg", 0, 1},  {"world_map_swamp.jpg", 0, 0}, {"world_map_beach.jpg", 1, 0},
        {"world_map_snow.jpg", 2, 0},        {"world_map_city.jpg", 3, 0},  {"world_map_lagoon.jpg", 4, 0},
        {"world_map_lagoon_right.jpg", 5, 0},
    };
    for (const Picture& picture : kPictures) {
        engine::Sprite* sprite = engine::Sprite::create(picture.file);
        if (!sprite)
            continue;
        sprite->setPosition(picture.x * areaWidth, 0);
        sprite->setAnchorPoint({picture.anchorX, 0});
        // The area pictures are opaque.
        sprite->setBlendFunc(engine::BlendFunc::disable());
        areasNode->addChild(sprite);
    }
}

// Positions include the layer's speed factor, because the layer has moved k * A * f when area k
// comes into view. With A = 1000 and f = 1.25 the left beach item sits at 1340; after the layer
// has moved 1250 it appears 90 from the left edge. Needs the scaled areaWidth. The city has no
// items.
void WorldMap::buildFrontItems()
{
    frontItemsNode = qv_adopt(engine::Node::create());
    mapNode->addChild(frontItemsNode.get());
    const float W = HardwareDetection::realWinSize().width;
    const float A = areaWidth;
    const float f = frontItemsParallax;
    const struct {
        const char* frame;
        engine::Vec2 at;
    } items[] = {
        {"world_map_swamp_front_item_1.png", {160, -30}},
        {"world_map_swamp_front_item_2.png", {W - 90, -30}},
        {"world_map_beach_front_item_1.png", {A * f + 90, -10}},
        {"world_map_beach_front_item_2.png", {W - 80 + A * f, -35}},
        {"world_map_snow_front_item_1.png", {2 * A * f + 90, -10}},
        {"world_map_snow_front_item_2.png", {W - 80 + 2 * A * f, -35}},
        {"world_map_lagoon_front_item_1.png", {4 * A * f + 90, -10}},
        {"world_map_lagoon_front_item_2.png", {W - 80 + 4 * A * f, -35}},
    };
    for (const auto& item : items) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(item.frame);
        if (!sprite)
            continue;
        sprite->setScale(2);
        // The anchor at the bottom centre keeps the foot of the item still while the skew sways
        // its top.
        sprite->setAnchorPoint({0.5f, 0});
        sprite->setPosition(item.at);
        // Two seconds to one side and two to the other, eased at both ends and repeated for as
        // long as the item exists. The closing nullptr ends the argument list of Sequence::create
        // and must stay.
        sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::EaseSineInOut::create(engine::SkewTo::create(2, 5, 0)),
                                                                                 engine::EaseSineInOut::create(engine::SkewTo::create(2, -5, 0)),
                                                                                 nullptr)));
        frontItemsNode->addChild(sprite);
    }
}

void WorldMap::buildMist()
{
    mistStartOffset = -256;
    // The mist begins at the first area beyond the furthest unlocked one, pulled 256 to the left
    // so that it overlaps the border. With a width of 1000 and area 1 as the furthest, it starts
    // at 2000 - 256 = 1744.
    mistOffsetX = areaWidth * static_cast<float>(furthestUnlockedArea + 1) + mistStartOffset;
    mistNode = qv_adopt(engine::Node::create());
    mapNode->addChild(mistNode.get());
    mistNode->setPosition(mistOffsetX, 0);
    struct Layer {
        // Points at the member to fill, so one loop can create all four mist layers and still
        // store each in its own field.
        std::shared_ptr<engine::Sprite>* field;
        const char* border;
        engine::Vec2 borderAt;
        const char* pattern;
        float y;
        engine::Vec2 scale;
        engine::Vec2 anchor;
        float patternOffset;
    };
    const Layer layers[] = {
        {&mistWholeNode, "mist_whole_border_small.png", {150, 0}, "mist_whole_pattern_small.png", 0, {2, 4}, {0, 0}, 150},
        {&mistBackNode, "mist_back_border_small.png", {0, 768}, "mist_back_pattern_small.png", 768, {2, 2}, {0, 1}, 0},
        {&mistCenterNode, "mist_center_border_small.png", {0, 384}, "mist_center_pattern_small.png", 384, {2, 2}, {0, 0.5f}, 0},
        {&mistFrontNode, "mist_front_border_small.png", {0, 0}, "mist_front_pattern_small.png", 0, {2, 2}, {0, 0}, 0},
    };
    for (const Layer& layer : layers) {
        *layer.field = emptySprite("mist_empty.png");
        if (!*layer.field)
            continue;
        // The shared pointer in the member keeps ownership; this raw pointer only shortens the
        // calls below. The border and pattern pieces become children of the holder and move along
        // with it.
        engine::Sprite* holder = layer.field->get();
        mistNode->addChild(holder);
        const auto place = [&](const char* frame, const engine::Vec2& at) {
            if (engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frame)) {
                piece->setPosition(at);
                piece->setScale(layer.scale.x, layer.scale.y);
                piece->setAnchorPoint(layer.anchor);
                holder->addChild(piece);
            }
        };
        place(layer.border, layer.borderAt);
        // Lays six pattern pieces 1024 apart behind the border: 512, 1536 and so on up to 5632,
        // each shifted by the layer's own offset of 150 or 0.
        for (int i = 0; i < 6; ++i)
            place(layer.pattern, {layer.patternOffset + 512.0f + 1024.0f * static_cast<float>(i), layer.y});
    }
}

void WorldMap::buildLockBadges()
{
    lockedItemsNode = emptySprite("world_map_empty.png");
    if (!lockedItemsNode)
        return;
    mapNode->addChild(lockedItemsNode.get());
    const int32_t level = GameData::sharedData()->playerLevel();
    const float y = std::round(HardwareDetection::realWinSize().height / 2.12f);
    const struct {
        int32_t area;
        int32_t unlockLevel;
        std::shared_ptr<LockedWorldItem>* field;
    } areas[] = {
        {1, GameData::levelWhenBeachUnlocks(), &beachLock},
        {2, GameData::levelWhenSnowUnlocks(), &snowLock},
        {3, GameData::levelWhenCityUnlocks(), &cityLock},
        {4, GameData::levelWhenLagoonUnlocks(), &lagoonLock},
    };
    for (const auto& area : areas) {
        // Reaching the unlock level is enough: at level 10 an area that unlocks at 10 gets no
        // badge, and its field is left untouched.
        if (area.unlockLevel <= level)
            continue;
        *area.field = LockedWorldItem::createWithLevel(area.unlockLevel);
        if (!*area.field)
            continue;
        lockedItemsNode->addChild(area.field->get());
        // As a trace, take width 1000, start 0 and area 2: the badge is placed at 2500 + 2000 *
        // 0.42 = 3340. When that area is in view the layer has moved 2840, which leaves the badge
        // at 500, the middle of the area.
        const auto k = static_cast<float>(area.area);
        // The layer moves 1.42 times as fast as the areas: this keeps the badge centred when its area is.
        (*area.field)->setPosition(mapStartX + areaWidth * (k + 0.5f) + areaWidth * k * (lockedItemsParallax - 1), y);
    }
}

std::shared_ptr<ButtonData> WorldMap::buttonDataWithId(int32_t buttonId) const { return findButtonWithId(buttons, buttonId); }

bool WorldMap::hasDroidWithId(int32_t droidId) const { return droidWithDroidId(droidId) != nullptr; }

// Returns the first drone with this id, or null if there is none, so callers have to test the
// result.
std::shared_ptr<Droid> WorldMap::droidWithDroidId(int32_t droidId) const
{
    for (const auto& droid : droids)
        if (droid->droidId == droidId)
            return droid;
    return nullptr;
}

void WorldMap::enteredForeground()
{
    const auto state = GameState::sharedState();
    // The flag covers a single return to the foreground and is used up here. That return asks for
    // a refresh; the others request a restart. Both are only noted in members at this point,
    // nothing is rebuilt inside the event.
    if (state->ignoreNextForeground) {
        state->ignoreNextForeground = false;
        needWaitRefresh = true;
        return;
    }
    restartRequested = true;
}

void WorldMap::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    didFinishEnterTransition = true;
    // Listeners bound to this scene are resumed only once the transition is over, after the base
    // class has done its part.
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

void WorldMap::onExit()
{
    // Iterates over a copy of the child list, so changes to the real list during the cleanup
    // cannot invalidate the loop. Grandchildren go first, then the direct children, and the base
    // class is told last. Nodes also held by shared pointers in members live on, but detached.
    for (engine::Node* child : std::vector<engine::Node*>(getChildren().begin(), getChildren().end())) {
        child->removeAllChildrenWithCleanup(true);
    }
    removeAllChildrenWithCleanup(true);
    Scene::onExit();
}

// The keys have to match those given when the tween is started. A value under another key is
// ignored.
void WorldMap::updateTweenAction(float value, const std::string& key)
{
    if (key == "_uiHideRatio")
        uiHideRatio = value;
    else if (key == "_mistOffsetX")
        mistOffsetX = value;
}

// Translates a control's name into a world position on the running map. The point counts only when
// the result is true, as some branches write it before their last check. During a scene
// transition, or with another scene running, the answer is false.
bool WorldMap::controlWorldPosition(const std::string& name, engine::Vec2& world)
{
    auto* map = dynamic_cast<WorldMap*>(engine::Director::instance().getRunningScene());
    if (!map || engine::Director::instance().isInTransition())
        return false;
    if (name == "drone") {
        if (!map->mapTouchEnabled || !map->droneTouchEnabled || map->droidPopup)
            return false;
        std::shared_ptr<Droid> best;
        for (const auto& droid : map->droids) {
            if (!droid->canBeClicked())
                continue;
            // Takes the first clickable drone, then swaps it once for the first that has found
            // zombies. With drones A (none), B (found) and C (found), the result is B.
            if (!best || (droid->getDroidData()->hasFoundZombies && !best->getDroidData()->hasFoundZombies))
                best = droid;
        }
        if (!best)
            return false;
        // Aims 35 units above the drone's anchor, then runs the map's own hit test there, so a
        // point that a touch would miss is not reported.
        world = best->convertToWorldSpaceAR({0, 35});
        return map->droidAtTouchPosition(world) != nullptr;
    }
    if (name == "conversation") {
        const auto& layer = map->tutorialLayer;
        if (!layer || !layer->conversationRunning || !layer->bubbleClickable)
            return false;
        // init sets the content size to 1 by 1, so a width of 1 says nothing about the screen and
        // the window size is used instead.
        const engine::Size win = map->getContentSize().width > 1 ? map->getContentSize() : engine::Director::instance().getWinSize();
        world = {win.width / 2, win.height / 2};
        return true;
    }
    // "launch-area-N": the launch popup's area N (1 beach, 2 snow...), where the drone moves to search instead.
    if (name.rfind("launch-area-", 0) == 0 && name.size() == 13 && name[12] >= '0' && name[12] <= '4') {
        if (!map->droidPopup || !map->droidPopup->ready || map->droidPopup->closing || map->droidPopup->inputDisabled)
            return false;
        // The digit is added to a base id: "launch-area-2" asks for button 10017. The length check
        // of 13 allows exactly one digit after the 12 characters of the prefix.
        const auto button = map->droidPopup->buttonWithId(10015 + (name[12] - '0'));
        if (!button || !button->getContainerNode())
            return false;
        world = button->touchMiddleInWorld();
        // The hit test has to return this very button; if another one answers at that point, the
        // result is false.
        return map->droidPopup->buttonAtTouchPosition(world) == button;
    }
    if (name == "launch-go") {
        if (!map->droidPopup || !map->droidPopup->ready || map->droidPopup->closing)
            return false;
        // Tries the two ids in this order and takes the first button that has a container. If
        // neither does, control falls through to the final false.
        for (int32_t id : {10003, 10005}) {
            if (const auto button = map->droidPopup->buttonWithId(id); button && button->getContainerNode()) {
                world = button->getContainerNode()->convertToWorldSpace({0, 0});
                return true;
            }
        }
    }
    return false;
}
