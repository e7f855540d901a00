// The mission boards' touch areas and shortcuts, the helper icons and pulses on machines and buttons that
// serve open missions, the ghost counts of products under way, the shop openers, the scroll to a machine
// waiting for its mysterious zombie, boosts on request and the level-up sign.

#include "module/scenes/factory/KioskScene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/MissionData.h"
#include "module/guide/TutorialLayer.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/factory/KioskGraphics.h"
#include "module/scenes/factory/KioskProducts.h"
#include "module/scenes/factory/LevelUpMissions.h"
#include "module/scenes/factory/ZombieMachine.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/SoundPlayer.h"

namespace {

// Turns the current mission list into things the player can touch and see. Touch areas sit on the
// rows of two boards; a press reaches missionPressedWithMissionData, which scrolls to a machine,
// opens a shop or leaves for the home base. The refresh methods read the same list from
// LevelProgressionInfo, so they have to run again after a score, a purchase or a level-up changes
// it. The shop openers store their popup in shopScreen before opening it, since closing is
// recognised by that slot. A mission counts as open while it is neither flagged completed nor at
// its target.
bool isOpen(const MissionData& mission) { return !mission.isCompleted && mission.score < mission.target; }

} // namespace

// Takes the first empty slot of missionButtons and derives the button id from it, so the order of
// calls matters: updateMissionButtons reads slots 0 to 2 for missionsBoard and 3 to 5 for
// hudMissionsBoard. The fourth button made therefore gets id kMissionButtonFirst + 3 and belongs
// to the HUD board's first row. The hud flag affects the size alone, not the slot.
void KioskScene::createButtonDataForMission(bool hud)
{
    auto button = ButtonData::create();
    if (!button)
        return;
    const engine::Size size = hud ? engine::Size{160.0f, 50.0f} : engine::Size{260.0f, 70.0f};
    // Centres the area on the node's origin: the larger size gives a rectangle from (-130, -35) to
    // (130, 35).
    button->touchRect = {-size.width / 2.0f, -size.height / 2.0f, size.width, size.height};
    button->buttonId = -1;
    button->buttonKind = kMissionButton;
    for (std::size_t i = 0; i < missionButtons.size(); ++i)
        if (!missionButtons[i]) {
            button->buttonId = kMissionButtonFirst + static_cast<int32_t>(i);
            missionButtons[i] = button;
            break;
        }
    buttons.push_back(button);
}

// Ties the stored buttons to the row nodes their boards have now. levelUpFollowUp repeats this
// after updating the boards, so the touch areas keep to the current rows. A board or button that
// does not exist is passed over.
void KioskScene::updateMissionButtons()
{
    for (int board = 0; board < 2; ++board) {
        const auto& source = board == 0 ? missionsBoard : hudMissionsBoard;
        for (int i = 0; i < 3; ++i) {
            const auto& button = missionButtons[board * 3 + i];
            if (!button || !source)
                continue;
            const auto container = i == 0 ? source->containerNodeForMission1() : i == 1 ? source->containerNodeForMission2()
                                                                                      : source->containerNodeForMission3();
            const auto content = i == 0 ? source->buttonNodeForMission1() : i == 1 ? source->buttonNodeForMission2()
                                                                                 : source->buttonNodeForMission3();
            // The content node is where the row is drawn; touches are measured in its space.
            button->setContainerNode(content ? content : container);
            button->setButtonNode(content);
        }
    }
}

// The three handlers differ in the index they read. The size check comes first because a level may
// have fewer than three missions, and a completed mission ignores the press.
void KioskScene::mission1Pressed()
{
    auto& missions = LevelProgressionInfo::sharedInfo()->currentMissionArray();
    if (!missions.empty() && !missions[0]->isCompleted)
        missionPressedWithMissionData(missions[0]);
}

void KioskScene::mission2Pressed()
{
    auto& missions = LevelProgressionInfo::sharedInfo()->currentMissionArray();
    if (missions.size() > 1 && !missions[1]->isCompleted)
        missionPressedWithMissionData(missions[1]);
}

