// Building the factory scene: the world with its laboratories, machines, road and counter, the car queue,
// the scroll stops, the listeners; the lookups other parts of the scene use; scrolling to a stop; leaving.

#include "module/scenes/factory/KioskScene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/MachineInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/ChartboostHelper.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/AntiIndulgence.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/JNI.h"
#include "module/platform/MiscWrapper.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/NativeDialog.h"
#include "module/scenes/menu/FrontPopups.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/factory/KioskProducts.h"
#include "module/scenes/factory/KioskVehicle.h"
#include "module/scenes/factory/LevelUpMissions.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/KioskScrollBar.h"
#include "module/ui/MachineBuildButton.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DataNode.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/SceneInput.h"
#include "module/util/SoundPlayer.h"
#include "module/util/SoundWrapper.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

std::shared_ptr<engine::Node> plainNode()
{
    auto* node = engine::Node::create();
    return node ? qv_adopt(node) : nullptr;
}

// The corner anchor makes child coordinates count from the layer's own position. Without a parent
// the layer is made but not attached, and the result is null when the sprite cannot be made, which
// is why callers test it.
std::shared_ptr<engine::Sprite> emptyLayer(engine::Node* parent, const engine::Vec2& at = {0.0f, 0.0f}, int z = 0)
{
    auto layer = QVUtils::createSprite("empty_kiosk.png", at, 1.0f, {0.0f, 0.0f});
    if (layer && parent)
        parent->addChild(layer.get(), z);
    return layer;
}

// A picture that cannot be made is skipped without notice. The parent is used unchecked, so it
// must exist. A negative scaleX mirrors the picture, which lets one frame serve for both
// directions.
void decoration(engine::Node* parent, const char* frame, const engine::Vec2& at, const engine::Vec2& anchor, float scaleX = 1.0f,
                float scaleY = 1.0f, int z = 0)
{
    if (auto sprite = QVUtils::createSprite(frame, at, 1.0f, anchor)) {
        sprite->setScale(scaleX, scaleY);
        parent->addChild(sprite.get(), z);
    }
}

// The machines' grid: row and column of each id (machine 51 has no place).
struct GridPlace {
    int row;
    int column;
};

// Ids 1 to 50 fill rows of three, with rows counted from 1 and columns from 0: id 18 gives row 17
// / 3 + 1 = 6 and column 17 % 3 = 2. The formula would put 16 left of 17, so these two are swapped
// by hand, and 52 takes the spot that the formula would give 51. Other ids land on row 1, column
// 0.
GridPlace gridPlaceOf(MachineIds id)
{
    if (id == 16)
        return {6, 1};
    if (id == 17)
        return {6, 0};
    if (id == 52)
        return {17, 2};
    if (id >= 1 && id <= 50)
        return {(id - 1) / 3 + 1, (id - 1) % 3};
    return {1, 0};
}

} // namespace

KioskScene* KioskScene::create()
{
    auto* scene = new KioskScene();
    return engine::autoreleaseIfInitialized(scene, scene->init());
}

KioskScene::~KioskScene()
{
    // The player data must never call into a destroyed scene.
    if (const auto data = GameData::sharedData())
        data->setGatherReadyCallback({});
    // The callbacks in these lists capture this scene, so they are let go here, while the members
    // they use still exist.
    eventListeners.clear();
    inputListeners.clear();
    buttons.clear();
}

// Ids 49, 50 and 52 make up row 17, and an id outside the grid gets 17 as well, unlike
// gridPlaceOf, which falls back to row 1. For id 48 the formula gives 47 / 3 + 1 = 16.
int KioskScene::rowNumberWithMachineId(MachineIds id)
{
    if (id >= 1 && id <= 48)
        return (id - 1) / 3 + 1;
    return 17;
}

// Build buttons use ids 23 to 73: machine 1 has 23, machine 50 has 72 and machine 52 closes the
// gap with 73. An id without a place also gets 23, the button id of machine 1, so callers should
// pass only ids from the grid.
int KioskScene::machineBuildButtonIdWithMachineId(MachineIds id)
{
    if (id >= 2 && id <= 50)
        return id + 22;
    return id == 52 ? 73 : 23;
}

