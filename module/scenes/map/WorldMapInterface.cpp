// The world map's fixed interface: its buttons, the drone shop element, the available-zombie row, the search
// bars, the boss-challenge button with the challenge bar, the counters, hiding and showing them as a group,
// and the small helpers the set-up uses.

#include "module/scenes/map/WorldMap.h"
#include "module/scenes/map/MapNodes.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionTween.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/map/MapPopups.h"
#include "module/scenes/map/WorldMapMarkers.h"
#include "module/scenes/map/WorldMapSearchProgress.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace {

using mapnodes::sprite;

// Builds the controls that stay in place while the strip moves, and slides, hides and refreshes
// them together. A tappable control is a graphics node paired with a ButtonData in buttons, found
// later by id through buttonDataWithId, so a builder that reads another button's place or size has
// to run after it. Resting positions are kept in fields: popUpOpened slides controls away relative
// to them and popUpScreenClosed brings them back. hideAllUIElements and showAllUIElements switch
// visibility instead. With the debug switch read here several builders make nothing, which is why
// later code checks its nodes for null.
bool hideUserInterface() { return DebugVariables::sharedVariables()->hideUserInterface; }

engine::Action* wobble()
{
    // RotateTo turns to absolute angles, so the swing stays between -6 and 6 degrees however often
    // it repeats. One full swing lasts 1.2 seconds.
    return engine::RepeatForever::create(engine::Sequence::create(engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, -6)),
                                                                  engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, 6)),
                                                                  nullptr));
}

// Accepts null, so callers can pass controls that were not built in this visit.
void showNode(const std::shared_ptr<engine::Node>& node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void slideTo(const std::shared_ptr<engine::Node>& node, const engine::Vec2& target, int tag, bool easeOut)
{
    if (!node)
        return;
    // Ends a slide still running under the same tag; two moves at once would pull the node to
    // different targets. A control therefore needs the same tag for its way out and its way back.
    node->stopActionByTag(tag);
    // MoveTo aims at an absolute point, so a slide that starts halfway through an interrupted one
    // still ends exactly on the target.
    engine::ActionInterval* move = engine::MoveTo::create(0.2f, target);
    // The casts give both branches one common type, which the conditional operator needs.
    engine::Action* eased = easeOut ? static_cast<engine::Action*>(engine::EaseSineOut::create(move))
                                    : static_cast<engine::Action*>(engine::EaseSineIn::create(move));
    eased->setTag(tag);
    node->runAction(eased);
}

} // namespace

// Makes the graphics, registers the touch data under the id, then places the button by its id.
// Needs uiNode, and for the home button the shop button must have been placed before.
void WorldMap::createUIButtonWithId(int32_t buttonId, int32_t look)
{
    auto graphics = ButtonGraphics::create(look);
    if (!graphics)
        return;
    uiNode->addChild(graphics.get());
    // Only the graphics are hidden: the touch data and the stored position are still made, so code
    // that looks the button up keeps working.
    if (hideUserInterface())
        graphics->hideButtonGraphics();
    auto data = ButtonData::create();
    if (!data)
        return;
    // A look without an inner node passes the whole graphics in its place.
    data->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode ? graphics->innerNode : graphics, buttonId,
                               look == 35 ? 1 : 0);
    buttons.push_back(data);
    graphics->setScale(1);
    const engine::Size win = HardwareDetection::realWinSize();
    const float W = win.width;
    const float H = win.height;
    // The side inset enters the horizontal positions only; top and bottom use the margin alone.
    const float X = HardwareDetection::ipXmatching();
    const float m = uiMargin;
    const float bw = graphics->lookRect.size.width;
    const float bh = graphics->lookRect.size.height;
    switch (buttonId) {
    case ButtonKiosk:
        // Positions are button centres, hence the half sizes. With W 1024, X 0, margin 10 and a
        // button of 100 by 100 the centre is (964, 60).
        kioskButtonPosition = {W - X - m - bw / 2, m + bh / 2};
        graphics->setPosition(kioskButtonPosition);
        kioskButton = graphics;
        zombieCountBackground = sprite("zombie_list_zombie_count_bg.png");
        if (zombieCountBackground) {
            zombieCountBackground->setPosition(-56, 56);
            // The count badge hangs on the icon when the look has one, so it follows whatever the
            // icon does.
            engine::Node* icon = graphics->iconNode ? graphics->iconNode.get() : graphics.get();
            icon->addChild(zombieCountBackground.get());
            zombieCountLabel = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", ""));
            if (zombieCountLabel) {
                const engine::Size size = zombieCountBackground->getContentSize();
                zombieCountLabel->setPosition(size.width / 2, size.height / 2);
                zombieCountLabel->setScale(0.5f);
                // An anchor slightly below the middle lifts the text a little within its plate.
                zombieCountLabel->setAnchorPoint({0.5f, 0.4f});
                zombieCountBackground->addChild(zombieCountLabel.get());
            }
        }
        // Has to follow the making of the badge and its label: it fills in the text, which starts
        // empty, and hides the badge when the count is zero.
        updateTotalZombiesCount();
        break;
    case ButtonLucky:
        luckyButtonPosition = {W - X - m - bw / 2, H - m - bh / 2};
        graphics->setPosition(luckyButtonPosition);
        luckyButton = graphics;
        break;
    case ButtonShop:
        shopButtonPosition = {m + X + bw / 2, m + bh / 2};
        graphics->setPosition(shopButtonPosition);
        shopButton = graphics;
        break;
    case ButtonActivity:
        activityButtonPosition = {m + X + bw / 2, H - m - bh / 2};
        graphics->setPosition(activityButtonPosition);
        activityButton = graphics;
        break;
    case ButtonZombieWave:
        // One place to the left of the factory button. With W 1024, X 0, margin 10 and width 100
        // the centre is 1024 - 20 - 150 = 854, which leaves a gap of 10 to a factory button of the
        // same width at 964.
        zombieWaveButtonPosition = {W - X - 2 * m - 1.5f * bw, m + bh / 2};
        graphics->setPosition(zombieWaveButtonPosition);
        zombieWaveButton = graphics;
        break;
    case ButtonZombieWheel:
        zombieWheelButtonPosition = {W / 2 + 250, H - m - bh / 2};
        graphics->setPosition(zombieWheelButtonPosition);
        zombieWheelButton = graphics;
        if (auto pointer = sprite("challenge_pointer_icon.png")) {
            pointer->setScale(0.8f);
            pointer->setPosition(bw / 2, bh / 2 - 20);
            pointer->runAction(wobble());
            graphics->addChild(pointer.get());
        }
        data->highlightButton();
        break;
    case ButtonHome:
        // Built on the stored shop position. With margin 10, no inset and both buttons 100 wide,
        // the shop is centred at 60 and this one at 170, 10 units apart.
        homeButtonPosition = {m + shopButtonPosition.x + bw, m + bh / 2};
        graphics->setPosition(homeButtonPosition);
        homeButton = graphics;
        // The later callback passes 1 and so plays the sound, while the check just below passes 0:
        // resources that are ready on entry highlight the button silently.
        GameData::sharedData()->setGatherReadyCallback([this](bool) { updateButtonToHomeCouldGetRes(1); });
        if (GameData::sharedData()->CouldGetRes())
            updateButtonToHomeCouldGetRes(0);
        break;
    default: graphics->setPosition(0, 0); break;
    }
}

