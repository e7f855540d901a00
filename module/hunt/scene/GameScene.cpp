// The hunt scene's set-up and teardown: the world, the layers, the level, the player and the listeners.
#include "module/hunt/scene/GameScene.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Layer.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataForRankInfo.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/LevelCatalogue.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/PlayerInventoryItem.h"
#include "module/data/PlayerDataScreens.h"
#include "module/guide/TutorialLayer.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/CameraHelper.h"
#include "module/hunt/scene/ContactListener.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/GameLayer.h"
#include "module/hunt/scene/HuntDebugDraw.h"
#include "module/hunt/scene/HuntDestructionListener.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/themes/Catch_beach.h"
#include "module/hunt/themes/Catch_christmas.h"
#include "module/hunt/themes/Catch_city.h"
#include "module/hunt/themes/Catch_lagoon.h"
#include "module/hunt/themes/Catch_snow.h"
#include "module/hunt/themes/Catch_swamp.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/net/NetDataMgr.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/rewards/DebugScreen.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"

#include <new>

namespace {

// The factory sits in a function-local static, built on first use, so it can be set at any point
// of start-up. It belongs to no scene and stays for later hunts until it is replaced.
GameScene::LevelFactory& levelFactory()
{
    static GameScene::LevelFactory factory;
    return factory;
}

GameScene::SceneChangeHandler& sceneChangeHandler()
{
    static GameScene::SceneChangeHandler handler;
    return handler;
}

// Wearing this accessory selects template 10 in addPlayerWithCoords, and a level of the Christmas
// theme writes it into the player's data.
constexpr int kChristmasAccessory = 21;
/// The running state's level kind of a long-range hunt.
constexpr int kLongeLevelKind = 6;

bool longeHunt()
{
    return GameState::sharedState()->levelKind == kLongeLevelKind;
}

/// Whether the catalogue has a layout of its own for the level (numbers without one play the first tutorial's).
bool hasCatalogueEntry(int levelNumber)
{
    return level_catalogue::hasEntry(levelNumber);
}

// init falls back on this when no level factory is installed. A theme without a case of its own
// gets the swamp class.
std::shared_ptr<Level> levelForTheme(b2World* world, const std::shared_ptr<MiddleGraphicsHolder>& middle, int theme)
{
    switch (theme) {
    case WorldThemeBeach: return Catch_beach::createWithWorld(world, middle);
    case WorldThemeSnow: return Catch_snow::createWithWorld(world, middle);
    case WorldThemeCity: return Catch_city::createWithWorld(world, middle);
    case WorldThemeLagoon: return Catch_lagoon::createWithWorld(world, middle);
    case WorldThemeChristmas: return Catch_christmas::createWithWorld(world, middle);
    default: return Catch_swamp::createWithWorld(world, middle);
    }
}

/// A bought jetpack, in its city form where that one is bought and chosen, else the long-range one in that mode.
void equipJetpack(Player& hunter, GameData& data)
{
    const auto jetpack = data.equipmentDataWithId(EquipmentIdJetpack);
    // The city form needs both records bought: a player who owns the city jetpack but not the
    // plain one leaves here with none.
    if (!jetpack || !jetpack->bought)
        return;
    const auto city = data.equipmentDataWithId(EquipmentIdCityJetpack);
    // The city choice is tested first, so it also wins in a long-range hunt. The long-range
    // figures take no upgrade levels from the record, unlike the other two.
    if (city && city->bought && GameState::sharedState()->cityJetpack)
        hunter.updateJetpackWithJetpackInfo(ItemsInfo::jetpackCityInfoWithGeneralLevel1(city->upgradeLevel1, city->upgradeLevel2));
    else if (longeHunt())
        hunter.updateJetpackWithJetpackInfo(ItemsInfo::jetpackInfoLonge());
    else
        hunter.updateJetpackWithJetpackInfo(ItemsInfo::jetpackInfoWithGeneralLevel1(jetpack->upgradeLevel1, jetpack->upgradeLevel2));
    hunter.addJetPack();
}

/// The bait on the ground nearest to the player, within 50000 pixels.
std::shared_ptr<Bait> nearestBait(const std::vector<std::shared_ptr<Bait>>& baits, const Player& hunter)
{
    std::shared_ptr<Bait> nearest;
    float best = 50000.0f;
    for (const auto& bait : baits) {
        if (!bait)
            continue;
        const float distance = std::hypot(bait->getPositionX() - hunter.getPositionX(),
                                          bait->getPositionY() - hunter.getPositionY());
        // The limit doubles as the first best distance, and the strict comparison keeps the
        // earlier bait on a tie: distances of 300, 120 and 120 give the second bait, while a lone
        // bait at exactly 50000 gives null, as an empty list does.
        if (distance < best) {
            best = distance;
            nearest = bait;
        }
    }
    return nearest;
}

} // namespace