// Continues right after the build buttons with 74 to 124, so the two ranges do not overlap:
// machine 1 has 74, machine 50 has 123 and machine 52 has 124.
int KioskScene::machineUpgradeButtonIdWithMachineId(MachineIds id)
{
    if (id >= 2 && id <= 50)
        return id + 73;
    return id == 52 ? 124 : 74;
}

// The order matters. The scroll stops are filled before buildWorld places the scroll node by them,
// levelProgression is set before buildBoards asks it about the missions, and buildBoards measures
// from nodes that buildWorld made. Only a failing base scene gives false.
bool KioskScene::init()
{
    if (!Scene::init())
        return false;
    setName("KioskScene");
    const auto data = GameData::sharedData();
    FyberHelper::sharedHelper()->cacheAdForPlacementId(2);
    listenForInput();
    DebugVariables::sharedVariables()->startRecording();

    chooseTutorialAtSetUp();
    const int level = data->playerLevel();
    // The strict comparisons leave levels 3, 4 and 5 for the hint.
    kioskHintActive = data->getKioskInfo() && data->getKioskInfo()->factoryHintFlag && level > 2 && level < 6;
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("DID_ENTER_BACKGROUND", [this] { enteredBackground(); }));
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("DID_ENTER_FOREGROUND", [this] { enteredForeground(); }));
    reportSalesMadeWhileAway();

    SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(1.0f);
    musicVolume = 1.0f;
    // The loop starts at volume zero, and the test keeps a second one from being started over a
    // sound that is already held.
    if (!ambientSound) {
        ambientSound = SoundPlayer::sharedPlayer()->playLoopingGlobalSoundWithFile("amb_juice_lab.ogg", 0.0f);
        ambientGain = -1.0f;
    }
    levelProgression = LevelProgressionInfo::sharedInfo();
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(LevelProgressionInfo::kMissionCompletedEvent,
                                                                         [this] { updateMachineHelperIcons(); }));

    uiMargin = HardwareDetection::platformType() == 2 ? 4.0f : 10.0f;
    bgTouchEnabled = true;
    uiTouchEnabled = true;
    carAtKiosk = false;
    snapIndex = 0;
    // The counter's stop, then one per machine row.
    snapPositions.clear();
    snapPositions.push_back(920.0f);
    // Index 0 is the counter and index k is machine row k, so a row number can serve as a stop
    // index: row 1 stops at 1544, row 2 at 2140. The values must keep rising, because
    // snapRatioWithPosY searches them in order.
    for (int k = 1; k <= kRowCount; ++k)
        snapPositions.push_back(1544.0f + 596.0f * static_cast<float>(k - 1));
    topSnapY = snapPositions.front();
    introStartY = topSnapY - (HardwareDetection::platformType() == 2 ? 20.0f : 0.0f);

    buildWorld();
    buildBoards();
    buildInterface();
    if (data->getKioskInfo() && data->getKioskInfo()->pendingMysteriousKind != 0)
        scheduleOnce([this](float) { scrollToMysteriousZombieMachine(); }, 0.75f, "scrollToMysteriousZombieMachine");

    tutorialLayer = TutorialLayer::create();
    if (tutorialLayer) {
        addChild(tutorialLayer.get(), 2000);
        eventListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
            TutorialLayer::kBubbleHiddenEvent, [this](engine::EventCustom* event) {
                // The event name is shared, so the sender is compared with this scene's own layer;
                // a bubble hidden by another layer is ignored.
                if (event->getUserData() == tutorialLayer.get())
                    tutorialLayerAnimatedOut();
            }));
        eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(TutorialLayer::kStepChangedEvent, [this] {
            if (tutorialLayer->conversationId == 23 && tutorialLayer->stepIndex >= 2)
                tutorialLayer->hideUiArrow();
        }));
    }
    startTutorials();

    if (checkDroidsFound)
        updateDroidButtonToZombiesFound(false);
    scheduleUpdate();
    if (level <= 3)
        startReminderPending = false;
    startReminderPending = startReminderPending && (IAPHelper::isShowAd() || JNI::openAccount());
    // The tests run from left to right and stop at the first that fails, so the network and the
    // cloud are asked only while the reminder is still pending. A bind popup that is already held
    // keeps a second one from opening.
    if (startReminderPending && !JNI::useSdkLogin() && !QVStorageCloud::sharedUtil()->checkNeedNewSession() && !profileBindPopup
        && ChartboostHelper::sharedHelper()->checHasNetwork() && QVStorageCloud::sharedUtil()->checkNeedBind()) {
        if (auto bind = ProfilePopupBind::createAnnouncement()) {
            profileBindPopup = bind;
            openPopupWithPopupController(bind);
        }
    }
    // The id is set back to 0 after use, so a waiting boost is applied once and not again when the
    // next scene is built.
    if (needBoostMachineID != 0) {
        machineBoosted(static_cast<MachineIds>(needBoostMachineID));
        needBoostMachineID = 0;
    }
    // Tops up the storage of a beginner: the marks are summed over the stored zombies, and a sum
    // below 3 requests the difference. With one mark stored the last argument is 2; with three or
    // more nothing is added.
    if (level <= 3) {
        int stored = 0;
        for (const auto& zombie : data->getStoredZombies())
            stored += zombie->storedMark;
        if (stored < 3)
            data->addZombieToStorageWithZombieID(1, 1, 1, 3 - stored);
    }
    if (qv::MiscWrapper::firstTimeToGame) {
        // Cleared before the request goes out, so a factory scene built later does not ask again
        // while the flag stays false.
        qv::MiscWrapper::firstTimeToGame = false;
        // The callback captures nothing of the scene, so an answer that comes after the player has
        // left touches only shared objects.
        JNI::doVerify([](int answer) {
            qv::log("factory: real-name verification level %d", answer);
            // Any verification level puts the player under the play-time limit.
            QVStorageCloud::sharedUtil()->userInfo.playTimeLimited = answer != 0;
            AntiIndulgence::GetInstance();
        });
    }
    JNI::showBannerAd([] { GameState::sharedState()->adReturn = true; });
    return true;
}