void WorldMap::createDroidShops()
{
    if (hideUserInterface())
        return;
    const engine::Size win = HardwareDetection::realWinSize();
    droidShopElementPosition = {win.width - HardwareDetection::ipXmatching() - uiMargin, win.height - uiMargin - 112};
    // The shop element takes over the graphics of the ButtonDroidShop button, so that button has
    // to be registered first; without it the element is created with null.
    const auto button = buttonDataWithId(ButtonDroidShop);
    droidShopElement = DroidShopElement::createWithBuyButtonGraphics(
        button ? std::dynamic_pointer_cast<ButtonGraphics>(button->getContainerNode()) : nullptr);
    if (!droidShopElement)
        return;
    droidShopElement->setScale(1);
    uiNode->addChild(droidShopElement.get());
    droidShopElement->setPosition(droidShopElementPosition);
}

void WorldMap::createAvailableZombieIcons()
{
    if (hideUserInterface())
        return;
    const engine::Size win = HardwareDetection::realWinSize();
    availableZombieIconsPosition = {win.width / 2, win.height - uiMargin};
    // Both lists get their five slots before the loop, because availableZombieIconElementForTheme
    // writes into them by index.
    unopenedCardsGlows.assign(5, nullptr);
    unopenedCardsBadges.assign(5, nullptr);
    for (int32_t theme = 0; theme < 5; ++theme) {
        auto element = availableZombieIconElementForTheme(theme);
        if (!element)
            continue;
        uiNode->addChild(element.get());
        availableZombieIcons.push_back(element);
        // The five rows share one spot at the top centre instead of standing side by side.
        element->setPosition(availableZombieIconsPosition);
        element->setScale(0.8f);
    }
}

