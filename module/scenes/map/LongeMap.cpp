/*
 * Runs the long-range map scene: nine stops on a picture, two buttons, a money and battery
 * display, and the popups through which a hunt begins. init builds the layers and places the stops
 * according to the saved level and stage. A touch is matched with a button or with the current
 * stop both when it begins and when it ends, and acts if the two agree. Tapping a stop opens a
 * popup, and that popup's event leads to playerWentToDroidLevel, which fills the shared GameState
 * before the hunt scene is requested. While a popup is open, isUITouchEnabled is false and the
 * buttons are slid aside; popupAnimatedOut undoes both.
 */
#include "module/scenes/map/LongeMap.h"
#include "module/scenes/map/MapNodes.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionComposition.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/data/GameConfig.h"
#include "module/data/GameData.h"
#include "module/data/GameDataLonge.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/PopupController.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/map/LongeMapPopups.h"
#include "module/scenes/map/LongeMapStops.h"
#include "module/scenes/map/WorldMap.h"
#include "module/scenes/map/WorldMapRules.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/SceneInput.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>

namespace {

// Serves both as the theme and as the level kind in GameState, and it selects the level and the
// random zombies of a hunt started here.
constexpr int32_t kLongeTheme = 6;
// Marks the slide actions of the two buttons, so that a new slide can find and replace a running
// one.
constexpr int kSlideTag = 502;

// Asks for the long-range data to be loaded before handing it out. The callers here allow for a
// null result.
std::shared_ptr<GameDataLonge> record()
{
    const auto data = GameData::sharedData();
    data->loadLongData();
    return data->longData();
}

} // namespace

// Offsets from the window's centre, because stopsLayer sits there: in a 1024 x 768 window (428,
// 29) lands at (940, 413). The array index is also the stop number, 0 to 4, so reordering the
// points would move the states to other places.
const std::array<engine::Vec2, 5> LongeMap::GeneralPoint{{{428, 29}, {-242, 20}, {-462, -148}, {-150, -210}, {323, -231}}};
// Stops 5 to 7, in the same centre-based coordinates; entry i takes its state from slot 5 + i.
const std::array<engine::Vec2, 3> LongeMap::Smallpoint{{{70, 70}, {-65, -65}, {48, -277}}};

LongeMap* LongeMap::create()
{
    auto* map = new LongeMap();
    return engine::autoreleaseIfInitialized(map, map->init());
}

LongeMap::~LongeMap() = default;