// Setting an empty function brings back the choice by theme, because init tests the stored factory
// before calling it.
void GameScene::setLevelFactory(LevelFactory factory)
{
    levelFactory() = std::move(factory);
}

void GameScene::setSceneChangeHandler(SceneChangeHandler handler)
{
    sceneChangeHandler() = std::move(handler);
}

GameScene::StepSettings GameScene::stepSettingsForRatio(float ratio)
{
    StepSettings settings;
    settings.timeStep = std::min(ratio * kStepTimeUpper, ratio * kStepTime);
    settings.velocityIterations = static_cast<int>(roundf(12.0f * ratio));
    settings.positionIterations = static_cast<int>(roundf(6.0f * ratio));
    return settings;
}

GameScene* GameScene::create()
{
    auto* scene = new (std::nothrow) qv_engine_allocator<GameScene>();
    if (!scene)
        return nullptr;
    if (!scene->init()) {
        // A failed init can stop at any stage, so the destructor that this release leads to must
        // cope with a scene that has no world, level or camera yet.
        scene->release();
        return nullptr;
    }
    // The caller gets a scene it does not own: it must retain it, or hand it to something that
    // does, before the release pool is drained.
    scene->autorelease();
    return scene;
}

// Runs before anything is built, since the theme, the water line and the mysterious flag read
// later all come from the levelInfo set here.
bool GameScene::startLevelRecord(int levelNumber)
{
    auto state = GameState::sharedState();
    state->resetFrameNumber();
    state->resetSpawnedZombieCount();
    state->resetNeedShowPowerUpDialogFlag();
    auto data = GameData::sharedData();
    data->resetChallengeIcons();
    lookBlend = 0.0f;
    lookTarget = {};
    if (auto rank = GameDataForRankInfo::createWithStatus(false))
        rankUpPending = rank->almostComplete;

    levelInfo = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(levelNumber));
    // Leaving here keeps a hunt without a definition out of the analytics and the start count
    // below, though the counters above are already reset.
    if (!levelInfo)
        return false;
    state->levelTheme = levelInfo->theme;
    DebugVariables::sharedVariables()->escapeEndsHunt = levelInfo->escapeEndsHunt;
    if (levelInfo->hasWater) {
        hasWater = true;
        waterSurfaceY = levelInfo->waterLineY;
    }
    AnalyticsHelper::trackGameplayStartEventWithTheme(levelInfo->theme);
    data->raiseLevelStartTimeCount();
    return true;
}

// Builds what the level needs as constructor arguments, the world and the middle layer, so it must
// succeed before init makes the level. On a false return the members made so far stay set and are
// taken down by the destructor.
bool GameScene::buildLayersAndWorld(const engine::Size& window)
{
    dimLayer = qv_adopt(engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}));
    if (dimLayer) {
        dimLayer->setVisible(false);
        addChild(dimLayer, 1);
    }
    gameLayer = GameLayer::createWithSize(window, false);
    middleGraphics = qv_engine_allocator<MiddleGraphicsHolder>::allocWith([](MiddleGraphicsHolder& made) { return made.init(); });
    if (!gameLayer || !middleGraphics)
        return false;
    // Among the scene's children the playfield is at -2, the controls at -1 and the dim layer at
    // 1, so dimming covers both. Inside the playfield the level is at -10, the middle graphics at
    // 0 and the front graphics at 10.
    addChild(gameLayer, -2);
    gameLayer->addChild(middleGraphics, 0);

    world = new b2World(b2Vec2(0.0f, kGravity));
    world->SetAllowSleeping(true);
    // Continuous physics stops fast bodies from passing through thin static ones between two
    // steps.
    world->SetContinuousPhysics(true);
    debugDraw = new HuntDebugDraw();
    // Flags of 0 make the world's debug drawing draw nothing; startCameraAndSpawns raises them
    // when the debug variable asks for it.
    debugDraw->SetFlags(0);
    world->SetDebugDraw(debugDraw);
    destructionListener = new HuntDestructionListener();
    // Box2D reports joints and fixtures that go implicitly along with a body, so pointers to them
    // can be cleared. Both callbacks hold this scene as a bare pointer, which is why the
    // destructor detaches the listener.
    destructionListener->jointGone = [this](b2Joint* joint) { jointGone(joint); };
    destructionListener->fixtureGone = [this](b2Fixture* fixture) { fixtureGone(fixture); };
    world->SetDestructionListener(destructionListener);

    frontGraphics = FrontGraphicsHolder::createWithWorld(world);
    if (!frontGraphics)
        return false;
    gameLayer->addChild(frontGraphics, 10);
    return true;
}