// Builds the row of zombie heads for one area: unlocked ones first, then the locked ones with a
// question mark, and the cards button at the left end.
std::shared_ptr<engine::Sprite> WorldMap::availableZombieIconElementForTheme(int32_t theme)
{
    auto element = sprite("world_map_empty.png");
    if (!element)
        return nullptr;
    element->setAnchorPoint({0, 0});
    const auto data = GameData::sharedData();
    const auto area = static_cast<WorldThemes>(theme);
    const auto unlocked = data->arrayWithCurrentlyUnlockedZombiesWithTheme(area, true);
    const auto locked = data->arrayWithCurrentlyLockedZombies(area);
    // An area without unlocked zombies still returns its bare node, which can be positioned and
    // hidden like the others, but it has no heads, background or button.
    if (unlocked.empty())
        return element;
    auto background = ScalableBgSprite::createWithEmptySpriteName("empty_general_hud.png", "generic_button_bg", 100, 90, 24, 0);
    if (background) {
        background->setColor({0, 0, 0});
        background->updateOpacity(0.3f);
        background->setPosition(0, -43);
        element->addChild(background.get());
    }
    // The two lists run in parallel: entry i of both belongs to the same zombie. A picture that
    // could not be made is pushed as null to keep them aligned, and is skipped when the row is
    // laid out.
    std::vector<std::shared_ptr<engine::Node>> pictures;
    std::vector<std::shared_ptr<engine::Node>> holders;
    for (const auto& zombie : unlocked) {
        pictures.push_back(sprite(zombie->headPicture));
        holders.push_back(sprite("world_map_empty.png"));
    }
    const TextManager* texts = TextManager::sharedManager();
    for (const auto& zombie : locked) {
        pictures.push_back(sprite(zombie->headPicture));
        auto holder = sprite("world_map_empty.png");
        if (holder) {
            if (auto mark = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", "?"))) {
                mark->setAnchorPoint({0.5f, 0.4f});
                mark->setScale(0.5f);
                mark->setOpacity(76);
                holder->addChild(mark.get());
            }
            // The unlock level is written out for English only; in other languages the label gets
            // no text.
            const std::string level = TextManager::isEnglish()
                                          ? texts->localizedStringWithNumber("TEXT_LEVEL_TEXT_SP",
                                                                             ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(zombie->zombieId))
                                          : std::string();
            if (auto label = TextContainer::create(level, 0, 0.2f, true)) {
                label->setPosition(0, -23);
                label->setOpacity(204);
                holder->addChild(label.get());
            }
        }
        holders.push_back(holder);
    }
    const auto n = static_cast<float>(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Spaces the heads 64 apart around x 17. Three heads stand at -47, 17 and 81, and a single
        // one at 17.
        const engine::Vec2 at(64.0f * static_cast<float>(i) - 32.0f * (n - 1) + 17, -43);
        for (const auto& node : {pictures[i], holders[i]}) {
            if (!node)
                continue;
            // Only the head is shrunk; the holder with the question mark and level keeps its size.
            if (node == pictures[i])
                node->setScale(0.8f);
            node->setPosition(at);
            element->addChild(node.get());
        }
    }
    // The row's width sets both the background and the button. Three heads give 212, so the
    // background becomes 246 wide and the button stands at x -110.
    const float g = 64.0f * n + 20;
    if (background) {
        background->setPositionX(background->getPositionX() + 17);
        background->updateDimensionsWithWidth(g + 34, 90);
    }
    auto button = ButtonGraphics::create(96);
    if (!button)
        return element;
    button->setPosition(-g / 2 - 4, -43);
    element->addChild(button.get());
    const std::size_t slot = static_cast<std::size_t>(std::min(theme, 4));
    // Made for every row with a button, yet hidden at first; it shows only when there are unopened
    // cards. Child order -1 puts it behind the row, while the badge at order 1 lies in front.
    if (auto glow = sprite("big_icon_glow.png")) {
        glow->setPosition(button->getPosition());
        glow->setVisible(false);
        glow->setColor({240, 240, 80});
        glow->setOpacity(178);
        glow->setScale(0.7f);
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
        element->addChild(glow.get(), -1);
        unopenedCardsGlows[slot] = glow;
    }
    if (auto badge = sprite("world_map_empty.png")) {
        badge->setPosition(button->getPositionX() - 26, button->getPositionY() + 26);
        badge->setScale(0.8f);
        badge->setVisible(false);
        if (auto plate = sprite("zombie_list_zombie_count_bg.png"))
            badge->addChild(plate.get());
        // The number covers all five areas, not just this one, so the badges of the different rows
        // show the same count.
        if (auto count = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", engine::formatString("%d", numberOfUnopenedCards())))) {
            count->setScale(0.5f);
            count->setAnchorPoint({0.5f, 0.4f});
            count->setPosition(0, 1);
            badge->addChild(count.get());
        }
        element->addChild(badge.get(), 1);
        unopenedCardsBadges[slot] = badge;
    }
    auto data2 = ButtonData::create();
    if (data2) {
        // The area is coded into the id: area 3 gets 200 + 3 = 203.
        data2->updateButtonWithSize(button->lookRect, button, button->innerNode ? button->innerNode : button,
                                    ButtonZombieCards + std::min(theme, 4));
        buttons.push_back(data2);
        // Glow and badge of this slot have been stored by now, so they can be switched on together
        // with the button's colour.
        if (numberOfUnopenedCards() >= 1) {
            data2->highlightButton();
            showNode(unopenedCardsGlows[slot], true);
            showNode(unopenedCardsBadges[slot], true);
            button->updateBgColor({206, 206, 74});
        }
    }
    return element;
}