// Builds the scene from back to front and returns false if the base scene or one of the three map
// layers fails. The order matters: the battery display is placed from the back button's position,
// and the tutorial at the end slides buttons and indicators that must exist by then.
bool LongeMap::init()
{
    if (!Scene::init())
        return false;
    setName("LongeMap");
    FyberHelper::sharedHelper()->cacheAdForPlacementId(VideoPlacementFindNow);
    eventListeners.push_back(scene_input::listenForTouches(this, &LongeMap::touchBegan, &LongeMap::touchMoved,
                                                           &LongeMap::touchEnded, &LongeMap::touchCancelled));
    DebugVariables::sharedVariables()->startRecording();
    setContentSize({1, 1});
    // Both callbacks capture the map as a bare pointer, so their handles are kept in the map's own
    // eventListeners, beside the touch listener.
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("DID_ENTER_BACKGROUND", [this] { enteredBackground(); }));
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("DID_ENTER_FOREGROUND", [this] { enteredForeground(); }));

    const engine::Size win = HardwareDetection::realWinSize();
    mapRoot = qv_adopt(engine::Node::create());
    mapContent = qv_adopt(engine::Node::create());
    stopsLayer = qv_adopt(engine::Node::create());
    if (!mapRoot || !mapContent || !stopsLayer)
        return false;
    addChild(mapRoot.get());
    mapRoot->addChild(mapContent.get());
    // The factor moves half as fast as the window height: 768 gives 1, 1536 gives (2 + 1) x 0.5 =
    // 1.5. It applies to the picture's node; stopsLayer is a sibling, so the stops do not inherit
    // it.
    mapContent->setScale(HardwareDetection::contentScale() * ((win.height / 768.0f + 1) * 0.5f));
    mapContent->setPosition(win.width / 2, win.height / 2);
    mapRoot->addChild(stopsLayer.get());
    stopsLayer->setPosition(win.width / 2, win.height / 2);
    screenMargin = HardwareDetection::platformType() == 2 ? 4.0f : 10.0f;
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("longe_map.jpg")) {
        picture->setAnchorPoint({0.5f, 0.5f});
        mapContent->addChild(picture);
    }
    uiButtonsLayer = qv_adopt(engine::Node::create());
    addChild(uiButtonsLayer.get());
    createUIButtonWithId(ButtonBack, 73);
    createUIButtonWithId(ButtonUpgrade, 224);
    // Added with order 2000, so the indicators draw above the map and the button layer.
    hudLayer = qv_adopt(engine::Node::create());
    addChild(hudLayer.get(), 2000);
    hudLayer->setAnchorPoint({0, 0});

    const float W = win.width;
    const float H = win.height;
    const float n = HardwareDetection::ipXmatching();
    const float m = screenMargin;
    const engine::Rect box = ButtonGraphics::smallButtonSize();
    const float w = box.size.width;
    const float h = box.size.height;
    currencyIndicator = CurrencyIndicator::createWithCashPosition({W - n - m - w - 6, H - m - 23}, {W - n - m - w - 6, H - m - h + 23}, {0, 0},
                                                                  {W - 2 * m, H - m - 23}, 2 * m, false);
    if (currencyIndicator)
        hudLayer->addChild(currencyIndicator.get());
    // Without a back button the battery is placed from the bare margin instead. With w = 80 and
    // the button at x = 50 it goes to x = 160 + 50 + 6 = 216.
    const float backX = backButtonGraphics ? backButtonGraphics->getPositionX() : m + n;
    batteryIndicator = BatteryIndicator::createWithPosition({2 * w + backX + 6, H - m - 23});
    if (batteryIndicator)
        hudLayer->addChild(batteryIndicator.get());

    SoundPlayer::sharedPlayer()->updateBackgroundMusicVolume(1);
    scheduleUpdate();
    createGeneralZombiesOnMap();
    isUITouchEnabled = true;

    // The callback slides the buttons and indicators back in, the counterpart of the popUpOpened
    // calls below.
    tutorialLayer = mapnodes::addTutorialLayer(*this, eventListeners, [this] { allPopupsClosed(); });
    if (tutorialLayer) {
        const auto data = GameData::sharedData();
        const auto longe = record();
        // At most one conversation starts per visit. The first visit takes '3' even if the stage
        // is already above 1; '7' then waits for a later visit.
        if (!data->isTutorialCompleted('3')) {
            data->updateTutorialAsCompleted('3');
            popUpOpened();
            tutorialLayer->showConversationWithId(127, 1);
        } else if (!data->isTutorialCompleted('7') && longe && longe->stage > 1) {
            data->updateTutorialAsCompleted('7');
            popUpOpened();
            tutorialLayer->showConversationWithId(131, 1);
        }
    }
    return true;
}

// Creates the picture, registers its touch data and places it on the left edge: the upgrade button
// at the bottom, any other id at the top. The computed spot is stored as the button's home, which
// the popup slides use as their reference.
void LongeMap::createUIButtonWithId(int32_t buttonId, int32_t look)
{
    auto graphics = ButtonGraphics::create(look);
    if (!graphics)
        return;
    uiButtonsLayer->addChild(graphics.get());
    if (DebugVariables::sharedVariables()->hideUserInterface)
        graphics->hideButtonGraphics();
    auto data = ButtonData::create();
    if (!data)
        return;
    // The button is tied to its icon node if it has one, otherwise to the whole picture.
    data->updateButtonWithSize(graphics->lookRect, graphics, graphics->iconNode ? graphics->iconNode : graphics, buttonId);
    buttons.push_back(data);
    const engine::Size win = HardwareDetection::realWinSize();
    const float w = graphics->lookRect.size.width;
    const float h = graphics->lookRect.size.height;
    // Positions refer to the button's centre, hence the half width: margin 10, no extra inset and
    // w = 80 give x = 50.
    const float x = screenMargin + HardwareDetection::ipXmatching() + w / 2;
    if (buttonId == ButtonUpgrade) {
        // The host's scripted runs press it by this name.
        graphics->setName("control:longe-upgrade");
        upgradeButtonHome = {x, screenMargin + h / 2};
        graphics->setPosition(upgradeButtonHome);
        upgradeButtonGraphics = graphics;
    } else {
        backButtonHome = {x, win.height - screenMargin - h / 2};
        graphics->setPosition(backButtonHome);
        backButtonGraphics = graphics;
    }
}

std::shared_ptr<ButtonData> LongeMap::buttonDataWithId(int32_t buttonId) const { return findButtonWithId(buttons, buttonId); }