void KioskScene::mission3Pressed()
{
    auto& missions = LevelProgressionInfo::sharedInfo()->currentMissionArray();
    if (missions.size() > 2 && !missions[2]->isCompleted)
        missionPressedWithMissionData(missions[2]);
}

// Moves at 1000 points a second, capped at 2.5 seconds: 600 points take 0.6 s, while 4000 points
// take 2.5 s instead of 4. UI touches are switched off before the move starts, and
// missionTweenComplete runs when it ends. Stopping the earlier actions first keeps two scrolls
// from pulling the node to different targets, and also drops the callback of the interrupted one.
void KioskScene::scrollToStopForMission(int index)
{
    disableUITouching();
    const float target = snapPosition(index);
    const float duration = std::min(std::fabs(scrollNode->getPositionY() - target) / 1000.0f, 2.5f);
    scrollNode->stopAllActions();
    scrollNode->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(duration, {0.0f, target})),
                                                   engine::CallFunc::create([this] { missionTweenComplete(); }), nullptr));
}

// Picks the shortcut by mission type. The arrow is taken away before the null check, so even a
// press without a mission clears it. Types that have no case here do nothing.
void KioskScene::missionPressedWithMissionData(const std::shared_ptr<MissionData>& mission)
{
    hideArrowForMissions();
    if (!mission)
        return;
    switch (mission->missionType) {
    case MissionTypeSellCertainProductType:
        if (auto machine = machineWithId(mission->machineId))
            scrollToStopForMission(machine->rowIndex);
        break;
    case MissionTypeSellAnyProducts:
        // Scrolls just when the scroll position is at or below that of stop 1; with a greater y
        // the view stays where it is.
        if (scrollNode->getPositionY() <= snapPosition(1))
            scrollToStopForMission(1);
        break;
    case MissionTypeBuyItem:
    case MissionTypeBuyItemUpgrade:
        if (ItemsInfo::infoWithEquipmentId(mission->equipmentId)->type == 4)
            openItemShop();
        else
            openEquipmentShop();
        // The openers leave shopScreen null when the shop cannot be created, hence the check
        // before the wanted equipment is selected.
        if (shopScreen)
            shopScreen->updateSubviewWithDefaultEquipment(mission->equipmentId);
        break;
    case MissionTypeBuyMachineUpgrade:
    case MissionTypeBuyMachine: openSqueezerShop(); break;
    case MissionTypeBuyAccessory:
    case MissionTypeHasAccessoryNum: openAccessoryShop(); break;
    case MissionTypeBuyDroids: openDroidShop(); break;
    case MissionTypeUpgradePlant:
        // The flag lives in GameState because this scene is about to go; it has to be set before
        // the change of scene for the home base to find it.
        GameState::sharedState()->openHomeLevelUp = true;
        leftFromScene();
        SceneChanger::sharedChanger()->changeScene(SCENE_HOME_BASE);
        break;
    default: break;
    }
}

// missionArrowShown makes repeated calls harmless to other arrows: without it, each mission press
// would hide whatever UI arrow the tutorial layer is showing.
void KioskScene::hideArrowForMissions()
{
    if (!missionArrowShown)
        return;
    missionArrowShown = false;
    if (tutorialLayer)
        tutorialLayer->hideUiArrow();
    if (auto button = buttonDataWithId(kMissionButtonFirst))
        button->stopHighlightingButton();
}

// The row's anchor point is converted to world space, because the tutorial layer does not share
// the board's coordinates.
void KioskScene::moveTutorialArrowToMissions()
{
    if (!tutorialLayer || !missionsBoard)
        return;
    if (auto row = missionsBoard->containerNodeForMission1())
        tutorialLayer->moveUiArrowToPosition(row->convertToWorldSpaceAR({0.0f, 0.0f}));
}