int32_t WorldMap::numberOfUnopenedCards() const
{
    const auto data = GameData::sharedData();
    int32_t total = 0;
    // Adds up the unlocked zombies of all areas; each stands for one card.
    for (int32_t theme = 0; theme < 5; ++theme)
        total += static_cast<int32_t>(data->arrayWithCurrentlyUnlockedZombiesWithTheme(static_cast<WorldThemes>(theme), true).size());
    const auto& general = data->getGeneralInfo();
    // Without general info nothing counts as opened. 12 unlocked and 9 opened leave 3; 14 opened
    // would give -2, which is raised to 0.
    return std::max(0, total - (general ? general->openedCardCount : 0));
}

void WorldMap::createSearchProgressBars()
{
    if (hideUserInterface())
        return;
    const engine::Size win = HardwareDetection::realWinSize();
    searchBarsPosition = {win.width / 2 - 10, uiMargin};
    // Indexed by area. The 0 for the first area marks it as having no unlock level, so its bar is
    // not hidden below.
    const int32_t unlockLevels[5] = {0, GameData::levelWhenBeachUnlocks(), GameData::levelWhenSnowUnlocks(),
                                     GameData::levelWhenCityUnlocks(), GameData::levelWhenLagoonUnlocks()};
    const bool pending[5] = {false, unlockBeachPending, unlockSnowPending, unlockCityPending, unlockLagoonPending};
    // Subscribed outside the loop, so one find is handled once and not once per bar. The event
    // carries a pointer to the drone id, and an event without one is ignored.
    eventListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        WorldMapSearchProgress::kDroidFoundZombiesEvent, [this](engine::EventCustom* event) {
            if (const auto* droidId = static_cast<const int32_t*>(event->getUserData()))
                droidFoundZombies(*droidId);
        }));
    const bool ads = IAPHelper::isShowAd();
    const int32_t level = GameData::sharedData()->playerLevel();
    for (int32_t theme = 0; theme < 5; ++theme) {
        auto bar = WorldMapSearchProgress::createWithTheme(theme);
        if (!bar)
            continue;
        uiNode->addChild(bar.get());
        // watchVideoFinish and the two methods that hide and show everything use the area number
        // as index into this list, so the bars have to be added in area order.
        searchProgressBars.push_back(bar);
        bar->setScale(1);
        bar->setPosition(searchBarsPosition);
        // The area is added to the base id: area 2 gets 52 for the normal search and 1003 for the
        // boss search.
        auto findNow = createBuybuttonWithType(65, 20, ButtonFindNow + theme);
        auto bossFindNow = createBuybuttonWithType(65, 20, ButtonBossFindNow + theme);
        auto droneButton = ButtonGraphics::create(132);
        std::shared_ptr<ButtonData> droneData = ButtonData::create();
        if (droneButton && droneData) {
            uiNode->addChild(droneButton.get());
            // The drone buttons of all bars carry id 0, so an id cannot tell them apart; each bar
            // is handed its own button data instead.
            droneData->updateButtonWithSize(droneButton->lookRect, droneButton, droneButton->innerNode ? droneButton->innerNode : droneButton, 0, 1);
            droneData->highlightButton();
            buttons.push_back(droneData);
        }
        auto video = ButtonGraphics::create(128);
        std::shared_ptr<ButtonData> videoData = ButtonData::create();
        if (video && videoData) {
            uiNode->addChild(video.get());
            videoData->updateButtonWithSize(video->lookRect, video, video->innerNode ? video->innerNode : video, ButtonWatchVideo + theme, -1);
            buttons.push_back(videoData);
            // Subtracting the bar's x turns a place at the left screen edge into an offset from
            // the bar. With W 1024, no inset, margin 10 and a button 80 wide, that is 50 - 502 =
            // -452.
            searchBarButtonsPosition = {HardwareDetection::ipXmatching() + uiMargin + video->lookRect.size.width / 2 - searchBarsPosition.x,
                                        win.height / 2 - uiMargin};
            bar->addFindNowButton2(video, videoData);
            if (!ads)
                video->setVisible(false);
        }
        // createBuybuttonWithType returns only the graphics, so the matching touch data is fetched
        // by id. A button that could not be made is passed as null together with null data.
        bar->addFindNowButton(findNow, findNow ? buttonDataWithId(ButtonFindNow + theme) : nullptr, bossFindNow,
                              bossFindNow ? buttonDataWithId(ButtonBossFindNow + theme) : nullptr, droneButton, droneData);
        // The level alone is not enough: with an unlock level of 10 the bar is hidden at level 9,
        // and at level 10 too as long as the area's unlock is still pending.
        if (unlockLevels[theme] > 0 && (level < unlockLevels[theme] || pending[theme]))
            bar->hideAndDisable();
    }
}

