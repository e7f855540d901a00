// The world map's tutorials: which case a visit starts, the areas a player has reached, the unlock sequence
// of a newly reached area (scroll there, withdraw the mist, introduce it), what each ended conversation
// leads to, and the arrows that point at drones and buttons.

#include "module/scenes/map/WorldMap.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTween.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/DroidInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/popups/rewards/PopupVideos.h"
#include "module/scenes/map/Droid.h"
#include "module/scenes/map/MapPopups.h"
#include "module/ui/ButtonData.h"

namespace {

// Brings back a single button after hideAllUIElements(), so a tutorial can leave just that one in
// reach. An id without a button, or a button without a container node, is passed over.
void showButton(WorldMap& map, int32_t id)
{
    if (const auto button = map.buttonDataWithId(id); button && button->getContainerNode())
        button->getContainerNode()->setVisible(true);
}

} // namespace

// Picks at most one case, the first whose tutorial is open and whose level range fits, and only
// raises flags for startTutorialCase() and tutorialLayerAnimatedOut() to act on. A level 3 player
// without 'G' gets the map intro even when the second-drone conditions hold too.
void WorldMap::chooseTutorialCase()
{
    const auto data = GameData::sharedData();
    const int32_t level = data->playerLevel();
    if (!data->isTutorialCompleted('G') && level < 4) {
        worldMapIntro = true;
        lastWorldTheme = kNoArea;
        data->resetFirstDroidForWorldMapTutorial();
    } else if (!data->isTutorialCompleted('R') && data->currentDroidCountForDroidType(DroidTypeNormal) == 2 && level < 9) {
        // The condition asks for exactly two normal droids; with a third one this introduction no
        // longer comes up.
        secondDroneIntro = true;
        secondDroneIntroPending = true;
        lastWorldTheme = kNoArea;
    } else if (!data->isTutorialCompleted('P') && level >= 13 && level <= 15 && !data->droidsHaveFoundZombies()) {
        nicoIntro1Pending = true;
    } else if (!data->isTutorialCompleted('Q') && level >= 19 && level <= 20 && !data->droidsHaveFoundZombies()
               && data->currentDroidCountForDroidType(DroidTypeNormal) < DroidInfo::maxDroidCountWithDroidType(DroidTypeNormal)) {
        nicoIntro2Pending = true;
    }
}

// Turns the player's level into the furthest open area and the unlock still to be played. While an
// unlock is pending the area stays one short: at the city's level with 'X' open it is 2, and
// unlockWorld(3) then raises it to 3.
void WorldMap::decideReachableAreas()
{
    const auto data = GameData::sharedData();
    const int32_t level = data->playerLevel();
    // One level past an unlock its tutorial counts as done whether or not it was shown, so the
    // sequence can only run at exactly the unlock level. This has to come before the checks below,
    // which read the same tutorials.
    if (level >= GameData::levelWhenLagoonUnlocks() + 1)
        data->updateTutorialAsCompleted('f');
    if (level >= GameData::levelWhenCityUnlocks() + 1)
        data->updateTutorialAsCompleted('X');
    if (level >= GameData::levelWhenSnowUnlocks() + 1)
        data->updateTutorialAsCompleted('U');
    if (level >= GameData::levelWhenBeachUnlocks() + 1) {
        data->updateTutorialAsCompleted('N');
        data->updateTutorialAsCompleted('O');
    }
    furthestUnlockedArea = 0;
    lastAreaIndex = 1;
    // Tested from the lagoon down to the beach and the first match wins, so one call makes at most
    // one unlock pending.
    if (level >= GameData::levelWhenLagoonUnlocks()) {
        furthestUnlockedArea = data->isTutorialCompleted('f') ? 4 : 3;
        unlockLagoonPending = !data->isTutorialCompleted('f');
        lastAreaIndex = 4;
    } else if (level >= GameData::levelWhenCityUnlocks()) {
        furthestUnlockedArea = data->isTutorialCompleted('X') ? 3 : 2;
        unlockCityPending = !data->isTutorialCompleted('X');
        lastAreaIndex = 4;
    } else if (level >= GameData::levelWhenSnowUnlocks()) {
        furthestUnlockedArea = data->isTutorialCompleted('U') ? 2 : 1;
        unlockSnowPending = !data->isTutorialCompleted('U');
        arrowToSearchingDroidAfterSnow = data->isTutorialCompleted('U') && !data->isTutorialCompleted('W');
        lastAreaIndex = 3;
    } else if (level >= GameData::levelWhenBeachUnlocks()) {
        furthestUnlockedArea = data->isTutorialCompleted('N') ? 1 : 0;
        unlockBeachPending = !data->isTutorialCompleted('N');
        arrowToSearchingDroidAfterBeach = data->isTutorialCompleted('N') && !data->isTutorialCompleted('O');
        lastAreaIndex = 2;
    }
}