// Recounts from scratch on each call, so nothing has to be kept in step as products move on. For a
// certain product type, 2 matching on the counter, 1 in the pipes and 4 held by a matching machine
// give 7, and both boards receive that same number.
void KioskScene::updateMissionGhostValues()
{
    const auto& missions = LevelProgressionInfo::sharedInfo()->currentMissionArray();
    const int travelling = static_cast<int>(productsOnCounter.size() + productsInPipes.size());
    for (const auto& mission : missions) {
        if (mission->missionType == MissionTypeSellCertainProductType) {
            int count = 0;
            for (const auto& product : productsOnCounter)
                count += product->productType == mission->productType;
            for (const auto& product : productsInPipes)
                count += product->productType == mission->productType;
            // Machines with ids above 50 are left out of the count for one product type, yet they
            // do add to the total for missions that accept any product.
            for (const auto& machine : machines)
                if (machine->machineId <= 50 && machine->record->productType() == mission->productType)
                    count += machine->currentProductAmount();
            for (const auto& board : {missionsBoard, hudMissionsBoard})
                if (board)
                    board->updateProductsInProductionWithType(mission->productType, count);
        } else if (mission->missionType == MissionTypeSellAnyProducts) {
            int count = travelling;
            for (const auto& machine : machines)
                count += machine->currentProductAmount();
            for (const auto& board : {missionsBoard, hudMissionsBoard})
                if (board)
                    board->updateTotalProductCountInProduction(count);
        }
    }
}

// Clears every machine's icon first and then sets those the missions ask for, so a machine whose
// mission has ended loses its icon without the old state being remembered. When two missions
// concern one machine, the later one in the list is applied last.
void KioskScene::updateMachineHelperIcons()
{
    for (const auto& machine : machines)
        machine->updateMachineHelper(MachineHelperNone);
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray()) {
        const bool open = isOpen(*mission);
        const auto machine = machineWithId(mission->machineId);
        switch (mission->missionType) {
        case MissionTypeSellCertainProductType:
            if (open && machine)
                machine->updateMachineHelper(MachineHelperLoad);
            break;
        case MissionTypeSellAnyProducts:
            // This mission is served by whichever machine is loaded, so the icon goes on the whole
            // set instead of on the mission's own machine.
            if (open)
                for (const auto& each : machines)
                    each->updateMachineHelper(MachineHelperLoad);
            break;
        case MissionTypeBuyMachineUpgrade:
        case MissionTypeBuyMachine: {
            const bool upgrade = mission->missionType == MissionTypeBuyMachineUpgrade;
            const auto button = buttonDataWithId(upgrade ? machineUpgradeButtonIdWithMachineId(mission->machineId)
                                                         : machineBuildButtonIdWithMachineId(mission->machineId));
            // The button's pulse is not covered by the reset above. It is stopped here, when the
            // mission that started it is no longer open but still in the list.
            if (open) {
                if (machine)
                    machine->updateMachineHelper(upgrade ? MachineHelperUpgrade : MachineHelperBuild);
                if (button)
                    button->highlightButton();
            } else if (button) {
                button->stopHighlightingButton();
            }
            break;
        }
        default: break;
        }
    }
}

// One icon stands for four mission types, so it stays visible while at least one such mission is
// open and goes once the last is done.
void KioskScene::updateShopButtonHelperIcons()
{
    bool shopMission = false;
    for (const auto& mission : LevelProgressionInfo::sharedInfo()->currentMissionArray()) {
        const MissionType type = mission->missionType;
        shopMission = shopMission || (isOpen(*mission) && (type == MissionTypeBuyItem || type == MissionTypeBuyItemUpgrade
                                                           || type == MissionTypeBuyAccessory || type == MissionTypeHasAccessoryNum));
    }
    if (shopHelperIcon)
        shopHelperIcon->setVisible(shopMission);
}

namespace {

std::shared_ptr<ShopScreen> makeShop(ShopViews view, const std::shared_ptr<TutorialLayer>& layer)
{
    return ShopScreen::createWithShopViewId(view, layer);
}

} // namespace

// The popup grows out of the shop button's place on screen, or out of the world origin when that
// button is absent. The count check also keeps the map's operator from inserting an empty entry.
// The other openers follow the same pattern with another starting view.
void KioskScene::openDroidShop()
{
    if ((shopScreen = makeShop(SHOP_VIEW_DRONES, tutorialLayer)))
        openPopupWithPopupController(shopScreen, uiButtons.count(kShopButton) ? uiButtons[kShopButton]->convertToWorldSpace({}) : engine::Vec2{});
}