// True as soon as one of the checked milestones is unclaimed, and also when there is no record
// yet. The result decides whether the pointer is put on the boss-challenge button.
bool WorldMap::getBossChallengestate() const
{
    const auto& record = GameData::sharedData()->bossChallengeInfo();
    if (!record)
        return true;
    // Flags 16 to 25 of the run are not looked at.
    for (int flag = 1; flag <= 28; ++flag) {
        if (flag >= 16 && flag <= 25)
            continue;
        // Flags count from 1 and the array from 0, so flag 26 is read at index 25. Checked are 1
        // to 15 and 26 to 28.
        if (!record->milestonesClaimed[static_cast<std::size_t>(flag - 1)])
            return true;
    }
    return false;
}

void WorldMap::checkZombieConjureHighlight()
{
    // Makes the pointer once at most, so repeated calls do not stack icons, and needs the
    // boss-challenge button to hang it on.
    if (conjureHighlightIcon || !bossChallengeButton)
        return;
    conjureHighlightIcon = sprite("challenge_pointer_icon.png");
    if (!conjureHighlightIcon)
        return;
    conjureHighlightIcon->setScale(0.8f);
    conjureHighlightIcon->setPosition(bossChallengeButton->lookRect.size.width / 2 - 10, bossChallengeButton->lookRect.size.height / 2 - 20);
    conjureHighlightIcon->setVisible(!hideUserInterface());
    conjureHighlightIcon->runAction(wobble());
    bossChallengeButton->addChild(conjureHighlightIcon.get());
}

// Places the boss-challenge button and the challenge bar around the activity button, which
// therefore has to exist already. Without it its size counts as 0 and both move towards the
// corner.
void WorldMap::buildChallengeElements()
{
    const engine::Size win = HardwareDetection::realWinSize();
    const float X = HardwareDetection::ipXmatching();
    const float m = uiMargin;
    const auto activity = buttonDataWithId(ButtonActivity);
    const float b4w = activity ? activity->touchRect.size.width : 0;
    const float b4h = activity ? activity->touchRect.size.height : 0;
    const int32_t level = GameData::sharedData()->playerLevel();
    bossChallengeButton = ButtonGraphics::create(21);
    if (bossChallengeButton) {
        uiNode->addChild(bossChallengeButton.get());
        // One button height below the activity button: with height 768, margin 10 and a button 100
        // high the activity button is centred at 708 and this one at 608.
        bossChallengeButtonPosition = {X + m + b4w / 2, win.height - m - 1.5f * b4h};
        bossChallengeButton->setPosition(bossChallengeButtonPosition);
        if (auto data = ButtonData::create()) {
            data->updateButtonWithSize(bossChallengeButton->lookRect, bossChallengeButton,
                                       bossChallengeButton->innerNode ? bossChallengeButton->innerNode : bossChallengeButton,
                                       ButtonBossChallenge);
            buttons.push_back(data);
            // Hiding the picture does not take the touch data out of buttons, so that is disabled
            // as well.
            if (level <= 9) {
                bossChallengeButton->setVisible(false);
                data->disableButton();
            }
        }
    }
    challengeProgressBar = GameplayProgressBar::createWithChallengeData(GameData::sharedData()->getCurrentChallengeData(), 0, false);
    if (challengeProgressBar) {
        challengeProgressBar->setScale(1);
        uiNode->addChild(challengeProgressBar.get());
        // Level with the activity button, or at the top margin when there is none.
        const float y = activity && activity->getContainerNode() ? activity->getContainerNode()->getPositionY() : win.height - m;
        challengeProgressBarPosition = {X + m + b4w + challengeProgressBar->leftAligmentOffset(), y};
        challengeProgressBar->setPosition(challengeProgressBarPosition);
        if (auto data = ButtonData::create()) {
            data->updateButtonWithSize(challengeProgressBar->buttonArea(), challengeProgressBar, challengeProgressBar, ButtonChallenges);
            buttons.push_back(data);
            // Below the unlock level the bar is built but hidden and disabled. showAllUIElements
            // shows and enables it once the level is reached.
            if (level < GameData::levelWhenChallengesUnlocks()) {
                challengeProgressBar->setVisible(false);
                data->disableButton();
            }
        }
    }
    // Comes last because the pointer becomes a child of the boss-challenge button made above.
    if (getBossChallengestate())
        checkZombieConjureHighlight();
}