void KioskScene::listenForInput()
{
    inputListeners.push_back(scene_input::listenForTouches(this, &KioskScene::onTouchBegan, &KioskScene::onTouchMoved,
                                                           &KioskScene::onTouchEnded, &KioskScene::onTouchCancelled));
    inputListeners.push_back(scene_input::listenForKeyReleases(this, &KioskScene::onKeyReleased));
}

// Passes the sales counted in machineValueB on to the missions and sets each count to zero, so
// that the next scene does not report them twice. During the introduction the counts are cleared
// without being reported. The missions are refreshed once, after the loop.
void KioskScene::reportSalesMadeWhileAway()
{
    for (const auto& machine : GameData::sharedData()->machineDataArray()) {
        if (machine->machineValueB == 0)
            continue;
        if (!introRunning)
            LevelProgressionInfo::sharedInfo()->productSold(
                ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(machine->productType()), machine->productLevel),
                machine->machineValueB);
        machine->machineValueB = 0;
    }
    LevelProgressionInfo::sharedInfo()->updateCurrentMissions();
}

// The world is nested three deep: rootNode centres and scales it, scrollNode carries the vertical
// scrolling, and contentNode holds the scenery in its own coordinates. Machine labels and boards
// hang on scrollNode instead, so their places must be converted from one space to the other.
void KioskScene::buildWorld()
{
    const engine::Size win = HardwareDetection::realWinSize();
    rootNode = plainNode();
    scrollNode = plainNode();
    contentNode = plainNode();
    if (!rootNode || !scrollNode || !contentNode)
        return;
    rootNode->setPosition(win.width / 2.0f, 0.0f);
    rootNode->setScale(HardwareDetection::contentScale());
    addChild(rootNode.get());
    // Scrolling changes only this y, so the nodes need their places before the machines are made:
    // createMachineWithId converts positions through them.
    scrollNode->setPosition(0.0f, snapPosition(static_cast<int>(snapIndex)));
    rootNode->addChild(scrollNode.get());
    contentNode->setPosition(0.0f, -768.0f);
    scrollNode->addChild(contentNode.get());
    engine::Node* content = contentNode.get();

    skyLayer = emptyLayer(content, {0.0f, -10.0f});
    if (skyLayer) {
        decoration(skyLayer.get(), "sky_slice.png", {-1000, 500}, {0, 1}, 40.0f, 0.7f);
        decoration(skyLayer.get(), "sky_color.png", {-1000, 220}, {0, 0}, 200.0f, 50.0f);
        decoration(skyLayer.get(), "ground_color_upper.png", {-1000, 100}, {0, 0}, 40.0f, 4.0f);
        startFireworks();
        for (float x : {0.0f, -1024.0f, 1024.0f})
            decoration(skyLayer.get(), "kiosk_mountains.png", {x, 320.0f}, {0.5f, 0.5f});
    }
    groundColor = QVUtils::createSprite("ground_color.png", {-1000.0f, -60.0f}, 1.0f, {0.0f, 0.0f});
    if (groundColor) {
        groundColor->setScale(40.0f, 4.0f);
        content->addChild(groundColor.get());
    }
    treesLayer = emptyLayer(content, {0.0f, -10.0f});
    if (treesLayer)
        for (float x : {0.0f, -1024.0f, 1024.0f})
            decoration(treesLayer.get(), "kiosk_trees.png", {x, 220.0f}, {0.5f, 0.5f});
    undergroundLayer = emptyLayer(content, {0.0f, -10.0f});
    if (undergroundLayer)
        for (int j = 0; j < 28; ++j) {
            // One band per line of tiles: only the few lines in view are drawn.
            const float top = undergroundLayer->getPositionY() - 400.0f * j;
            const auto band = addViewBand(undergroundLayer.get(), 0, top, top - 400.0f);
            for (int i = 0; i < 5 && band; ++i)
                if (auto tile = QVUtils::createSprite("underground_pattern.png", {400.0f * i - 800.0f, -400.0f * j}, 1.0f, {0.5f, 1.0f})) {
                    // With blending off the tile simply overwrites what is behind it, which suits
                    // a backdrop that covers its whole area.
                    tile->setBlendFunc(engine::BlendFunc::disable());
                    band->addChild(tile.get());
                }
        }
    decoration(content, "dirt_object_4.png", {-480, -500}, {0.5f, 0.5f});
    decoration(content, "dirt_object_2.png", {-180, -700}, {0.5f, 0.5f});
    decoration(content, "dirt_object_2.png", {180, -90}, {0.5f, 0.5f}, -1.0f);
    decoration(content, "dirt_object_3.png", {-70, -70}, {0.5f, 0.5f}, -1.0f);
    decoration(content, "dirt_object_3.png", {200, -1290}, {0.5f, 0.5f});
    decoration(content, "dirt_object_1.png", {-480, -1640}, {0.5f, 0.5f});
    decoration(content, "underground_gradient.png", {-1000, -20}, {0, 1}, 40.0f, 0.2f);

    // The loop includes kRowCount, so there is one laboratory more than there are rows. Laboratory
    // r belongs to machine row r + 1, because machines are placed with row - 1.
    for (int r = 0; r <= kRowCount; ++r)
        addLaboratoryToPosition({0.0f, machineRowY + machineRowSpacing * static_cast<float>(r)}, r);
    pipeLayer = emptyLayer(content);
    if (pipeLayer)
        pipeProductLayer = emptyLayer(pipeLayer.get(), {0.0f, 0.0f}, 1);
    if (auto gradient = QVUtils::createSprite("underground_gradient.png", {-1000.0f, -20.0f}, 1.0f, {0.0f, 1.0f})) {
        gradient->setScaleX(40.0f);
        gradient->setOpacity(51);
        content->addChild(gradient.get());
    }
    if (introRunning)
        decoration(content, "ground_color.png", {-1000, -10}, {0, 1}, 40.0f, 12.0f);

    for (int id = 1; id <= 15; ++id)
        createMachineWithId(static_cast<MachineIds>(id));
    // Machine 17 comes before 16 to match their swapped columns, which keeps the machines list
    // running from left to right within the row. Id 51 is left out, as it has no place in the
    // grid.
    createMachineWithId(static_cast<MachineIds>(17));
    createMachineWithId(static_cast<MachineIds>(16));
    for (int id = 18; id <= 50; ++id)
        createMachineWithId(static_cast<MachineIds>(id));
    createMachineWithId(static_cast<MachineIds>(52));
    // The four slices are centred on x = 0, with their middles at -949.5, -316.5, 316.5 and 949.5.
    for (int i = 0; i < 4; ++i)
        decoration(content, "road_slice.png", {633.0f * i - 949.5f, 0.0f}, {0.5f, 0.5f});
    decoration(content, "kiosk_gravestones_left.png", {-250, 100}, {0.5f, 0.5f});
    decoration(content, "kiosk_gravestones_right.png", {320, 120}, {0.5f, 0.5f});

    ghostLayer = emptyLayer(content, {0.0f, -500.0f}, 1);
    ghostLayerPosition = {0.0f, -500.0f};
    batLayer = emptyLayer(content);
    kioskGraphics = KioskGraphics::create();
    if (kioskGraphics) {
        kioskGraphics->setPosition(52.0f, 0.0f);
        content->addChild(kioskGraphics.get());
        if (batLayer)
            batLayer->setPosition(kioskGraphics->getPosition());
    }
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        KioskGraphics::kUpgradeAnimationEvent, [this](engine::EventCustom* event) {
            if (auto* point = static_cast<DataNode*>(event->getUserData()))
                kioskUpgraded(point->getPosition());
        }));
    snowLayer = emptyLayer(content);
    carsLayer = emptyLayer(content);
    createCars();
    // Attached to the scene itself rather than to the content, so this layer neither scrolls nor
    // scales with the world.
    coinsLayer = emptyLayer(this);
}