// Starts the one thing this visit shows. Every branch that claims the visit returns, so the order
// of the checks is their priority, with the video offer last. chooseTutorialCase() and
// decideReachableAreas() must have set the flags before.
void WorldMap::startTutorialCase()
{
    if (worldMapIntro) {
        AnalyticsHelper::trackTutorialStartEventWithTutorialId(5);
        mapTouchEnabled = false;
        scheduleOnce([this](float) {
            if (tutorialLayer)
                tutorialLayer->showConversationWithId(10, 1);
        }, 0.3f, "show_map_intro_convo");
        hideAllUIElements();
        mapIntroRunning = true;
        return;
    }
    // Slot i stands for area i + 1, so this order must match the theme numbers in unlockWorld():
    // beach 1, snow 2, city 3, lagoon 4.
    const bool pending[4] = {unlockBeachPending, unlockSnowPending, unlockCityPending, unlockLagoonPending};
    for (int32_t i = 0; i < 4; ++i) {
        if (pending[i]) {
            unlockWorld(i + 1);
            return;
        }
    }
    if (arrowToSearchingDroidAfterSnow || arrowToSearchingDroidAfterBeach) {
        showArrowToSearchingDroid();
        return;
    }
    if (nicoIntro1Pending || nicoIntro2Pending) {
        mapTouchEnabled = false;
        const int conversation = nicoIntro1Pending ? 18 : 19;
        scheduleOnce([this, conversation](float) {
            if (tutorialLayer)
                tutorialLayer->showConversationWithId(conversation, 1);
        }, 0.3f, nicoIntro1Pending ? "show_nico_intro_1_convo" : "show_nico_intro_2_convo");
        hideAllUIElements();
        if (tutorialLayer)
            tutorialLayer->showBlackBars(true);
        return;
    }
    if (secondDroneIntro) {
        showSecondDroneIntro();
        return;
    }
    if (TutorialLayer::isCurrentTutorial('q')) {
        hideAllUIElements();
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(96, 1);
        return;
    }
    if (TutorialLayer::isCurrentTutorial('s')) {
        droneTouchEnabled = false;
        hideAllUIElements();
        showButton(*this, ButtonZombieWave);
        if (tutorialLayer)
            tutorialLayer->showUiArrowAtPosition(zombieWaveButtonPosition, static_cast<UIArrowRotationType>(0), 80);
        return;
    }
    // These four show nothing here: the current one is only marked as completed, and the return
    // keeps the video offer out of this visit.
    for (uint8_t tutorial : {'u', 'v', 'w', 'x'}) {
        if (TutorialLayer::isCurrentTutorial(tutorial)) {
            GameData::sharedData()->updateTutorialAsCompleted(tutorial);
            return;
        }
    }
    if (IAPHelper::isShowAd() && PopupCoinsVideo::showCionsAD
        && FyberHelper::sharedHelper()->canPlayAdWithPlacementId(VideoPlacementFreeCoins))
        openPopupWithPopupController(createMapPopup(MapPopupKind::CoinsVideo));
    // Cleared whether or not the popup opened, so one request leads to one attempt. A visit that
    // returned earlier leaves it set.
    PopupCoinsVideo::showCionsAD = false;
}