void WorldMap::buildCounters()
{
    const engine::Size win = HardwareDetection::realWinSize();
    const float W = win.width;
    const float H = win.height;
    const float X = HardwareDetection::ipXmatching();
    const float m = uiMargin;
    currencyIndicatorHolder = qv_adopt(engine::Node::create());
    machinePartsIndicatorHolder = qv_adopt(engine::Node::create());
    // Both holders are children of the scene and not of uiNode, so hiding or moving uiNode leaves
    // the counters where they are.
    addChild(currencyIndicatorHolder.get(), 2000);
    addChild(machinePartsIndicatorHolder.get(), 3000);
    // The counters stand left of the lucky-draw button; without ads (no such button) where it would stand.
    engine::Size b2 = ButtonGraphics::smallButtonSize().size;
    // The place the lucky-draw button would take, from the same formula: with W 1024, H 768, no
    // inset, margin 10 and a size of 100 by 100 it is (964, 708).
    engine::Vec2 b(W - X - m - b2.width / 2, H - m - b2.height / 2);
    // An existing button overrides the computed place and size, so it has to be created before the
    // counters.
    if (const auto lucky = buttonDataWithId(ButtonLucky); lucky && lucky->getContainerNode()) {
        b = lucky->getContainerNode()->getPosition();
        b2 = lucky->touchRect.size;
    }
    // No stored-zombie counter here: the factory button shows that count.
    currencyIndicator = CurrencyIndicator::createWithCashPosition({b.x - b2.width / 2 - 6, b.y + b2.height / 2 - 23},
                                                                  {b.x - b2.width / 2 - 6, b.y - b2.height / 2 + 43}, {0, 0},
                                                                  {W - 2 * m, b.y + b2.height / 2 - 23}, 2 * m, false);
    if (currencyIndicator)
        currencyIndicatorHolder->addChild(currencyIndicator.get());
    // The hidden position lies 150 above the visible one, at the same x in the upper left corner.
    machinePartsIndicator = MachinePartsIndicator::createWithHiddenPosition({X + m, H - m + 150}, {X + m, H - m}, false);
    if (machinePartsIndicator)
        machinePartsIndicatorHolder->addChild(machinePartsIndicator.get());
    currencyIndicatorHolder->setVisible(!hideUserInterface());
}

// Switches visibility only and leaves positions untouched, so it does not disturb the slides of
// popUpOpened and popUpScreenClosed.
void WorldMap::hideAllUIElements()
{
    showNode(currencyIndicator, false);
    for (int32_t id : {ButtonLucky, ButtonActivity, ButtonKiosk, ButtonHome, ButtonShop, ButtonZombieWave, ButtonDroidShop})
        if (const auto button = buttonDataWithId(id))
            showNode(button->getContainerNode(), false);
    showNode(droidShopElement, false);
    showNode(bossChallengeButton, false);
    showNode(challengeProgressBar, false);
    for (const auto& icon : availableZombieIcons)
        showNode(icon, false);
    const int32_t level = GameData::sharedData()->playerLevel();
    // Only bars of areas within the player's level are touched; the others were already hidden
    // when they were built. The first area needs no level.
    for (std::size_t i = 0; i < searchProgressBars.size(); ++i)
        if (i == 0 || level >= GameData::levelWhenThemeUnlocks(static_cast<WorldThemes>(i)))
            searchProgressBars[i]->hideAndDisable();
}

// The counterpart of hideAllUIElements, but not a plain reversal: controls tied to a player level
// are checked again, so they do not appear too early.
void WorldMap::showAllUIElements()
{
    const int32_t level = GameData::sharedData()->playerLevel();
    showNode(currencyIndicator, true);
    for (int32_t id : {ButtonLucky, ButtonActivity, ButtonKiosk, ButtonHome, ButtonShop})
        if (const auto button = buttonDataWithId(id))
            showNode(button->getContainerNode(), true);
    // Shown from level 17 on; below that this call hides it.
    if (const auto wave = buttonDataWithId(ButtonZombieWave))
        showNode(wave->getContainerNode(), level > 16);
    if (const auto shop = buttonDataWithId(ButtonDroidShop))
        showNode(shop->getContainerNode(), true);
    showNode(droidShopElement, true);
    // Brings the element up to date, as its state may have changed while it was hidden.
    if (droidShopElement)
        droidShopElement->updateState();
    showNode(bossChallengeButton, level > 10);
    const bool challenges = level >= GameData::levelWhenChallengesUnlocks();
    showNode(challengeProgressBar, challenges);
    // Undoes the disabling done by buildChallengeElements when the map was built below the unlock
    // level.
    if (challenges)
        if (const auto bar = buttonDataWithId(ButtonChallenges))
            bar->enableButton();
    for (const auto& icon : availableZombieIcons)
        showNode(icon, true);
    for (std::size_t i = 0; i < searchProgressBars.size(); ++i)
        if (i == 0 || level >= GameData::levelWhenThemeUnlocks(static_cast<WorldThemes>(i)))
            searchProgressBars[i]->showAndEnable();
}

void WorldMap::popUpScreenClosed()
{
    // The flag works for one closing only: it is cleared and the interface stays away, with map
    // touches left as they are. The next closing brings everything back.
    if (TutorialLayer::allHide) {
        TutorialLayer::allHide = false;
        return;
    }
    mapTouchEnabled = true;
    slideTo(luckyButton, luckyButtonPosition, kSlideTag, true);
    slideTo(homeButton, homeButtonPosition, kSlideTag, true);
    if (currencyIndicator)
        currencyIndicator->tweenToDefaultPosition();
    // Ends a hide tween still running, then starts from the ratio reached so far. Closing a popup
    // when the ratio is at 0.5 runs it from 0.5 to 0, without a jump.
    stopActionByTag(kHideTag);
    engine::Action* tween = engine::EaseSineOut::create(engine::ActionTween::create(0.2f, "_uiHideRatio", uiHideRatio, 0));
    tween->setTag(kHideTag);
    runAction(tween);
    // These controls use kHideTag, as in popUpOpened, so returning cancels a slide still on its
    // way out. The lucky-draw and home buttons use kSlideTag in both methods.
    slideTo(bossChallengeButton, bossChallengeButtonPosition, kHideTag, true);
    slideTo(challengeProgressBar, challengeProgressBarPosition, kHideTag, true);
    slideTo(kioskButton, kioskButtonPosition, kHideTag, true);
    slideTo(shopButton, shopButtonPosition, kHideTag, true);
    slideTo(activityButton, activityButtonPosition, kHideTag, true);
    slideTo(zombieWaveButton, zombieWaveButtonPosition, kHideTag, true);
}