void GameScene::placeCameraAnchors(int levelNumber)
{
    const bool tutorial = levelNumber == LevelNumberFirstTutorial || levelNumber == LevelNumberSecondTutorial;
    cameraAnchor = tutorial ? engine::Vec2{0.5f, 0.4f} : engine::Vec2{0.5f, 0.55f};
    topCameraAnchor = cameraAnchor;
    if (HardwareDetection::platformType() == HardwareDetection::kPlatformTablet) {
        const bool low = DebugVariables::sharedVariables()->tabletLowFraming;
        cameraAnchor = low ? engine::Vec2{0.5f, 0.3f} : engine::Vec2{0.5f, 0.4f};
        topCameraAnchor = low ? engine::Vec2{0.5f, 0.6f} : engine::Vec2{0.5f, 0.8f};
    }
    baseCameraAnchor = cameraAnchor;
    const bool mysterious = levelInfo->mysteriousLevel != 0;
    camera = createCamera(mysterious);
}

// Needs the level for the starting position and the controls for the items, so init calls it after
// both exist.
bool GameScene::addFirstPlayer()
{
    const float speedFactor = DebugVariables::sharedVariables()->playerSpeedFactor;
    players.clear();
    player = addPlayerWithCoords(level->playerStartingPosition(), true, controls);
    if (!player)
        return false;
    players.push_back(player);
    const PlayerDataScreens& screens = PlayerDataScreens::shared();
    // The prop's value is a float, so anything up to 0.001 counts as not having the prop. It has
    // to be read here, before wearLongeUpgrades clears the one-hunt props.
    if (screens.isCurrentTutorial('y') || screens.isCurrentTutorial('C') || screens.isCurrentTutorial('t') ||
        GameConfig::sharedData()->longePropValues(LongePropNoStun) > 0.001f)
        player->stunImmune = true;
    // Default and current values are set in pairs so that they start out equal. The maximum speed
    // is scaled by the debug factor: a factor of 1.5 gives 12 instead of 8.
    player->defaultGravityScale = 1.3f;
    player->updateGravityScale(1.3f);
    player->defaultJumpSpeed = 17.0f;
    player->jumpSpeed = 17.0f;
    player->updateMaxSpeed(speedFactor * 8.0f);
    return true;
}

void GameScene::startCameraAndSpawns()
{
    // The calculated position is negated, so the camera ends at its opposite and the layer offset
    // gets the calculated value back. A result of (-400, -200) puts the camera and its target at
    // (400, 200) and the offset at (-400, -200). With target and position equal, the camera has no
    // distance to make up at the start.
    const engine::Vec2 start = calculateCameraPosition(true, false);
    camera->setPosition(start);
    camera->setPosition(-start.x, -start.y);
    camera->target = camera->getPosition();
    gameLayer->layerOffset = {-camera->getPositionX(), -camera->getPositionY()};
    level->registerCamera(camera);
    level->updateClosestZombieSpawnIconStatus();
    if (GameState::sharedState()->zombieWaveHunt)
        controls->updateHomelandDurability(level->homeDurability);
    if (DebugVariables::sharedVariables()->huntDebugDraw) {
        debugDrawEnabled = true;
        debugDraw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
        level->drawActionAreas(true);
    }
    DebugVariables::sharedVariables()->startRecording();
    // Comes last, when the camera is registered with the level and the spawn listener added in
    // init is already in place.
    level->spawnInititalEnemies();
}