void KioskScene::buildBoards()
{
    const engine::Size win = HardwareDetection::realWinSize();
    // The boards' places are taken with the view at the counter, then the view goes back to its stop.
    scrollNode->setPositionY(snapPosition(0));
    const engine::Vec2 worldBoard = contentNode->convertToWorldSpace({-300.0f, 0.0f});
    // The board's x follows the content, but its y is a fixed height on the screen, so the result
    // depends on how far the view is scrolled. That is why the scroll node has to be at the
    // counter's stop while this is computed.
    const engine::Vec2 boardAt = scrollNode->convertToNodeSpace({worldBoard.x, win.height / 2.0f + 110.0f});
    const engine::Vec2 levelUpAt = kioskGraphics
                                       ? scrollNode->convertToNodeSpace(contentNode->convertToWorldSpace(kioskGraphics->getPosition() + engine::Vec2{0.0f, 230.0f}))
                                       : engine::Vec2{};
    scrollNode->setPositionY(snapPosition(static_cast<int>(snapIndex)));
    if ((missionsBoard = LevelUpMissions::createWithMissionGraphicsType(LevelUpMissionsFull))) {
        missionsBoard->setPosition(boardAt);
        missionsBoardPosition = boardAt;
        scrollNode->addChild(missionsBoard.get());
    }
    if ((levelUpButton = ButtonGraphics::create(57))) {
        levelUpButton->setPosition(levelUpAt);
        levelUpButtonPosition = levelUpAt;
        // The button starts hidden and is registered all the same. If the missions were already
        // complete before the scene opened, it is brought up below without the sound.
        levelUpButton->setVisible(false);
        levelUpButton->setName("control:level-up");
        scrollNode->addChild(levelUpButton.get());
        if (auto button = ButtonData::create()) {
            button->updateButtonWithSize(ButtonGraphics::KioskIconButtonSize(), levelUpButton, levelUpButton, kLevelUpButton, kSceneButton);
            buttons.push_back(button);
            button->highlightButton();
        }
        if (levelProgression->areAllMissionsCompleted())
            showLevelUpGraphicsWithSoundEffect(false);
    }
    if ((messagesNode = plainNode())) {
        // Both nodes are unscaled children of scrollNode, so with the same position a content
        // coordinate marks the same spot in either of them.
        messagesNode->setPosition(contentNode->getPosition());
        scrollNode->addChild(messagesNode.get());
    }
}