// Plays the unlock of one area: the map scrolls during seconds 1 to 3, the mist withdraws during
// seconds 2 to 4, then the conversation starts. The pending flag stays set, because
// tutorialLayerAnimatedOut() uses it to tell which introduction has ended.
void WorldMap::unlockWorld(int32_t theme)
{
    mapTouchEnabled = false;
    furthestUnlockedArea = theme;
    const auto data = GameData::sharedData();
    // Recorded before the animation, so the next decideReachableAreas() counts the area as open
    // even if the player leaves halfway.
    switch (theme) {
    case 1: data->updateTutorialAsCompleted('N'); break;
    case 2: data->updateTutorialAsCompleted('U'); break;
    case 3: data->updateTutorialAsCompleted('X'); break;
    case 4: data->updateTutorialAsCompleted('f'); break;
    default: break;
    }
    const int32_t k = theme >= 1 && theme <= 4 ? theme : 0;
    // With an areaWidth of 1000 and theme 2, the mist goes from 2000 to 3000 past mistStartOffset,
    // while the map stops 2000 left of mapStartX.
    mistOffsetX = static_cast<float>(k) * areaWidth + mistStartOffset;
    areasNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::EaseSineInOut::create(engine::MoveTo::create(2, {mapStartX - static_cast<float>(k) * areaWidth, areasNode->getPositionY()})),
        engine::CallFunc::create([this, k] {
            mapTouchEnabled = true;
            currentAreaIndex = k;
        }),
        nullptr));
    const int conversation = theme == 1 ? 13 : theme == 2 ? 14 : theme == 3 ? 15 : 16;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(2),
        engine::EaseSineInOut::create(engine::ActionTween::create(2, "_mistOffsetX", mistOffsetX, static_cast<float>(k + 1) * areaWidth + mistStartOffset)),
        engine::CallFunc::create([this, conversation] {
            if (tutorialLayer)
                tutorialLayer->showConversationWithId(conversation, 1);
        }),
        nullptr));
}

// Picks up after a conversation: hands back touches and buttons and leads on to the next hint. The
// flags are asked before the conversation id, so the id only counts when none of this visit's
// cases is set.
void WorldMap::tutorialLayerAnimatedOut()
{
    const auto data = GameData::sharedData();
    if (unlockSnowPending) {
        mapTouchEnabled = droneTouchEnabled = true;
        showAllUIElements();
        // Set by hand, since decideReachableAreas() ran while 'U' was still open and therefore
        // left it off.
        arrowToSearchingDroidAfterSnow = true;
        showArrowToSearchingDroid();
    } else if (unlockCityPending || unlockLagoonPending) {
        mapTouchEnabled = droneTouchEnabled = true;
        showAllUIElements();
    } else if (unlockBeachPending) {
        // After the beach has been introduced the map returns to area 0. The arrow waits for the
        // end of the scroll, because it is placed once, at the droid's position of that moment.
        areasNode->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f), engine::EaseSineInOut::create(engine::MoveTo::create(2, {mapStartX, areasNode->getPositionY()})),
            engine::CallFunc::create([this] {
                mapTouchEnabled = true;
                currentAreaIndex = 0;
                droneTouchEnabled = true;
                droidTransferTutorialRunning = true;
                arrowToSearchingDroidAfterBeach = true;
                AnalyticsHelper::trackTutorialStartEventWithTutorialId(7);
                showArrowToSearchingDroid();
            }),
            nullptr));
    } else if (nicoIntro1Pending || nicoIntro2Pending) {
        mapTouchEnabled = droneTouchEnabled = true;
        showAllUIElements();
        showArrowToDroidShop();
        if (tutorialLayer)
            tutorialLayer->hideBlackBars();
        // Recorded only now, so a visit broken off during the conversation can choose the same
        // case again while its conditions hold.
        data->updateTutorialAsCompleted(nicoIntro1Pending ? 'P' : 'Q');
    } else if (worldMapIntro) {
        mapTouchEnabled = droneTouchEnabled = true;
        if (data->droidsHaveFoundZombies())
            showArrowToDroid();
    } else if (secondDroneIntro) {
        mapTouchEnabled = droneTouchEnabled = true;
        showAllUIElements();
        if (tutorialLayer)
            tutorialLayer->hideBlackBars();
        data->updateTutorialAsCompleted('R');
        secondDroneIntro = false;
    } else {
        // Without a layer the id is 0 and lands in the default case, so the cases below can use
        // tutorialLayer without a check.
        const int conversation = tutorialLayer ? tutorialLayer->conversationId : 0;
        switch (conversation) {
        case 24: case 25: case 26: case 27: case 116: case 117: break;
        case 86:
            // One button is left to press: everything is hidden first, then the home button is
            // shown again with an arrow on it. Conversation 124 does the same with the kiosk
            // button.
            droneTouchEnabled = false;
            hideAllUIElements();
            popUpScreenClosed();
            showButton(*this, ButtonHome);
            tutorialLayer->showUiArrowAtPosition(homeButtonPosition, static_cast<UIArrowRotationType>(0), 80);
            break;
        case 96:
            showAllUIElements();
            showArrowToDroidShop();
            break;
        case 99:
            droneTouchEnabled = true;
            showAllUIElements();
            break;
        case 112: case 113: case 114:
            tutorialLayer->removegiftBagAction();
            mapTouchEnabled = false;
            break;
        case 124:
            droneTouchEnabled = false;
            hideAllUIElements();
            popUpScreenClosed();
            showButton(*this, ButtonKiosk);
            tutorialLayer->showUiArrowAtPosition(kioskButtonPosition, static_cast<UIArrowRotationType>(6), 80);
            break;
        default: mapTouchEnabled = droneTouchEnabled = true; break;
        }
    }
}