// Each stage uses what the one before it built: level record, layers and world, level, controls,
// listeners, camera, player, first spawns. A false return from any of them makes create give the
// scene up, so a new stage that can fail should return false rather than go on with a null member.
bool GameScene::init()
{
    if (!QVBase<engine::Scene>::init())
        return false;
    const int levelNumber = GameState::sharedState()->levelNumber;
    // Tested before the level record is touched, so a refused number leaves the running state's
    // counters and theme as they were.
    if (!hasCatalogueEntry(levelNumber)) {
        qv::log("Hunt refused: level %d has no catalogue entry", levelNumber);
        return false;
    }
    createDebugScreen();
    if (!startLevelRecord(levelNumber))
        return false;
    const engine::Size window = HardwareDetection::realWinSize();
    if (!buildLayersAndWorld(window))
        return false;

    // An installed factory replaces the choice by theme entirely and receives the whole level
    // definition; there is no second try by theme if it returns null.
    level = levelFactory() ? levelFactory()(world, middleGraphics, levelInfo)
                           : levelForTheme(world, middleGraphics, levelInfo->theme);
    if (!level) {
        qv::log("Hunt refused: no level could be built for level %d", levelNumber);
        return false;
    }
    // The front graphics were made before the level, so this setting can only be handed over now.
    frontGraphics->levelValue = static_cast<float>(level->frontLayerSetting);

    // Only the HUD keeps the overlay; it sits above every popup of the hunt.
    const auto tutorial = TutorialLayer::create();
    if (tutorial)
        addChild(tutorial, 1000);
    controls = Controls::createWithScreenSize(window, tutorial);
    if (!controls)
        return false;
    addChild(controls, -1);
    if (DebugVariables::sharedVariables()->hideHuntControls)
        controls->setVisible(false);

    registerSceneListeners();
    SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(1.0f);
    gameLayer->addChild(level, -10);
    // The world keeps only a bare pointer to the listener; the scene owns it and detaches it
    // before deleting it. No step runs during init, so the level set just below is there before
    // the first contact.
    contactListener = new ContactListener();
    world->SetContactListener(contactListener);
    contactListener->level = level;

    placeCameraAnchors(levelNumber);
    // Registered ahead of startCameraAndSpawns, so that a spawn event sent by the level's first
    // enemies finds its handler.
    sceneListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        "EVENT_ZOMBIE_SPAWNED", [this](engine::EventCustom* event) { handleZombieSpawn(event->getUserData()); }));
    if (!addFirstPlayer())
        return false;
    startCameraAndSpawns();
    scheduleUpdateWithPriority(-1);
    // Every refusal lies above this point, so a hunt that could not be built costs the player no
    // upgrade wear and no props.
    if (longeHunt())
        wearLongeUpgrades();
    return true;
}

void GameScene::wearLongeUpgrades()
{
    // After the player has read the upgrades and props this hunt plays with.
    const auto data = GameData::sharedData();
    data->loadLongData();
    if (const auto& longe = data->longData())
        longe->levelremove();
    GameConfig::sharedData()->longePropClearOnceLevel();
    // The upload is last, after both the upgrade record and the props have changed.
    NetDataMgr::getInstance()->longeUpload();
}

// Ties the hunt's named events to the scene's handlers. The names are plain strings and must match
// the senders' spelling exactly. The handlers capture the scene as a bare pointer, so the
// listeners are held in sceneListeners and dropped in the destructor.
void GameScene::registerSceneListeners()
{
    auto add = [this](const char* name, std::function<void()> handler) {
        sceneListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(name, std::move(handler)));
    };
    add("CHARACTER_BUBBLE_HIDDEN", [this] {
        if (level)
            level->tutorialCharacterHidden();
    });
    add("PLAYER_LEFT_TO_MAP", [this] { playerLeftToMap(); });
    add("PLAYER_LEFT_TO_NEXT_LEVEL", [this] { playerLeftToNextLevel(); });
    add("DEBUG_SETTING_OPENED", [this] { debugScreenOpened(); });
    // This event and PAUSE_GAME share one handler; the argument tells a pause asked for by the
    // player from one that was not.
    add("PAUSE_BUTTON_PRESSED", [this] { pauseButtonPressed(true); });
    add("RESUME_BUTTON_PRESSED", [this] { resumeButtonPressed(); });
    add("SHOW_ENDING_SCREEN", [this] { prepareShowingEndingScreen(); });
    add("UNPAUSE_BUTTON_PRESSED", [this] { unPauseButtonPressed(); });
    add("PAUSE_GAME", [this] { pauseButtonPressed(false); });
    add("THREAT_OVER", [this] {
        if (controls)
            controls->zombieConfusedOver();
        if (player)
            player->zombieConfusedOver();
    });
    add("PLEFT_TO_NEXT_LONGE", [this] { playerLeftToNextLonge(); });
}