void KioskScene::addLaboratoryToPosition(const engine::Vec2& position, int row)
{
    if (!undergroundLayer)
        return;
    // The given position is in the layer's space while bands are measured in content space, hence
    // the added layer y. The band reaches 260 up and down from the middle of the room, and its z
    // of 1 puts it over the tile bands at 0.
    const float y = undergroundLayer->getPositionY() + position.y;
    const auto band = addViewBand(undergroundLayer.get(), 1, y + 260.0f, y - 260.0f);
    if (!band)
        return;
    if (auto lab = QVUtils::createSprite("underground_laboratory.png", position))
        band->addChild(lab.get());
    if (row == 0)
        decoration(band.get(), "laboratory_darts.png", position + engine::Vec2{390, 40}, {0.5f, 0.5f});
    else if (row == 1)
        decoration(band.get(), "laboratory_bottle_1.png", position + engine::Vec2{110, -140}, {0.5f, 0.0f});
    else if (row == 2)
        decoration(band.get(), "laboratory_bottle_2.png", position + engine::Vec2{330, -140}, {0.5f, 0.0f});
}

// Makes a machine with its labels, ready listener and build button. The machine itself hangs on
// contentNode, its labels and button on scrollNode, so the same spot is needed twice: `at` in
// content space and `p` in scroll space. A machine already bought also gets its pipes and its
// upgrade button here.
void KioskScene::createMachineWithId(MachineIds id)
{
    const GridPlace place = gridPlaceOf(id);
    const float c = HardwareDetection::realWinSize().width < 1024.0f ? 244.0f : 270.0f;
    // Column 1 is the middle, so with a spacing of 270 the columns stand at -270, 0 and 270. Rows
    // count from 1, and row 1 lies 100 below machineRowY.
    const engine::Vec2 at{(place.column - 1) * c, -100.0f + machineRowY + machineRowSpacing * static_cast<float>(place.row - 1)};
    const engine::Vec2 p = scrollNode->convertToNodeSpace(contentNode->convertToWorldSpace(at));
    // At the scroll node's origin, so the labels keep their places in its space.
    auto* holderNode = engine::Node::create();
    if (!holderNode)
        return;
    const auto holder = qv_adopt(holderNode);
    scrollNode->addChild(holder.get());

    auto countdown = TextContainer::create("", TextStyles(0), 0.4f, false, 160.0f);
    auto makeLabel = [&](const char* text, const engine::Vec2& offset, const engine::Vec2& anchor) {
        std::shared_ptr<engine::Label> label;
        if (auto* made = engine::Label::createWithBMFont("double_font.fnt", text)) {
            label = qv_adopt(made);
            label->setPosition(p + offset);
            label->setAnchorPoint(anchor);
            label->setScale(0.4f);
            holder->addChild(label.get());
        }
        return label;
    };
    if (countdown) {
        countdown->setPosition(p - engine::Vec2{0.0f, 60.0f});
        holder->addChild(countdown.get());
    }
    auto productsLabel = makeLabel("", {0.0f, 200.0f}, {0.5f, 0.4f});
    // Anchored at its right end, so a longer amount grows to the left and its end stays in place.
    auto cashLabel = makeLabel("0", {0.0f, 288.0f}, {1.0f, 0.4f});
    auto coin = QVUtils::createSprite("cash_amount_icon_currency.png", p - engine::Vec2{0.0f, 110.0f}, 0.7f);
    if (coin)
        holder->addChild(coin.get());
    auto machine = ZombieMachine::createWithMachineId(id, countdown, productsLabel, cashLabel, coin);
    if (!machine)
        return;
    machine->labelHolder = holder;
    machine->rowIndex = place.row;
    machine->column = place.column;
    machine->setPosition(at);
    contentNode->addChild(machine.get());
    machines.push_back(machine);
    ZombieMachine* raw = machine.get();
    // The id is part of the event name, so the listener hears only its own machine. The raw
    // pointer relies on the machines list keeping the machine alive; the lambda does not own it.
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(ZombieMachine::kProductReadyEvent + std::to_string(id),
                                                                         [this, raw] { productReady(raw); }));
    if (machine->isBought())
        createPipesForMachine(id);
    if (auto build = MachineBuildButton::createWithUpgradeButtonType(16, machine->maxUpgradeStars())) {
        build->setPosition(std::round(p.x), std::round(p.y - 170.0f));
        build->updateGoldenStarsToCount(machine->currentUpgradeStars());
        holder->addChild(build.get());
        buildButtons.push_back(build);
        if (auto button = ButtonData::create()) {
            button->updateButtonWithSize(ButtonGraphics::machineUpgradeButtonSize(), build, build, machineBuildButtonIdWithMachineId(id),
                                         kBuildButton);
            button->ownerValue1 = place.row;
            button->ownerNode = build;
            buttons.push_back(button);
        }
    }
    updateBuildButtonWithMachineId(id);
    if (machine->isBought())
        registerMachineUpgradeButtonWithMachine(machine);
}