// Clears the screen for a popup: map touches go off, and each control slides out over a nearby
// edge. popUpScreenClosed is its counterpart.
void WorldMap::popUpOpened()
{
    if (worldMapIntro && tutorialLayer)
        tutorialLayer->hideUiArrow();
    mapTouchEnabled = false;
    // Targets are counted from the stored resting position and not from where the node is now, so
    // a second call does not push the control further out.
    slideTo(luckyButton, luckyButtonPosition + engine::Vec2(250, 0), kSlideTag, true);
    slideTo(homeButton, homeButtonPosition + engine::Vec2(0, -200), kSlideTag, true);
    if (currencyIndicator)
        currencyIndicator->tweenToPopupOpenPosition();
    stopActionByTag(kHideTag);
    // The key goes to updateTweenAction along with each value, so it has to stay the same here, in
    // popUpScreenClosed and there.
    engine::Action* tween = engine::EaseSineIn::create(engine::ActionTween::create(0.2f, "_uiHideRatio", uiHideRatio, 1));
    tween->setTag(kHideTag);
    runAction(tween);
    slideTo(bossChallengeButton, bossChallengeButtonPosition + engine::Vec2(-250, 0), kHideTag, false);
    slideTo(challengeProgressBar, challengeProgressBarPosition + engine::Vec2(0, 250), kHideTag, false);
    slideTo(kioskButton, kioskButtonPosition + engine::Vec2(0, -250), kHideTag, false);
    slideTo(shopButton, shopButtonPosition + engine::Vec2(0, -250), kHideTag, false);
    slideTo(activityButton, activityButtonPosition + engine::Vec2(0, 250), kHideTag, false);
    slideTo(zombieWaveButton, zombieWaveButtonPosition + engine::Vec2(0, -250), kHideTag, false);
}

void WorldMap::watchVideoFinish(int32_t theme)
{
    // Drops this method's hold on the video popup before the search is completed.
    watchVideoPopup.reset();
    int32_t price = 0;
    // The price is looked up for the analytics event only, nothing is charged here. It stays 0
    // when the area has no find-now button.
    if (const auto button = buttonDataWithId(ButtonFindNow + theme))
        if (const auto buy = std::dynamic_pointer_cast<BuyButton>(button->getContainerNode()))
            price = buy->price;
    // The area is used as an index, so negative numbers and numbers beyond the bars built are left
    // out.
    if (theme >= 0 && static_cast<std::size_t>(theme) < searchProgressBars.size())
        searchProgressBars[static_cast<std::size_t>(theme)]->findZombiesNow();
    AnalyticsHelper::trackBuyItemEventForWatchVideoWithTheme(static_cast<WorldThemes>(theme), price);
    if (currencyIndicator)
        currencyIndicator->stopSounds();
}

void WorldMap::openZombieWaveDialog()
{
    // The day's restore first, so the popup shows today's prices and locks.
    GameData::sharedData()->checkRestoreTime();
    zombieWavePopup = createMapPopup(MapPopupKind::ZombieWave);
    if (zombieWavePopup)
        openPopupWithPopupController(zombieWavePopup, zombieWaveButtonPosition);
    // Opening the dialog is what this tutorial step waits for: the arrow goes, the closing
    // conversation starts, and the step is cleared as current and recorded as completed, so this
    // branch is not taken at the next opening.
    if (TutorialLayer::isCurrentTutorial('s')) {
        if (tutorialLayer) {
            tutorialLayer->hideUiArrow();
            tutorialLayer->showConversationWithId(99, 1);
        }
        showNode(currencyIndicator, true);
        TutorialLayer::setCurrentTutorial(0);
        GameData::sharedData()->updateTutorialAsCompleted('s');
    }
}

void WorldMap::openMysteriousZombiePopupWithTheme(int32_t theme, const std::shared_ptr<MysteriousZombiesOnMap>& marker)
{
    // The strip is moved to the area first. A number outside 0 to 4 leaves the map where it is.
    if (theme >= 0 && theme <= 4)
        tweenMapTopOffset(theme, false);
    mysteriousZombiesPopup = createMapPopup(MapPopupKind::MysteriousZombies, theme, tutorialLayer);
    if (!mysteriousZombiesPopup)
        return;
    // With a marker the popup starts from the marker's point in world coordinates; without one the
    // overload without a start point is used.
    if (marker)
        openPopupWithPopupController(mysteriousZombiesPopup, marker->convertToWorldSpace({0, 0}));
    else
        openPopupWithPopupController(mysteriousZombiesPopup);
}