// These listeners are stored with the player, not in sceneListeners, so they last as long as the
// player's own list does, and a player who is kept alive keeps them too.
void GameScene::registerPlayerListeners(const std::shared_ptr<Player>& hunter)
{
    auto& listeners = hunter->attachedListeners;
    listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        hunter->eventName("MADE_NOISE"), [this](engine::EventCustom* event) { actorMadeNoise(event->getUserData()); }));
    listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        "EVENT_PLAYER_THROW_BAIT", [this](engine::EventCustom* event) {
            // The event carries a pointer to the equipment id; one without data is ignored.
            if (const auto* id = static_cast<const int*>(event->getUserData()))
                playerUsedEquipment(*id);
        }));
    listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        "EVENT_PLAYER_THROW_BAIT_2", [this](engine::EventCustom* event) {
            if (!level)
                return;
            // The event's data is an untyped Actor address, so the zombie is cast to Actor before
            // comparing: with more than one base class the two addresses could differ. Returning
            // at the first match also ends the loop over the list before the level's handling
            // could disturb it.
            for (const auto& zombie : level->zombies)
                if (static_cast<Actor*>(zombie.get()) == event->getUserData()) {
                    level->actorUsedEquipment(zombie, EquipmentIdPoisonArea2);
                    return;
                }
        }));
    listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("EVENT_PLAYER_SUCK_BLOOD", [this] { playerSuckBlood(); }));
    listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("EVENT_PLAYER_SHOT_LAST_HARPOOON", [this] {
        if (level && levelInfo && levelInfo->levelMode != LevelInfo::kTutorialLevel)
            level->makeAllZombieRunAwayAfterDelay(2.0f);
    }));
}

std::shared_ptr<Player> GameScene::addPlayerWithCoords(const engine::Vec2& position, bool firstPlayer,
                                                       const std::shared_ptr<Controls>& playerControls)
{
    auto data = GameData::sharedData();
    auto misc = data->getMiscData();
    // Later rules override earlier ones: the first player has template 9 and others 10, the
    // Christmas accessory or theme makes it 10, and a mysterious level makes it 9 again. A first
    // player on a mysterious Christmas level therefore plays with 9, but still has the accessory
    // written into the data.
    int templateId = firstPlayer ? 9 : 10;
    if (misc && misc->selectedAccessoryId == kChristmasAccessory)
        templateId = 10;
    if (levelInfo && levelInfo->theme == WorldThemeChristmas) {
        if (misc)
            misc->selectedAccessoryId = kChristmasAccessory;
        templateId = 10;
    }
    if (levelInfo && levelInfo->mysteriousLevel != 0)
        templateId = 9;
    // The player is created 45 above the requested point and moved to the point itself after the
    // controls are associated.
    auto hunter = Player::createWithWorld(world, {position.x, position.y + 45.0f}, ActorKindPlayer,
                                          static_cast<ActorTemplates>(templateId), ActorSubTypeNone);
    if (!hunter)
        return nullptr;
    middleGraphics->addBatchNodeItem(hunter, 10);
    hunter->associateControls(playerControls);
    hunter->setPosition(position);
    hunter->startPosition = position;
    hunter->updateMovingDirectionToRight(true);
    // The level must know the player, and the player must stand in place, before addPlayerItems
    // runs, because that looks for the nearest bait from the player's position.
    level->addPlayer(hunter, firstPlayer);
    registerPlayerListeners(hunter);
    hunter->damageBlocked = false;
    addPlayerItems(hunter, playerControls);
    if (levelInfo && levelInfo->levelNumber == LevelNumberSecondTutorial) {
        playerControls->hidePauseButtonPermanently();
        playerControls->disableBaitThrowButton();
    } else if (levelInfo && levelInfo->levelNumber == LevelNumberFirstTutorial) {
        playerControls->hidePauseButtonPermanently();
    }
    hunter->linkHealthBar(frontGraphics->addHealthBar());
    return hunter;
}