void KioskScene::openSqueezerShop()
{
    if ((shopScreen = makeShop(SHOP_VIEW_SQUEEZERS, tutorialLayer))) {
        openPopupWithPopupController(shopScreen, uiButtons.count(kShopButton) ? uiButtons[kShopButton]->convertToWorldSpace({}) : engine::Vec2{});
        // This shop starts on the squeezer view, so the parts indicator is brought in right here;
        // the SQUEEZER_VIEW_CLOSED listener sends it away again.
        if (machinePartsIndicator)
            machinePartsIndicator->tweenToPopupOpenPosition();
    }
}

void KioskScene::openAccessoryShop()
{
    if ((shopScreen = makeShop(SHOP_VIEW_EXTRAS, tutorialLayer)))
        openPopupWithPopupController(shopScreen, uiButtons.count(kShopButton) ? uiButtons[kShopButton]->convertToWorldSpace({}) : engine::Vec2{});
}

void KioskScene::openItemShop()
{
    if ((shopScreen = makeShop(SHOP_VIEW_CONSUMABLES, tutorialLayer)))
        openPopupWithPopupController(shopScreen, uiButtons.count(kShopButton) ? uiButtons[kShopButton]->convertToWorldSpace({}) : engine::Vec2{});
}

void KioskScene::openEquipmentShop()
{
    if ((shopScreen = makeShop(SHOP_VIEW_EQUIPMENT, tutorialLayer)))
        openPopupWithPopupController(shopScreen, uiButtons.count(kShopButton) ? uiButtons[kShopButton]->convertToWorldSpace({}) : engine::Vec2{});
}

// An id without a machine boosts nothing, but the sound still follows after 0.3 seconds.
void KioskScene::machineBoosted(MachineIds id)
{
    for (const auto& machine : machines)
        if (machine->machineId == id)
            machine->enableBoost();
    scheduleOnce([this](float) { playBoostSound(); }, 0.3f, "playBoostSound");
}

// Reschedules itself every half second until tutorial 'l' is completed and no mysterious usage
// tutorial is running, so the scroll does not cut into either of them. After that it handles the
// pending kind once.
void KioskScene::scrollToMysteriousZombieMachine()
{
    const auto data = GameData::sharedData();
    if (!data->isTutorialCompleted('l') || mysteriousUsageTutorial) {
        scheduleOnce([this](float) { scrollToMysteriousZombieMachine(); }, 0.5f, "scrollToMysteriousZombieMachine");
        return;
    }
    const auto& kiosk = data->getKioskInfo();
    if (!kiosk)
        return;
    const int32_t pending = kiosk->pendingMysteriousKind;
    for (const auto& record : data->machineDataArray()) {
        if (record->designValues[8] != pending)
            continue;
        const auto machine = machineWithId(static_cast<MachineIds>(record->machineId));
        // Machines that are absent or already have the zombies they need are passed over; the
        // first one still lacking some is highlighted and scrolled to, and the search ends there.
        if (machine && !machine->hasAllNeededZombies(data->getStoredZombies())) {
            highlightedMachine = machine;
            tweenBgToOffset(rowNumberWithMachineId(machine->machineId), false);
            break;
        }
    }
    // Reset whether or not a machine was found, so the same request does not cause another scroll
    // later.
    kiosk->pendingMysteriousKind = 0;
}

void KioskScene::hideLevelUpGraphics()
{
    if (levelUpButton)
        levelUpButton->setVisible(false);
    if (kioskGraphics)
        kioskGraphics->hideLevelUpGraphics();
}

// A sign that is already visible ends the call early, so callers can ask after each purchase or
// closed popup without the sound playing again. Level 105 is the last that shows it; at 106
// levelUpFollowUp turns on comingSoonLabel instead.
void KioskScene::showLevelUpGraphicsWithSoundEffect(bool sound)
{
    if (GameData::sharedData()->playerLevel() > 105 || !levelUpButton || levelUpButton->isVisible())
        return;
    levelUpButton->setVisible(true);
    if (kioskGraphics)
        kioskGraphics->showLevelUpGraphics();
    if (sound)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("level_up_main.aifc", 1.0f);
}