std::shared_ptr<BuyButton> WorldMap::createBuybuttonWithType(int32_t look, int32_t price, int32_t buttonId)
{
    auto buy = BuyButton::createWithBuyButtonType(look, price);
    if (!buy)
        return nullptr;
    uiNode->addChild(buy.get());
    // The touch data is not returned; callers find it through buttonId, as
    // createSearchProgressBars does.
    if (auto data = ButtonData::create()) {
        data->updateButtonWithSize(buy->lookRect, buy, buy->innerNode ? buy->innerNode : buy, buttonId, 2);
        buttons.push_back(data);
    }
    return buy;
}

void WorldMap::updateButtonToHomeCouldGetRes(int32_t count)
{
    // Works once per map: later calls return here, so neither the highlight nor the sound repeats.
    if (homeButtonHighlighted)
        return;
    const auto button = buttonDataWithId(ButtonHome);
    // Checked before the flag is set, so a call that comes before the button exists does not use
    // up the one highlight.
    if (!button || !button->getContainerNode() || !homeButton)
        return;
    homeButtonHighlighted = true;
    button->highlightButton();
    homeButton->updateBgColor(ButtonGraphics::highlightColor());
    homeButton->updateBgOpacity(1);
    homeButton->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_BUTTON_PLANT_COULD_GETRES"));
    // The count only decides about the sound; the button looks the same for 0 and 1.
    if (count > 0)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("zombies_found_01.aifc", 0.8f);
}

void WorldMap::updateTotalZombiesCount()
{
    // The marks are summed in 64 bits, and the cast below matches the %lld format.
    int64_t count = 0;
    for (const auto& zombie : GameData::sharedData()->getStoredZombies())
        if (zombie)
            count += zombie->storedMark;
    if (zombieCountLabel) {
        const std::string text = engine::formatString("%lld", static_cast<long long>(count));
        zombieCountLabel->setString(text);
        // Longer numbers are drawn smaller to fit the plate: 7 at 0.5, 42 at 0.4, and 123 or
        // longer at 0.3.
        zombieCountLabel->setScale(text.size() == 1 ? 0.5f : text.size() == 2 ? 0.4f : 0.3f);
    }
    if (zombieCountBackground)
        zombieCountBackground->setVisible(count != 0);
}

void WorldMap::showMessageAtPosition(const engine::Vec2& position, const std::string& text)
{
    // One message at a time: a request made while another is showing is dropped, not queued.
    if (isShowingMessage)
        return;
    auto message = TextContainer::create(text, 0, 0.4f, true);
    if (!message)
        return;
    // Set only once the message exists; set earlier, a failed creation would block all later
    // messages.
    isShowingMessage = true;
    // Lets the fades of the container reach its children; otherwise the text inside would not fade
    // along.
    message->setCascadeOpacityEnabled(true);
    message->setPosition(position);
    message->setScale(0.5f);
    message->setOpacity(0);
    addChild(message.get(), 1000);
    // Pops up and rises 100 units within 0.4 seconds, stays for 1 second and fades in 0.2, so the
    // next message is possible after about 1.6 seconds. The flag is cleared before RemoveSelf,
    // since removing the node ends its actions.
    message->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1)),
                                                       engine::EaseSineIn::create(engine::ScaleTo::create(0.2f, 1)), nullptr),
                              engine::FadeTo::create(0.1f, 255), engine::EaseSineOut::create(engine::MoveBy::create(0.4f, {0, 100})), nullptr),
        engine::DelayTime::create(1), engine::EaseSineIn::create(engine::FadeTo::create(0.2f, 0)),
        engine::CallFunc::create([this] { isShowingMessage = false; }), engine::RemoveSelf::create(), nullptr));
}

void WorldMap::showAllDronesFoundZombiesMessageWithSearchBar(const std::shared_ptr<WorldMapSearchProgress>& bar)
{
    // The point 40 above the bar's anchor is converted to world coordinates, because the message
    // is a child of the scene and not of the bar.
    if (bar)
        showMessageAtPosition(bar->convertToWorldSpaceAR({0, 40}),
                              TextManager::sharedManager()->localizedStringForKey("TEXT_WORLD_MAP_ALL_DRONES_READY"));
}

void WorldMap::showNoAdAvailableMessageWithSearchBar(const std::shared_ptr<WorldMapSearchProgress>& bar)
{
    // Shares the place and the one-message limit with the drones message, so only the first of two
    // quick requests is seen.
    if (bar)
        showMessageAtPosition(bar->convertToWorldSpaceAR({0, 40}),
                              TextManager::sharedManager()->localizedStringForKey("TEXT_WORLD_MAP_NO_VIDEO_AVAILABLE"));
}