// Registers a node that showBandsInView may hide as a whole. The edges are content space heights
// with top above bottom, and whatever is added to the band should lie between them, or it vanishes
// while still on screen. Null means that nothing was registered.
std::shared_ptr<engine::Node> KioskScene::addViewBand(engine::Node* parent, int z, float top, float bottom)
{
    auto band = plainNode();
    if (!band || !parent)
        return nullptr;
    parent->addChild(band.get(), z);
    viewBands.push_back({band, top, bottom});
    return band;
}

void KioskScene::showBandsInView()
{
    // The work is done only when the scroll height has changed since the last pass. A band added
    // later, or a new scale of the world, therefore takes effect at the next scroll movement, not
    // at once.
    if (!scrollNode || !contentNode || scrollNode->getPositionY() == bandsShownAtY)
        return;
    bandsShownAtY = scrollNode->getPositionY();
    // A margin keeps pieces that reach a little past their band, and any scale of the world, in view.
    const float height = HardwareDetection::realWinSize().height;
    const float margin = 150.0f;
    for (const auto& band : viewBands) {
        const float top = contentNode->convertToWorldSpace({0.0f, band.top}).y;
        const float bottom = contentNode->convertToWorldSpace({0.0f, band.bottom}).y;
        // A band shows when it overlaps the screen extended by the margin at both ends. On a
        // screen 768 high, its top must be above -150 and its bottom below 918, both after
        // scaling.
        band.node->setVisible(top > -margin && bottom < height + margin);
    }
}