// Turns the saved level and stage into nine stop states and creates a node for each: slots 0 to 4
// are zombie groups, 5 to 7 small droids, 8 the long-range droid. Without a record it falls back
// to level 0, stage 1.
void LongeMap::createGeneralZombiesOnMap()
{
    const auto longe = record();
    const LongeStops stops = longeStopsFor(longe ? longe->level : 0, longe ? longe->stage : 1);
    // Stop 8 is the boss. A negative current stop leaves the flag as it was;
    // playerWentToDroidLevel later reads it to choose between the boss fight and an ordinary hunt.
    if (stops.current == 8)
        bossStopIsCurrent = 1;
    else if (stops.current >= 0)
        bossStopIsCurrent = 0;
    for (std::size_t i = 0; i < GeneralPoint.size(); ++i) {
        if (auto group = GeneralZombiesOnMap::createWithPosition(GeneralPoint[i], stops.states[i], stops.total, stops.remaining)) {
            stopsLayer->addChild(group.get());
            zombieGroups.push_back(group);
        }
    }
    for (std::size_t i = 0; i < Smallpoint.size(); ++i) {
        if (auto droid = SmallDroid::createWithState(stops.states[5 + i], stops.total, stops.remaining)) {
            stopsLayer->addChild(droid.get());
            droid->setPosition(Smallpoint[i]);
            smallDroids.push_back(droid);
        }
    }
    longeDroid = LongeDroid::createWithPosition({kLongeDroidX, kLongeDroidY}, stops.states[8], 0);
    if (longeDroid)
        stopsLayer->addChild(longeDroid.get());
}

// Returns the first match in creation order, or null. Disabled and hidden buttons are passed over.
std::shared_ptr<ButtonData> LongeMap::buttonAtTouchPosition(const engine::Vec2& point) const
{
    for (const auto& button : buttons) {
        const auto& look = button->getContainerNode();
        if (!look || button->isDisabled() || !look->isVisible())
            continue;
        // The touch is converted into the button's own space, so the test stays right while the
        // button is sliding.
        if (button->touchRect.containsPoint(look->convertToNodeSpace(point)))
            return button;
    }
    return nullptr;
}

// Considers the small droids whose stop is current; finished or locked ones do not react.
// candidates and spots are filled in step, so the index found in one is valid in the other, and a
// negative index means no hit.
std::shared_ptr<SmallDroid> LongeMap::droidAtTouchPosition(const engine::Vec2& point) const
{
    const engine::Vec2 local = stopsLayer->convertToNodeSpace(point);
    std::vector<engine::Vec2> spots;
    std::vector<std::shared_ptr<SmallDroid>> candidates;
    for (const auto& droid : smallDroids) {
        if (droid->state != LongeStopCurrent)
            continue;
        candidates.push_back(droid);
        // Aims 35 above the node's origin: a droid at (70, 70) is tested at (70, 105).
        // controlWorldPosition uses the same offset, so change both together.
        spots.emplace_back(droid->getPositionX(), droid->getPositionY() + 35);
    }
    const int32_t hit = worldmap::nearestWithin(local, spots, 90);
    return hit < 0 ? nullptr : candidates[static_cast<std::size_t>(hit)];
}

std::shared_ptr<LongeDroid> LongeMap::zombieAtTouchPosition(const engine::Vec2& point) const
{
    if (!longeDroid || longeDroid->state != LongeStopCurrent)
        return nullptr;
    const engine::Vec2 local = stopsLayer->convertToNodeSpace(point);
    // The list holds a single spot, so 0 is the index that means a hit.
    return worldmap::nearestWithin(local, {{longeDroid->getPositionX(), longeDroid->getPositionY() + 30}}, 90) == 0 ? longeDroid : nullptr;
}

// Same search as for the small droids, over the zombie groups and with an offset of 30.
std::shared_ptr<GeneralZombiesOnMap> LongeMap::MysteriousZombieAtTouchPosition(const engine::Vec2& point) const
{
    const engine::Vec2 local = stopsLayer->convertToNodeSpace(point);
    std::vector<engine::Vec2> spots;
    std::vector<std::shared_ptr<GeneralZombiesOnMap>> candidates;
    for (const auto& group : zombieGroups) {
        if (group->state != LongeStopCurrent)
            continue;
        candidates.push_back(group);
        spots.emplace_back(group->getPositionX(), group->getPositionY() + 30);
    }
    const int32_t hit = worldmap::nearestWithin(local, spots, 90);
    return hit < 0 ? nullptr : candidates[static_cast<std::size_t>(hit)];
}