void WorldMap::showSecondDroneIntro()
{
    secondDroneIntro = true;
    secondDroneIntroPending = true;
    mapTouchEnabled = false;
    scheduleOnce([this](float) { showSecondDroneIntroConversation(); }, 0.3f, "show_second_drone_intro");
    hideAllUIElements();
    if (tutorialLayer)
        tutorialLayer->showBlackBars(true);
}

void WorldMap::showSecondDroneIntroConversation()
{
    secondDroneIntroPending = false;
    // chooseTutorialCase() counted two owned droids, but the map's own list can be shorter; then
    // droidBought() runs before the conversation starts.
    if (droids.size() < 2)
        droidBought();
    if (tutorialLayer)
        tutorialLayer->showConversationWithId(22, 1);
}

void WorldMap::showArrowToDroid()
{
    if (droids.empty() || !tutorialLayer)
        return;
    tutorialLayer->showUiArrowAtPosition(droids.front()->pointerPosition(), static_cast<UIArrowRotationType>(5), 40);
}

namespace {

// Takes the first droid in list order that has data and has not found zombies yet. Null means
// there is none, and the callers then leave the arrow as it is.
std::shared_ptr<Droid> searchingDroid(const std::vector<std::shared_ptr<Droid>>& droids)
{
    for (const auto& droid : droids)
        if (droid->getDroidData() && !droid->getDroidData()->hasFoundZombies)
            return droid;
    return nullptr;
}

} // namespace

void WorldMap::showArrowToSearchingDroid()
{
    if (const auto droid = searchingDroid(droids); droid && tutorialLayer)
        tutorialLayer->showUiArrowAtPosition(droid->pointerPosition(), static_cast<UIArrowRotationType>(5), 40);
}

void WorldMap::moveArrowToSearchingDroidLocation()
{
    if (const auto droid = searchingDroid(droids); droid && tutorialLayer)
        tutorialLayer->moveUiArrowToPosition(droid->pointerPosition());
}

void WorldMap::showArrowToBoosDroid()
{
    if (droids.empty() || !tutorialLayer)
        return;
    tutorialLayer->showUiArrowAtPosition(droids.back()->pointerPosition(), static_cast<UIArrowRotationType>(5), 40);
}

// Does nothing unless button, container node and layer are all there, so the button is not
// highlighted without its arrow.
void WorldMap::showArrowToDroidShop()
{
    const auto button = buttonDataWithId(ButtonDroidShop);
    if (!button || !button->getContainerNode() || !tutorialLayer)
        return;
    button->highlightButton();
    tutorialLayer->showUiArrowAtPosition(button->getContainerNode()->convertToWorldSpace({0, 0}), static_cast<UIArrowRotationType>(4), 60);
}