// Fills the queue up to kQueuedCars. Each new car is told the customer of the car ahead, or -1
// when it is the first, and its place follows from the number of cars already waiting: the first
// stands at carQueueX, the second one carSpacing further on.
void KioskScene::createCars()
{
    while (static_cast<int>(cars.size()) < kQueuedCars) {
        const CustomerIds previous = cars.empty() ? -1 : cars.back()->customerId();
        auto car = KioskVehicle::createWithRandomVehicleAndCustomer(previous);
        // Leaving here also ends the loop, which would otherwise run for ever, because the queue
        // would not grow.
        if (!car || !carsLayer)
            return;
        car->setPosition(carQueueX + carSpacing * static_cast<float>(cars.size()), carQueueY);
        carsLayer->addChild(car.get());
        cars.push_back(car);
    }
}

// Searches the list from the front. The result is null for an id without a machine, such as 51, so
// callers must test it.
std::shared_ptr<ZombieMachine> KioskScene::machineWithId(MachineIds id) const
{
    for (const auto& machine : machines)
        if (machine->machineId == id)
            return machine;
    return nullptr;
}

std::shared_ptr<ButtonData> KioskScene::buttonDataWithId(int32_t buttonId) const { return findButtonWithId(buttons, buttonId); }

// An index outside the list gives the nearest end, so -1 means the counter's stop. Without any
// stops the result is 0.
float KioskScene::snapPosition(int index) const
{
    if (snapPositions.empty())
        return 0.0f;
    return snapPositions[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(snapPositions.size()) - 1))];
}