// Fills two separate stores: the controls' inventory gets every item, the player only the weapons
// among them. The controls are used without a check, so they must not be null.
void GameScene::addPlayerItems(const std::shared_ptr<Player>& hunter, const std::shared_ptr<Controls>& playerControls)
{
    auto data = GameData::sharedData();
    auto misc = data->getMiscData();
    const bool mysterious = levelInfo && levelInfo->mysteriousLevel != 0;
    std::vector<std::shared_ptr<PlayerInventoryItem>> items;
    // The harpoon is settled by rising priority: the chosen second or third harpoon, else the
    // first, then the mysterious gun, then the long-range one. A chosen second harpoon is thus
    // replaced by the third in a long-range hunt.
    const bool upgradedHarpoon =
        misc && (misc->primaryWeaponId == EquipmentIdHarpoon2 || misc->primaryWeaponId == EquipmentIdHarpoon3);
    EquipmentIds harpoon = upgradedHarpoon ? static_cast<EquipmentIds>(misc->primaryWeaponId) : EquipmentIdHarpoon1;
    if (mysterious)
        harpoon = EquipmentIdMysteriousHarpoonGun;
    // The long-range mode plays with its own harpoon gun and jetpack and none of the carried items.
    const bool longe = longeHunt();
    if (longe)
        harpoon = EquipmentIdHarpoon3;
    items.push_back(PlayerInventoryItem::createWithId(harpoon, 1000));
    equipJetpack(*hunter, *data);
    if (levelInfo && levelInfo->hasUnlimitedBait)
        items.push_back(PlayerInventoryItem::createWithId(EquipmentIdBrainBait, 10000));
    // With the id cleared in the player's data, the block below adds no secondary weapon on a
    // mysterious level.
    if (mysterious && misc)
        misc->secondaryWeaponId = EquipmentIdNone;
    if (!longe && misc && misc->secondaryWeaponId != EquipmentIdNone) {
        const auto record = data->equipmentDataWithId(misc->secondaryWeaponId);
        int count = record ? record->amount : 0;
        if (record && record->fullAmmoBought)
            count = 5;
        if (mysterious)
            count = 30;
        // A stock alone is not enough here: 3 pieces of a bought weapon give 3, full ammunition
        // gives 5 whatever the amount, and 3 pieces of a weapon with neither flag give nothing.
        if (count > 0 && ((record && (record->bought || record->fullAmmoBought)) || mysterious))
            items.push_back(PlayerInventoryItem::createWithId(static_cast<EquipmentIds>(misc->secondaryWeaponId), count));
    }
    if (!longe && misc && misc->specialEquipmentId != EquipmentIdNone) {
        const auto record = data->equipmentDataWithId(misc->specialEquipmentId);
        int count = record ? record->amount : 0;
        if (record && record->fullAmmoBought)
            count = 5;
        // Special equipment needs only a count above zero: 2 pieces go along even where the record
        // is not marked as bought.
        if (count > 0)
            items.push_back(PlayerInventoryItem::createWithId(static_cast<EquipmentIds>(misc->specialEquipmentId), count));
    }
    // The loop below dereferences the items without a check, so null ones are taken out before the
    // list is used.
    std::erase(items, nullptr);
    playerControls->addItemsToInventoryWithArray(items);
    const bool infiniteAmmo = DebugVariables::sharedVariables()->infiniteAmmo;
    for (const auto& item : items) {
        if (!ItemsInfo::isWeaponWithItemId(item->itemId) || item->itemId == EquipmentIdNoWeapon)
            continue;
        // The infinite ammunition switch changes the player's count to 10000 only; the inventory
        // given to the controls above keeps the real one.
        hunter->addWeaponWithId(item->itemId, infiniteAmmo ? 10000 : item->count);
    }
    playerControls->addWeaponWithId(EquipmentIdNoWeapon);
    if (const auto nearest = nearestBait(level->baitsOnGround, *hunter))
        hunter->updateBaitOnGound(nearest);
}