// Resolves a point to a button or a stop number. Buttons come first, so one lying over a stop
// takes the touch. A point that hits nothing leaves the target at its defaults.
LongeMap::Target LongeMap::targetAt(const engine::Vec2& point) const
{
    Target target;
    if ((target.button = buttonAtTouchPosition(point)))
        return target;
    if (const auto droid = droidAtTouchPosition(point)) {
        // Groups fill 0 to 4, so the second small droid, at index 1, becomes stop 6.
        target.stop = 5 + static_cast<int32_t>(std::find(smallDroids.begin(), smallDroids.end(), droid) - smallDroids.begin());
    } else if (zombieAtTouchPosition(point)) {
        target.stop = 8;
    } else if (const auto group = MysteriousZombieAtTouchPosition(point)) {
        target.stop = static_cast<int32_t>(std::find(zombieGroups.begin(), zombieGroups.end(), group) - zombieGroups.begin());
    }
    return target;
}

// Remembers what lay under the finger at the start, for comparison in touchEnded. While a popup
// has input switched off the touch is refused and nothing is stored.
bool LongeMap::touchBegan(engine::Touch* touch, engine::Event*)
{
    if (!isUITouchEnabled)
        return false;
    auto point = TouchPointInfo::create(touch->getLocation());
    if (!point)
        return false;
    point->touch = touch;
    touchPoints.push_back(point);
    // The key is a bare pointer to an object owned by touchPoints, so an entry must leave both
    // lists together; removeTouchPoint does this.
    targets.emplace_back(point.get(), targetAt(touch->getLocation()));
    return true;
}

// Acts when the touch ends on the button or stop where it began, so sliding off cancels the press.
// The bookkeeping at the end runs in every case, even when input was switched off in the meantime.
void LongeMap::touchEnded(engine::Touch* touch, engine::Event*)
{
    auto it = std::find_if(touchPoints.begin(), touchPoints.end(), [touch](const auto& point) { return point->touch == touch; });
    if (it != touchPoints.end() && isUITouchEnabled) {
        const TouchPointInfo* point = it->get();
        auto entry = std::find_if(targets.begin(), targets.end(), [point](const auto& held) { return held.first == point; });
        if (entry != targets.end()) {
            const Target began = entry->second;
            const Target ended = targetAt(touch->getLocation());
            // Taken before any popup opens, because opening one slides this button off its place.
            // Stop popups grow from the same point.
            const engine::Vec2 from = upgradeButtonGraphics ? upgradeButtonGraphics->convertToWorldSpace({0, 0}) : engine::Vec2();
            if (began.button && began.button == ended.button) {
                if (began.button->buttonId == ButtonUpgrade) {
                    if (auto popup = PopupLongeUp::create()) {
                        popup->createSubViewWithType(0);
                        openPopupWithPopupController(popup, from);
                    }
                } else if (began.button->buttonId == ButtonBack) {
                    SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
                    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
                }
            } else if (!began.button && began.stop >= 0 && began.stop == ended.stop) {
                // Any current stop opens this same popup. The hunt itself starts later, when the
                // popup sends PLAYER_WENT_TO_DROID_LEVEL.
                if (auto popup = UnlockLonge::create(nullptr))
                    openPopupWithPopupController(popup, from);
            }
        }
    }
    removeTouchPoint(touch);
}

void LongeMap::touchCancelled(engine::Touch* touch, engine::Event*) { removeTouchPoint(touch); }

// Does nothing for a touch that was not recorded.
void LongeMap::removeTouchPoint(engine::Touch* touch)
{
    auto it = std::find_if(touchPoints.begin(), touchPoints.end(), [touch](const auto& point) { return point->touch == touch; });
    if (it == touchPoints.end())
        return;
    // The pointer is read and its target entries erased before the touch point goes, since erasing
    // that first could free the object the key refers to.
    const TouchPointInfo* point = it->get();
    targets.erase(std::remove_if(targets.begin(), targets.end(), [point](const auto& held) { return held.first == point; }), targets.end());
    touchPoints.erase(it);
}

void LongeMap::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup)
{
    openPopupWithPopupController(popup, {0, 0}, true);
}

void LongeMap::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& origin)
{
    openPopupWithPopupController(popup, origin, false);
}