// Turns a scroll height into a fractional stop index: 1842 lies halfway between 1544 (index 1) and
// 2140 (index 2) and gives 1 + 298 / 596 = 1.5. Heights beyond either end are held at the first or
// last index.
float KioskScene::snapRatioWithPosY(float y) const
{
    const std::size_t n = snapPositions.size();
    if (n == 0 || y <= snapPositions.front())
        return 0.0f;
    if (y > snapPositions.back())
        return static_cast<float>(n - 1);
    // The test comes before the decrement, so the body starts at n - 2, where i + 1 is still a
    // valid stop, and runs down to 0 without the unsigned index wrapping inside it.
    for (std::size_t i = n - 1; i-- > 0;)
        if (y > snapPositions[i])
            return static_cast<float>(i) + (y - snapPositions[i]) / (snapPositions[i + 1] - snapPositions[i]);
    return 0.0f;
}

float KioskScene::currentSnapRatio() const { return scrollNode ? snapRatioWithPosY(scrollNode->getPositionY()) : 0.0f; }

void KioskScene::tweenBgToOffset(int index, bool)
{
    if (!scrollNode || snapPositions.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(snapPositions.size()) - 1);
    // The new stop counts as current from the start of the movement, not from its end;
    // bgTweenComplete follows when the view has arrived.
    snapIndex = static_cast<unsigned>(index);
    // A scroll still under way is dropped together with its closing callback, so two movements
    // cannot pull at the node at once.
    scrollNode->stopAllActions();
    const float target = snapPositions[snapIndex];
    const float distance = std::fabs(scrollNode->getPositionY() - target);
    // Short distances take proportionally less time: 80 units take 0.2 seconds. From 200 units on
    // the duration stays at 0.5 seconds.
    const float duration = distance < 200.0f ? distance / 200.0f * 0.5f : 0.5f;
    scrollNode->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(duration, {scrollNode->getPositionX(), target})),
        engine::CallFunc::create([this] { bgTweenComplete(); }), nullptr));
}

// Shuts the scene down while the object still exists: the gather callback goes first, then
// buttons, sound and input, and the state is saved before hasLeftScene is set. During the
// introduction no profile is uploaded, though the state is still saved to file.
void KioskScene::leftFromScene()
{
    GameData::sharedData()->setGatherReadyCallback({});
    buttons.clear();
    if (ambientSound) {
        ambientSound->stop();
        ambientSound.reset();
    }
    if (!introRunning)
        QVStorageCloud::sharedUtil()->tryToprofileUploadToCloud();
    QVUtils::setUserInteractionEnabled(this, 0);
    uiTouchEnabled = false;
    bgTouchEnabled = false;
    saveCurrentStateToFile();
    hasLeftScene = true;
    JNI::hideBannerAd();
}

void KioskScene::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event)
{
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK)
        return;
    // Stops the key event here, so listeners further along do not act on the same press.
    if (event)
        event->stopPropagation();
    // Where the platform brings its own way out, it replaces the game's dialog entirely.
    if (qv::MiscWrapper::useSdkExit()) {
        qv::MiscWrapper::Exit();
        return;
    }
    const auto text = [](const char* key) { return TextManager::sharedManager()->localizedStringForKey(key); };
    NativeDialog::show(text("TEXT_EXIT_DIALOG_TITLE"), text("TEXT_EXIT_DIALOG_DESC"), text("TEXT_IAP_CURRENCY_ADDED_BUTTON"),
                       text("TEXT_BUTTON_CANCEL"), [](int answer) {
                           // Only answer 0 ends the game; with any other answer the scene simply
                           // goes on.
                           if (answer == 0)
                               engine::Director::instance().end();
                       });
}
