/*
 * Builds four rewarded-video popups and acts on the way a video ends. Each popup sets its type and
 * size, runs the base init, adds its nodes, and sends a press of its video button through
 * playVideo. That helper asks FyberHelper whether the placement can play, and calls back with the
 * popup only if it still exists. End type 1 is the one that earns anything: an event for the
 * opener, coins added locally, or premium currency granted through an asynchronous request.
 * PopupDiamondVideo puts two such offers on tabs and polls both placements in update to keep
 * buttons and countdowns current.
 */
#include "module/popups/rewards/PopupVideos.h"

#include "engine/scene/Director.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/net/FyberHelper.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/rewards/RewardTables.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

namespace {

// Shared by all the popups here. PopupDiamondVideo gives this id to two buttons at once and uses 2
// and 3 for its tabs, so the value must stay different from those.
constexpr int32_t kVideoButtonId = 1;
constexpr engine::Size kSize(540, 400);

std::string localized(const char* key) { return TextManager::sharedManager()->localizedStringForKey(key); }

std::shared_ptr<TextContainer> smallText(const std::string& text)
{
    return TextContainer::create(text, 0, 0.4f, false, 270, 0, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
}

/// The video button of the look at the place, highlighted.
std::shared_ptr<ButtonGraphics> videoButton(PopupController& popup, int look, const engine::Vec2& at)
{
    // The popup creates the look, while the press data is fetched separately by id. A null look
    // ends the helper early, so callers must accept null.
    std::shared_ptr<ButtonGraphics> button = popup.createButtonWithType(look, kVideoButtonId);
    if (!button)
        return nullptr;
    button->setPosition(at);
    if (auto data = popup.buttonWithId(kVideoButtonId))
        data->highlightButton();
    return button;
}

// Plays the placement's video and hands its end type to ended. Callers name T explicitly, because
// it cannot be deduced from a lambda passed as a std::function. If the placement cannot play now,
// nothing happens and ended is not called, so a caller must not rely on it for cleanup.
template <typename T>
void playVideo(T& popup, int32_t placement, std::function<void(T&, int)> ended)
{
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    if (!videos->canPlayAdWithPlacementId(placement))
        return;
    // The video may outlast the popup, so the callback holds a weak reference. A strong one would
    // keep a closed popup alive until the video ended. If the lock fails, ended is skipped.
    qv_weak<T> self = popup.template weakSelf<T>();
    videos->playAdWithPlacementId(placement, [self, ended](qv::FyberEndType endType) {
        if (auto alive = self.lock())
            ended(*alive, endType);
    });
}

void flyFromBeside(PopupController& popup, const std::string& frame)
{
    // The start point is 100 left of and 17 below the middle of the visible size, then converted
    // to the popup's own space. A visible size of 960 x 640 gives (380, 303) before the
    // conversion.
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    rewards::flyToCounters(popup, frame, popup.convertToNodeSpace(engine::Vec2(visible.width / 2 - 100, visible.height / 2 - 17)), 0,
                           1.0f, true);
}

} // namespace

// --- Find now ---

std::shared_ptr<PopupWatchVideo> PopupWatchVideo::createWithTheme(int32_t theme)
{
    // The map opens it whatever its building answered, as it always has.
    std::shared_ptr<PopupWatchVideo> popup = qv_engine_allocator<PopupWatchVideo>::allocWith([theme](PopupWatchVideo& p) {
        p.area = theme;
        p.init();
        return true;
    });
    return popup;
}

bool PopupWatchVideo::init()
{
    popupType = kPopupType;
    titleString = localized("TEXT_UI_WATCH_VIDEO_TITLE");
    popupSize = kSize;
    if (!PopupController::init())
        return false;
    videoButton(*this, 108, engine::Vec2(110, -30));
    auto glow = popup_pieces::spriteOrEmpty("big_icon_glow.png", engine::Vec2(-120, -30));
    backgroundNode->addChild(glow.get(), 1);
    if (auto icon = QVUtils::createSprite("found_zombies_icon.png", engine::Vec2(-120, -30)))
        backgroundNode->addChild(icon.get(), 2);
    return true;
}

void PopupWatchVideo::buttonClicked(int32_t buttonId)
{
    // Recorded for every button that reaches this method, before the id is checked, so closing the
    // popup by a button stores the area too. The variable is static, so the pointer sent with the
    // event below does not depend on this popup's lifetime.
    lastVideoArea = area;
    if (buttonId != kVideoButtonId)
        return;
    playVideo<PopupWatchVideo>(*this, VideoPlacementFindNow, [](PopupWatchVideo& popup, int endType) {
        if (endType != 1)
            return;
        // The event goes out before the popup starts to close. Any other end type leaves the popup
        // open, so the player can press again.
        QVUtils::dispatchCustomEvent(popup.eventName("DROID_WATCHED_VIDEO"), &lastVideoArea);
        popup.animateOut();
    });
}

void PopupWatchVideo::update(float dt)
{
    PopupController::update(dt);
    // The range check must come before the array access below, because area comes unchecked from
    // createWithTheme. With an area outside 0 to 4 the popup simply never closes by itself.
    if (!ready || closing || area < 0 || area > 4)
        return;
    // Closes the popup once the offer flag of its area is cleared, for example while the popup is
    // still waiting for a press. The closing test above keeps animateOut from being started again
    // on each frame.
    if (!GameState::sharedState()->videoSpeedUpOffered[static_cast<std::size_t>(area)])
        animateOut();
}

// --- Free coins ---

std::shared_ptr<PopupCoinsVideo> PopupCoinsVideo::create()
{
    return qv_engine_allocator<PopupCoinsVideo>::allocWith([](PopupCoinsVideo& popup) { return popup.init(); });
}

bool PopupCoinsVideo::init()
{
    popupType = kPopupType;
    titleString = localized("TEXT_FREE_DIAMOND_COIN");
    popupSize = kSize;
    if (!PopupController::init())
        return false;
    // The leading :: is needed: inside this class the member videoButton hides the helper of the
    // same name. The look is kept in the member so that the end of the video can grey it out.
    videoButton = ::videoButton(*this, 130, engine::Vec2(120, -10));
    if (auto coins = QVUtils::createSprite("select_button_icon_coins.png", engine::Vec2(-120, -30), 1.5f))
        backgroundNode->addChild(coins.get(), 1);
    if (auto text = smallText(localized("TEXT_FREE_COINS_DAYS"))) {
        text->setPosition(120, -80);
        backgroundNode->addChild(text.get(), 1);
    }
    return true;
}

void PopupCoinsVideo::buttonClicked(int32_t buttonId)
{
    if (buttonId != kVideoButtonId)
        return;
    // The lambda covers both outcomes: the coins depend on end type 1, the disabling after them
    // does not. If the placement could not play, the lambda never runs and the button stays usable
    // for another try.
    playVideo<PopupCoinsVideo>(*this, VideoPlacementFreeCoins, [](PopupCoinsVideo& popup, int endType) {
        if (endType == 1) {
            // The cash is added before CASH_AMOUNT_UPDATED is dispatched; keep that order for
            // listeners that read the balance.
            GameData::sharedData()->addCashWithAmount(kCoins, false);
            PlayerDataServer::sendGrantNow();
            QVUtils::dispatchCustomEvent(popup.eventName("CASH_AMOUNT_UPDATED"), &popup);
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("results_plutonium_stack.aifc", 1.0f);
            flyFromBeside(popup, "currency_shop_coins_1.png");
        }
        // One video per opening, watched or not.
        if (popup.videoButton)
            popup.videoButton->showDisabledState();
        // Look and press data are separate objects. Greying the look alone would still let a
        // second press through to buttonClicked.
        if (auto button = popup.buttonWithId(kVideoButtonId))
            button->disableButton();
    });
}

// --- Trials ---

std::shared_ptr<PopupProbationVideo> PopupProbationVideo::create(int32_t trialPlacement)
{
    return qv_engine_allocator<PopupProbationVideo>::allocWith([trialPlacement](PopupProbationVideo& popup) {
        popup.placement = trialPlacement;
        return popup.init();
    });
}

bool PopupProbationVideo::init()
{
    popupType = kPopupType;
    titleString = localized("TEXT_UI_WATCH_PRO_TITLE");
    popupSize = kSize;
    if (!PopupController::init())
        return false;
    videoButton(*this, 130, engine::Vec2(120, 0));
    if (auto text = smallText(localized("TEXT_FREE_PRO_TEST"))) {
        text->setPosition(-120, 30);
        backgroundNode->addChild(text.get(), 1);
    }
    return true;
}

void PopupProbationVideo::buttonClicked(int32_t buttonId)
{
    if (buttonId != kVideoButtonId)
        return;
    playVideo<PopupProbationVideo>(*this, placement, [](PopupProbationVideo& popup, int endType) {
        if (endType != 1)
            return;
        // The user data is null here, while PopupWatchVideo sends a pointer to an area under the
        // same name. A handler that serves both must check the pointer before reading it.
        QVUtils::dispatchCustomEvent(popup.eventName("DROID_WATCHED_VIDEO"), nullptr);
        popup.animateOut();
    });
}

// --- Free premium and coins ---

std::shared_ptr<DiamondVideoTabBtn> DiamondVideoTabBtn::createWithItemId(int32_t itemId)
{
    return qv_engine_allocator<DiamondVideoTabBtn>::allocWith([itemId](DiamondVideoTabBtn& tab) { return tab.initWithItemId(itemId); });
}

bool DiamondVideoTabBtn::initWithItemId(int32_t id)
{
    // Must be stored before init, which picks the label by it: 1 gives the premium text, anything
    // else the coin text.
    itemId = id;
    return init();
}

bool DiamondVideoTabBtn::init()
{
    if (!QVBase<engine::Sprite>::init())
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    auto content = popup_pieces::holderSprite();
    addChild(content.get());
    look = ButtonGraphics::create(165);
    if (look)
        content->addChild(look.get());
    if (auto label = TextContainer::create(localized(itemId == 1 ? "TEXT_FREE_DIAMOND_NAME" : "TEXT_FREE_DIAMOND_COIN"), 11, 0.36f, false))
        content->addChild(label.get(), 1);
    return true;
}

// Flips the state instead of setting it, so callers must keep count. PopupDiamondVideo::init flips
// the premium tab once and selectTab flips both, which leaves exactly one selected: premium on and
// coin off becomes premium off and coin on.
void DiamondVideoTabBtn::seltab()
{
    selected = !selected;
    if (!look)
        return;
    look->updateBgColor(selected ? engine::Color3B(158, 75, 222) : engine::Color3B(70, 70, 66));
    look->updateBgOpacity(selected ? 1.0f : 0.1f);
}

std::shared_ptr<PopupDiamondVideo> PopupDiamondVideo::create()
{
    return qv_engine_allocator<PopupDiamondVideo>::allocWith([](PopupDiamondVideo& popup) { return popup.init(); });
}

bool PopupDiamondVideo::init()
{
    popupType = kPopupType;
    popupSize = kSize;
    if (!PopupController::init())
        return false;
    // The tabs take the place of a title, so they hang on the title holder if there is one and on
    // the background otherwise.
    const auto tabHolder = titleImageHolder ? std::static_pointer_cast<engine::Node>(titleImageHolder) : backgroundNode;
    premiumTab = DiamondVideoTabBtn::createWithItemId(1);
    coinTab = DiamondVideoTabBtn::createWithItemId(2);
    // Both tuples must have the same element types for the list to deduce, hence the float
    // suffixes. Ids 2 and 3 stand for tabs 1 and 2; buttonClicked subtracts one to get the tab
    // back.
    for (auto [tab, x, id] : {std::tuple{premiumTab, -90.0f, 2}, std::tuple{coinTab, 90.0f, 3}}) {
        if (!tab)
            continue;
        tab->setPosition(x, 0);
        tabHolder->addChild(tab.get(), 5);
        std::shared_ptr<ButtonData> button = ButtonData::create();
        button->updateButtonWithSize(tab->look ? tab->look->lookRect : engine::Rect(-80, -30, 160, 60), tab, tab, id);
        button->pressableOutsideFrame = true;
        addButtonData(button);
    }
    // One flip selects the premium tab, matching the initial currentTab of 1.
    if (premiumTab)
        premiumTab->seltab();
    picture = popup_pieces::spriteOrEmpty("mianfeizuanshi1.png", engine::Vec2(-120, -30));
    backgroundNode->addChild(picture.get(), 1);

    // Builds a full set of button, countdown and views text for each tab, at the same positions.
    // Only one set shows at a time, and selectTab swaps them.
    for (int32_t tab : {1, 2}) {
        std::shared_ptr<ButtonGraphics> look = ButtonGraphics::create(130);
        if (!look)
            continue;
        look->setPosition(120, -10);
        contentRoot->addChild(look.get(), 2);
        std::shared_ptr<ButtonData> button = ButtonData::create();
        button->updateButtonWithSize(look->lookRect, look, look->innerNode, kVideoButtonId);
        // Both video buttons carry kVideoButtonId, so the tab number stored here is what lets
        // videoButtonData tell them apart; buttonWithId could not.
        button->ownerValue1 = tab;
        addButtonData(button);
        // The text is a placeholder: update either hides the label or replaces the text with the
        // remaining wait.
        auto countdown = TextContainer::create("999", 11, 0.35f, false, 200);
        if (countdown) {
            countdown->updateColor(engine::Color3B(255, 228, 0));
            countdown->setPosition(0, -40);
            (look->innerNode ? look->innerNode : std::static_pointer_cast<engine::Node>(look))->addChild(countdown.get(), 5);
        }
        auto viewsLeft = smallText("");
        if (viewsLeft) {
            viewsLeft->setPosition(120, -80);
            backgroundNode->addChild(viewsLeft.get(), 1);
        }
        (tab == 1 ? premiumButton : coinButton) = look;
        (tab == 1 ? premiumCountdown : coinCountdown) = countdown;
        (tab == 1 ? premiumViewsLeft : coinViewsLeft) = viewsLeft;
        if (tab == 2) {
            look->setVisible(false);
            if (countdown)
                countdown->setVisible(false);
            if (viewsLeft)
                viewsLeft->setVisible(false);
        } else {
            button->highlightButton();
        }
    }
    coinDayText = smallText(localized("TEXT_SIGN_IN_TEXT_DAY1"));
    if (coinDayText) {
        coinDayText->setPosition(-120, -80);
        coinDayText->setVisible(false);
        backgroundNode->addChild(coinDayText.get(), 1);
    }
    // Must follow the loop, because the views labels are created empty and get their first text
    // here.
    refreshViewsLeft();
    return true;
}

// Returns null if the tab's look could not be created, since no button data is added then; update
// checks for that.
std::shared_ptr<ButtonData> PopupDiamondVideo::videoButtonData(int32_t tab) const
{
    for (const auto& button : buttons)
        if (button->buttonId == kVideoButtonId && button->ownerValue1 == tab)
            return button;
    return nullptr;
}

void PopupDiamondVideo::refreshViewsLeft()
{
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    // The premium count is the limit minus today's views, so a limit of 5 with 2 views shows 3.
    // The coin line prints getcoinLimit() without any subtraction.
    const int32_t premiumLeft = videos->dailyLimit(VideoPlacementLuckyDraw) - videos->viewsToday(VideoPlacementLuckyDraw);
    if (premiumViewsLeft)
        premiumViewsLeft->updateText(rewards::localizedFormat("TEXT_FREE_DIAMOND_DAYS", "d", {premiumLeft}));
    if (coinViewsLeft)
        coinViewsLeft->updateText(rewards::localizedFormat("TEXT_FREE_DIAMOND_DAYS", "d", {videos->getcoinLimit()}));
}

void PopupDiamondVideo::selectTab(int32_t tab)
{
    // Without this return, pressing the current tab would flip both tabs and highlight the wrong
    // one.
    if (tab == currentTab)
        return;
    if (premiumTab)
        premiumTab->seltab();
    if (coinTab)
        coinTab->seltab();
    currentTab = tab;
    VorbelUtil::changeFrameForSprite(picture.get(), tab == 1 ? "mianfeizuanshi1.png" : "Registecash2.png");
    const bool premium = tab == 1;
    for (const auto& node : {std::static_pointer_cast<engine::Node>(premiumButton), std::static_pointer_cast<engine::Node>(premiumViewsLeft)})
        if (node)
            node->setVisible(premium);
    for (const auto& node : {std::static_pointer_cast<engine::Node>(coinButton), std::static_pointer_cast<engine::Node>(coinViewsLeft),
                             std::static_pointer_cast<engine::Node>(coinDayText)})
        if (node)
            node->setVisible(!premium);
    // Countdowns are only hidden here, never shown. The next update shows the one of the new tab
    // if its placement still has a wait.
    if (premiumCountdown && !premium)
        premiumCountdown->setVisible(false);
    if (coinCountdown && premium)
        coinCountdown->setVisible(false);
}

void PopupDiamondVideo::buttonClicked(int32_t buttonId)
{
    if (buttonId == 2 || buttonId == 3) {
        selectTab(buttonId - 1);
        return;
    }
    // While a premium grant is unanswered, neither tab can start another video. Switching tabs was
    // handled above and still works.
    if (buttonId != kVideoButtonId || grantPending)
        return;
    if (currentTab == 1) {
        playVideo<PopupDiamondVideo>(*this, VideoPlacementLuckyDraw, [](PopupDiamondVideo& popup, int endType) {
            if (endType != 1)
                return;
            disPlayLoader(1);
            popup.grantPending = true;
            // A second weak reference, because the popup can also close between the end of the
            // video and the answer to the grant.
            qv_weak<PopupDiamondVideo> self = popup.weakSelf<PopupDiamondVideo>();
            rewards::grantPremium(kPremium, rewards::kinds::kFreePremium, [self](const ErrorNetMsg& outcome) {
                // The loader is removed before the popup is looked up, so it goes away even if the
                // popup has closed. The pending flag is likewise cleared on success and on
                // failure, otherwise a failed grant would block the button for good.
                disPlayLoader(0);
                auto alive = self.lock();
                if (alive)
                    alive->grantPending = false;
                // An error is shown even without the popup. The steps further down need its nodes
                // and run only while it is alive.
                if (outcome.kind != 0) {
                    displayTipsMsg(outcome.message);
                    return;
                }
                if (!alive)
                    return;
                QVUtils::dispatchCustomEvent(alive->eventName("CASH_AMOUNT_UPDATED"), alive.get());
                alive->refreshViewsLeft();
                SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("results_plutonium_stack.aifc", 1.0f);
                flyFromBeside(*alive, "premium_amount_icon_currency.png");
            });
        });
    } else {
        // Uses the same placement and coin amount as PopupCoinsVideo, 2000 per video. The coins
        // are added at once, so this branch needs neither loader nor pending flag.
        playVideo<PopupDiamondVideo>(*this, VideoPlacementFreeCoins, [](PopupDiamondVideo& popup, int endType) {
            if (endType != 1)
                return;
            GameData::sharedData()->addCashWithAmount(PopupCoinsVideo::kCoins, false);
            PlayerDataServer::sendGrantNow();
            QVUtils::dispatchCustomEvent(popup.eventName("CASH_AMOUNT_UPDATED"), &popup);
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("results_plutonium_stack.aifc", 1.0f);
            flyFromBeside(popup, "currency_shop_coins_1.png");
            popup.refreshViewsLeft();
        });
    }
}

// Polls both placements on each call, the hidden tab's too, so its button already has the right
// state when selected. A greyed button keeps its press data enabled; playVideo turns such a press
// away.
void PopupDiamondVideo::update(float dt)
{
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    struct Row {
        int32_t placement;
        int32_t tab;
        std::shared_ptr<ButtonGraphics> look;
        std::shared_ptr<TextContainer> countdown;
    };
    for (const Row& row : {Row{VideoPlacementLuckyDraw, 1, premiumButton, premiumCountdown}, Row{VideoPlacementFreeCoins, 2, coinButton, coinCountdown}}) {
        if (!row.look)
            continue;
        const std::shared_ptr<ButtonData> button = videoButtonData(row.tab);
        // Reset for each row, so a wait from the first placement cannot leak into the second.
        int32_t wait = 0;
        if (videos->canPlayAdWithPlacementId(row.placement, &wait)) {
            row.look->showEnabledState();
            if (row.countdown)
                row.countdown->setVisible(false);
            // The check limits the call to a change of state instead of repeating it on every
            // update.
            if (button && !button->isHighlighted())
                button->highlightButton();
        } else {
            row.look->showDisabledState();
            if (button && button->isHighlighted())
                button->stopHighlightingButton();
            if (row.countdown) {
                // With no wait to count down, such as when there is just no video, the label stays
                // hidden. A wait of 90 writes the formatted time, and the label is shown only if
                // its tab is the current one.
                if (wait < 1) {
                    row.countdown->setVisible(false);
                } else {
                    row.countdown->updateText(TimerController::formatTime(wait, 6));
                    if (currentTab == row.tab)
                        row.countdown->setVisible(true);
                }
            }
        }
    }
    PopupController::update(dt);
}