// Common path of both shorter overloads: input is switched off, the buttons slide away, the popup
// is attached and its events are wired before its opening animation starts. A null popup changes
// nothing, so the map cannot be left with input off.
void LongeMap::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup, const engine::Vec2& origin, bool centred)
{
    if (!popup)
        return;
    isPopupOpen = true;
    popUpOpened();
    isUITouchEnabled = false;
    openPopup = popup;
    addChild(popup.get(), kPopupZOrder);
    popup->setPosition(centred ? engine::Vec2(0, 0) : origin);
    popup->linkCurrencyIndicator(currencyIndicator);
    // The handlers are stored in the popup itself, so capturing the shared pointer would make the
    // popup keep itself alive. The bare pointer avoids that cycle.
    PopupController* raw = popup.get();
    const auto listen = [&popup](const std::string& word, std::function<void(engine::EventCustom*)> handler) {
        popup->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(popup->eventName(word), std::move(handler)));
    };
    listen("ANIMATED_OUT", [this, raw](engine::EventCustom* event) {
        // Compares the sender carried in the event, so the same word from another popup does not
        // close this one.
        if (event->getUserData() == raw)
            popupAnimatedOut(raw);
    });
    listen("CASH_AMOUNT_UPDATED", [this](engine::EventCustom*) { cashAmountUpdated(); });
    listen("ANIMATED_OUT_and_go_world", [](engine::EventCustom*) { SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP); });
    listen("PLAYER_WENT_TO_DROID_LEVEL", [this](engine::EventCustom*) { playerWentToDroidLevel(0); });
    if (centred)
        popup->animateIn();
    else
        popup->animateInFromPosition(origin, {0, 0});
}

// Slides a node to an absolute position in 0.2 s. The previous slide is stopped first; otherwise
// two moves would pull at the node when a popup closes soon after opening.
void LongeMap::tweenCurrencyElement(engine::Node* node, const engine::Vec2& target)
{
    if (!node)
        return;
    node->stopActionByTag(kSlideTag);
    engine::Action* move = engine::EaseSineOut::create(engine::MoveTo::create(0.2f, target));
    move->setTag(kSlideTag);
    node->runAction(move);
}

// Targets are worked out from the stored homes, not from current positions, so repeated calls do
// not add up: a home x of 50 gives -200 each time.
void LongeMap::popUpOpened()
{
    tweenCurrencyElement(backButtonGraphics.get(), backButtonHome - engine::Vec2(250, 0));
    tweenCurrencyElement(upgradeButtonGraphics.get(), upgradeButtonHome - engine::Vec2(250, 0));
    if (currencyIndicator)
        currencyIndicator->tweenToPopupOpenPosition();
}

void LongeMap::allPopupsClosed()
{
    tweenCurrencyElement(backButtonGraphics.get(), backButtonHome);
    tweenCurrencyElement(upgradeButtonGraphics.get(), upgradeButtonHome);
    if (currencyIndicator)
        currencyIndicator->tweenToDefaultPosition();
}

// Gives control back to the map after a popup's closing animation: releases it, restores input and
// slides the buttons home.
void LongeMap::popupAnimatedOut(PopupController* popup)
{
    if (!popup)
        return;
    std::vector<CustomListenerHandle> dropped;
    // Moved into a local list, so the handles last until this function returns. The call comes
    // from one of these very listeners, and the popup that held them may be destroyed by the reset
    // below.
    dropped.swap(popup->ownerListeners);
    if (openPopup.get() == popup)
        openPopup.reset();
    isUITouchEnabled = true;
    allPopupsClosed();
    isPopupOpen = false;
}

void LongeMap::cashAmountUpdated()
{
    if (batteryIndicator)
        batteryIndicator->updateCurrencyLabels();
    if (currencyIndicator)
        currencyIndicator->updateCurrencyLabels();
}