void GameScene::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform, bool parentDirty)
{
    QVBase<engine::Scene>::visit(renderer, parentTransform, parentDirty);
    // After the scene and in playfield coordinates, so the shapes lie over the bodies the camera shows.
    debugDrawCommand = engine::DrawCommand{};
    debugDrawCommand.kind = engine::DrawCommand::Kind::Custom;
    debugDrawCommand.node = this;
    debugDrawCommand.name = "debug draw";
    debugDrawCommand.globalZOrder = 0.0f;
    debugDrawCommand.transform = gameLayer ? gameLayer->getNodeToWorldTransform() : engine::AffineTransform::identity();
    renderer.addCommand(debugDrawCommand);
    // The transform passed on is the one stored in the command, so the drawing and its entry in
    // the draw list agree.
    onDraw(renderer, debugDrawCommand.transform);
}

void GameScene::onDraw(engine::Renderer& renderer, const engine::AffineTransform& transform)
{
    if (!world || !debugDraw)
        return;
    // DebugDraw calls back into the drawer for each shape, so the renderer and the transform must
    // be set by begin first.
    debugDraw->begin(renderer, transform);
    world->DebugDraw();
    debugDraw->end();
}

void GameScene::onExit()
{
    // Works on a copy of the list, since removing a child from the scene changes the original
    // during the loop.
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        // The extra reference keeps the child alive between losing its own children and leaving
        // the scene; without it the release could come to a node already gone.
        child->retain();
        child->removeAllChildrenWithCleanup(true);
        child->removeFromParentAndCleanup(true);
        child->release();
    }
    removeAllChildrenWithCleanup(true);
    QVBase<engine::Scene>::onExit();
}

// Takes the hunt down in order: popups, links from bodies to nodes, ownership cycles, players,
// Box2D objects, listeners, then the helpers that know the scene. The null checks matter because
// init may have stopped early.
GameScene::~GameScene()
{
    unlinkPopups();
    // The level's and the actors' shared pointers may outlive the world: forget every body first.
    if (world)
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
            Box2dHelper::setBodyNode(body, nullptr);
    // A boss's mount and its rider hold each other: the hunt's end cuts the tie.
    if (level)
        for (const auto& hazard : level->hazards)
            if (hazard)
                hazard->rider.reset();
    // So do an actor and the harpoon stuck in it; left as they are, the actor keeps its event listeners.
    if (level)
        for (const auto& actor : level->actors)
            if (actor && actor->stuckHarpoon) {
                // The harpoon's side is cut first, while the actor's pointer still leads to it.
                actor->stuckHarpoon->stuckActor.reset();
                actor->stuckHarpoon.reset();
            }
    players.clear();
    player.reset();
    if (world) {
        // Box2D holds bare pointers to both listeners, so they are detached before they are
        // deleted.
        world->SetContactListener(nullptr);
        world->SetDestructionListener(nullptr);
    }
    delete contactListener;
    contactListener = nullptr;
    // The surfaces are told while the world still exists; the pointer is null if init failed
    // before creating it.
    ray_surfaces::worldGone(world);
    delete world;
    world = nullptr;
    // Deleted after the world, which was given a bare pointer to the drawer and is not told to
    // forget it.
    delete debugDraw;
    debugDraw = nullptr;
    delete destructionListener;
    destructionListener = nullptr;
    if (debugScreen)
        debugScreen->gameSceneRemoved();
    // Cleared before the remaining helpers are told that the scene is going, so an event sent on
    // the way finds none of these lists still held here.
    sceneListeners.clear();
    endPopupListeners.clear();
    popupListeners.clear();
    if (frontGraphics)
        frontGraphics->gameSceneRemoved();
    if (middleGraphics)
        middleGraphics->gameSceneRemoved();
    SoundPlayer::sharedPlayer()->gameSceneRemoved();
    if (camera)
        camera->gameSceneRemoved();
}

void GameScene::changeScene(int sceneId)
{
    // Calling an empty std::function throws, so a hunt run without a scene changer logs the
    // request and stays where it is.
    if (sceneChangeHandler())
        sceneChangeHandler()(sceneId);
    else
        qv::log("Hunt asks for scene %d; no scene changer is installed", sceneId);
}