// Prepares GameState for the hunt and then starts it; the argument is ignored. The boss stop gets
// a single fixed zombie, while other stops get a cleared state, the bonuses of the long-range
// properties and a random set of zombies.
void LongeMap::playerWentToDroidLevel(int32_t)
{
    const auto state = GameState::sharedState();
    if (bossStopIsCurrent == 1) {
        state->bossHunt = true;
        // A world-map hunt may have run since the stage's earlier hunts: the boss fight is long-range all the same.
        state->levelKind = kLongeTheme;
        const auto boss = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(117));
        state->zombiesToSpawn.clear();
        if (boss)
            state->zombiesToSpawn.push_back(boss);
        // If the template yields no zombie, the spawn list stays empty and the level is looked up
        // with ZombieIdNone.
        const ZombieIds kind = boss ? boss->zombieId : ZombieIdNone;
        state->zombiesToCatch = 1;
        playerWentStraitToLevelNumber(LevelInfo::levelNumberForBossBattle(kind, static_cast<WorldThemes>(kLongeTheme)));
        return;
    }
    // Has to precede the assignments below, which would otherwise be wiped. The boss branch
    // returns before reaching it.
    state->clearData();
    state->levelTheme = kLongeTheme;
    state->levelKind = kLongeTheme;
    const auto config = GameConfig::sharedData();
    const auto prop = [&config](LongePropType kind) { return config->longePropValues(kind); };
    // Values up to 0.001 count as not owned. The small and large blood-suck properties stack: with
    // both, heal rises by 1 + 2 = 3, and chances of 0.05 and 0.1 add 0.15.
    if (const float value = prop(LongePropBloodSuckSmall); value > 0.001f) {
        state->bloodSuckHeal += 1;
        state->bloodSuckChance += value;
    }
    if (const float value = prop(LongePropBloodSuckLarge); value > 0.001f) {
        state->bloodSuckHeal += 2;
        state->bloodSuckChance += value;
    }
    if (const float value = prop(LongePropChristmasWeakening); value > 0.001f)
        state->christmasWeakening = value;
    if (prop(LongePropDamageCap) > 0.001f)
        state->damageCap = true;
    if (const float value = prop(LongePropStunReduction); value > 0.001f)
        state->stunReduction = value;
    if (prop(LongePropDropCoins) > 0.001f)
        state->zombiesDropCoins = true;
    if (prop(LongePropDropItems) > 0.001f)
        state->zombiesDropItems = true;
    const LevelNumbers level = LevelInfo::levelNumberForTheme(static_cast<WorldThemes>(kLongeTheme));
    const auto info = LevelInfo::levelInfoForLevelNumber(level);
    const auto data = GameData::sharedData();
    // Missing level info gives bounds of 0 and 0. The result is used twice, as the number to catch
    // and as the number requested for spawning, so the two stay in agreement.
    const int32_t count = worldmap::levelZombieCount(info ? info->minZombieCount : 0, info ? info->maxZombieCount : 0,
                                                     data->statIncreaseZombieCount(), data->playerLevel());
    state->zombiesToCatch = count;
    state->zombiesToSpawn = data->arrayOfRandomZombiesWithThemeAndCount(static_cast<WorldThemes>(kLongeTheme), count, false, true);
    playerWentStraitToLevelNumber(level);
}

// Zooms the whole scene to 1.35 while moving it to the origin, both over 0.35 s. The level number
// is stored before the hunt scene is requested, and the recording begun in init is stopped.
void LongeMap::playerWentStraitToLevelNumber(int32_t levelNumber)
{
    runAction(engine::Spawn::create(engine::EaseSineIn::create(engine::MoveTo::create(0.35f, {0, 0})),
                                    engine::EaseSineIn::create(engine::ScaleTo::create(0.35f, 1.35f)), nullptr));
    GameState::sharedState()->updateLevelNumberWithNumber(levelNumber);
    DebugVariables::sharedVariables()->stopRecording();
    SceneChanger::sharedChanger()->changeScene(SCENE_HUNT);
}

// Gives a scripted run the point to press for the current stop, with the same offsets as the touch
// tests. It returns false and leaves world untouched for another name, another running scene,
// switched-off input, a scene transition or when no stop is current.
bool LongeMap::controlWorldPosition(const std::string& name, engine::Vec2& world)
{
    auto* map = dynamic_cast<LongeMap*>(engine::Director::instance().getRunningScene());
    if (!map || name != "longe-stop" || !map->isUITouchEnabled || engine::Director::instance().isInTransition())
        return false;
    for (const auto& group : map->zombieGroups)
        if (group->state == LongeStopCurrent) {
            world = map->stopsLayer->convertToWorldSpace(group->getPosition() + engine::Vec2(0, 30));
            return true;
        }
    for (const auto& droid : map->smallDroids)
        if (droid->state == LongeStopCurrent) {
            world = map->stopsLayer->convertToWorldSpace(droid->getPosition() + engine::Vec2(0, 35));
            return true;
        }
    if (map->longeDroid && map->longeDroid->state == LongeStopCurrent) {
        world = map->stopsLayer->convertToWorldSpace(map->longeDroid->getPosition() + engine::Vec2(0, 30));
        return true;
    }
    return false;
}
