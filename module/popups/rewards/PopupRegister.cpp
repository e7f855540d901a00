/*
 * Shows a seven-day sign-in calendar, one cell per day, and pays the current day's prize when its
 * cell is tapped. The claimed days live as bits of signInDay in the misc data: building the cells,
 * checking a tap and recording a claim all go through that mask. A finished video sets a flag that
 * doubles amounts, so it has to come before the claim, and claiming closes the video button. Days
 * 3 and 6 mark the day first and then ask the server for premium currency; the other days are
 * credited locally. Both routes end in claimEnding, which restyles the cell and runs the prize
 * step.
 */
#include "module/popups/rewards/PopupRegister.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/PlayerDataServer.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/rewards/RewardTables.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Days are counted from 0 to 6, and the same number serves as cell position, button id and bit in
// the claimed mask.
constexpr int32_t kDays = 7;
constexpr int32_t kNazhaAccessory = 37;
constexpr float kCellWidth = 220;
constexpr float kCellHeight = 210;

// A missing accessory record counts as not owned. The answer decides day 2 both when its cell is
// drawn and when its prize is paid, so the two places have to use this same test.
bool nazhaOwned()
{
    const auto accessory = GameData::sharedData()->accessoryDataWithId(kNazhaAccessory);
    return accessory && accessory->bought;
}

/// The grant id of a premium day: the player's calendar (its start), the cycle and the day. However often the
/// day is claimed (a game closed before the day's mark reached the server offers it again), the server pays it
/// once; it keeps grant ids per account, so the id need not name the player.
std::string dayGrantId(int32_t dayIndex)
{
    const std::shared_ptr<GameDataForMiscData> misc = GameData::sharedData()->getMiscData();
    // The longest result fits: 8 characters of prefix, three numbers of at most 11 characters with
    // their signs, two dashes and the terminator make 44 of the 64 bytes.
    char id[64];
    std::snprintf(id, sizeof id, "sign-in-%" PRId32 "-%" PRId32 "-%" PRId32, misc->createdTime, misc->signInValueB, dayIndex);
    return id;
}

} // namespace

// Describes what a day's cell shows and which picture flies on claiming; it pays nothing. The
// amounts are texts for one undoubled prize and are written again as numbers in couldGatherRes
// and, for days 3 and 6, in buttonClicked, so a changed prize must be changed in both places. Day
// 2 depends on whether the accessory is owned at the moment of the call.
PopupRegister::DayReward PopupRegister::rewardOfDay(int32_t dayIndex)
{
    const TextManager* texts = TextManager::sharedManager();
    switch (dayIndex) {
    case 0:
        return {"TEXT_REG_WEEK_1", "Registeres1.png", "200", "", false};
    case 1:
        return {"TEXT_REG_WEEK_2", "Registecash1.png", "5000", "currency_shop_coins_1.png", false};
    case 2:
        if (!nazhaOwned())
            return {"TEXT_REG_WEEK_3", "accessories_nazha_tab.png",
                    texts->localizedStringForKey("TEXT_ACCESSORY_NORMAL_NAME_NAZHA"), "", true};
        return {"TEXT_REG_WEEK_3", "Registecash2.png", "20000", "currency_shop_coins_1.png", false};
    case 3:
        return {"TEXT_REG_WEEK_4", "Registerdiamond.png", "100", "premium_amount_icon_currency.png", false};
    case 4:
        return {"TEXT_REG_WEEK_5", "Registezombie.png", "", "zombie_graphics_11.png", true};
    case 5:
        return {"TEXT_REG_WEEK_6", "Registeres2.png", "500", "", false};
    // Day 6 lands here, as would any number outside 0 to 5. The cell writes day 6's title itself,
    // so the title key is not used for it.
    default:
        return {"", "Registerdiamond.png", "150", "premium_amount_icon_currency.png", true};
    }
}

// --- The day cell ---

std::shared_ptr<RegisterSelectButton> RegisterSelectButton::createWithDays(int32_t dayIndex)
{
    return qv_engine_allocator<RegisterSelectButton>::allocWith(
        [dayIndex](RegisterSelectButton& cell) { return cell.initWithDays(dayIndex); });
}

bool RegisterSelectButton::initWithDays(int32_t day)
{
    // The day must be stored before init runs, because init picks the reward, the title and the
    // star row from it.
    dayIndex = day;
    return init();
}

// Builds the cell in layers by z-order: background, border, glow, picture, shine, then texts and
// stars. The style methods later change the background, title and picture kept here, and each of
// them tolerates a piece that could not be created.
bool RegisterSelectButton::init()
{
    if (!QVBase<engine::Sprite>::init())
        return false;
    const PopupRegister::DayReward reward = PopupRegister::rewardOfDay(dayIndex);
    background = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "tab_button_color", kCellWidth, kCellHeight, 50, 0);
    if (background) {
        background->tintToColor(engine::Color3B(86, 86, 81));
        addChild(background.get(), 0);
    }
    border = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "tab_button_border", kCellWidth, kCellHeight, 50, 0);
    if (border)
        addChild(border.get(), 1);
    glow = popup_pieces::spriteOrEmpty("big_icon_glow.png", engine::Vec2(0, 10));
    if (reward.turningGlow) {
        // One full turn takes six seconds and repeats without end. The turning glow is tinted and
        // nearly opaque (216 of 255), while the still one stays faint at 102.
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
        glow->setColor(engine::Color3B(97, 226, 233));
        glow->setOpacity(216);
    } else {
        glow->setOpacity(102);
    }
    addChild(glow.get(), 2);
    picture = popup_pieces::spriteOrEmpty(reward.picture, engine::Vec2(0, -16));
    picture->setScale(0.8f);
    addChild(picture.get(), 3);
    shine = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "tab_button_shine", 196, 72, 24, 0);
    if (shine) {
        shine->setPosition(0, 57);
        shine->updateOpacity(0.15f);
        addChild(shine.get(), 4);
    }
    // The seventh day's title is a fixed text of the calendar, not a text key.
    const std::string titleText = dayIndex == 6 ? std::string("第七天") : TextManager::sharedManager()->localizedStringForKey(reward.titleKey);
    title = TextContainer::create(titleText, 11, 0.45f, false, 144, 0, 1, 1);
    if (title) {
        title->setPosition(0, 66);
        addChild(title.get(), 5);
    }
    if (!reward.amountText.empty()) {
        amount = TextContainer::create(reward.amountText, 11, 0.45f, false, 144, 0, 1, 1);
        if (amount) {
            amount->setPosition(0, -74);
            addChild(amount.get(), 5);
        }
    }
    if (dayIndex == 4)
        for (int i = 0; i < 3; ++i)
            if (auto star = QVUtils::createSprite("zombie_card_star.png")) {
                // Each star is moved by 0.6 of its width, so neighbours overlap by 40 percent.
                // With a star 50 wide, the three would stand at x -55, -25 and 5.
                star->setPosition(static_cast<float>(i) * star->getContentSize().width * 0.6f - 55, -50);
                addChild(star.get(), 6);
            }
    return true;
}

// Marks the day that can be claimed now with a green background. Only the look changes; whether a
// tap counts is decided by the ButtonData and by the checks in buttonClicked.
void RegisterSelectButton::highlightButton()
{
    if (title)
        title->updateOpacity(1.0f);
    if (background)
        background->tintToColor(engine::Color3B(0, 150, 0));
    if (picture)
        picture->setOpacity(255);
}

// The look of a day that passed unclaimed: dark background, title at 30 percent and picture at 60
// percent (153 of 255).
void RegisterSelectButton::disableButton()
{
    if (title)
        title->updateOpacity(0.3f);
    if (background)
        background->tintToColor(engine::Color3B(40, 40, 40));
    if (picture)
        picture->setOpacity(153);
}

// Restores the neutral look the cell was built with. claimEnding uses it to take the green away
// before the claimed band is laid over the cell.
void RegisterSelectButton::EnabledButton()
{
    if (title)
        title->updateOpacity(1.0f);
    if (background)
        background->tintToColor(engine::Color3B(86, 86, 81));
    if (picture)
        picture->setOpacity(255);
}

// Lays a slanted band and text over the cell, above all its other layers. The flag makes a second
// call harmless, since otherwise another translucent band would be stacked on the first and darken
// it.
void RegisterSelectButton::hasGetButton()
{
    if (claimedMark)
        return;
    claimedMark = true;
    if (auto band = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "popup_box_color", 185, 62, 16, 0)) {
        band->tintToColor(engine::Color3B(0, 0, 0));
        band->updateOpacity(0.4f);
        band->setRotation(-30);
        addChild(band.get(), 10);
    }
    if (auto text = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_HAS_GET_SOME"), 11, 0.5f, false,
                                          200, 0, 1, 1)) {
        text->updateColor(engine::Color3B(251, 255, 129));
        text->setRotation(-30);
        addChild(text.get(), 11);
    }
}

// --- The calendar ---

std::shared_ptr<PopupRegister> PopupRegister::create(const std::shared_ptr<TutorialLayer>& layer)
{
    auto popup = qv_engine_allocator<PopupRegister>::allocWith([](PopupRegister& p) { return p.init(); });
    // The layer is attached only after init has finished, so init cannot use it. It may be null,
    // and couldGatherRes checks for that.
    if (popup)
        popup->tutorialLayer = layer;
    return popup;
}

bool PopupRegister::todayClaimable()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t today = data->checkHowManyDays();
    // Tests today's bit in the mask. With signInDay 5 (binary 101) days 0 and 2 are claimed, so on
    // day 3 the test is 5 & 8 = 0 and the day is open. Without misc data the answer is false.
    return data->getMiscData() && !(data->getMiscData()->signInDay & (1 << today));
}

bool PopupRegister::init()
{
    popupType = kPopupType;
    popupSize = engine::Size(860, 580);
    rewards::applyPopupFit(*this, -40);
    if (!PopupController::init())
        return false;
    const bool phone = HardwareDetection::platformType() == popup_pieces::kPhone;
    auto titleHolder = popup_pieces::holderSprite(engine::Vec2(0, popupSize.height / 2 - (phone ? 30 : 10)));
    // The title starts invisible at scale 0, waits a quarter of a second and then grows for half a
    // second, slightly past its final size before settling.
    titleHolder->setScale(0);
    titleHolder->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f),
                                                    engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, phone ? 0.8f : 1.0f))));
    if (auto back = QVUtils::createSprite("levelup_title_bg.png")) {
        back->setScale(1.2f, 1.0f);
        titleHolder->addChild(back.get());
        if (auto title = QVUtils::createSprite("Registetitle.png", engine::Vec2(0, 10)))
            titleHolder->addChild(title.get(), 1);
    }
    contentRoot->addChild(titleHolder.get(), 5);
    if (auto heading = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_REG_WEEK_TITLE"), 11, 0.5f,
                                             false, 600)) {
        heading->setPosition(0, 180);
        contentRoot->addChild(heading.get(), 4);
    }
    createBoxedAreaWithType(4, engine::Vec2(-100, -60), 620, 420, -1);
    createBoxedAreaWithType(4, engine::Vec2(320, 20), 206, 230, -1);

    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t today = data->checkHowManyDays();
    const int32_t mask = data->getMiscData() ? data->getMiscData()->signInDay : 0;
    bool todayOpen = false;
    for (int32_t d = 0; d < kDays; ++d) {
        // Days 0 to 5 fill a grid of three columns and two rows; day 6 stands alone in the box on
        // the right. Day 4, for example, has column 1 and row 1, which gives x = 200 - 300 = -100
        // and y = 40 - 200 = -160.
        const engine::Vec2 at = d < 6 ? engine::Vec2(static_cast<float>(d % 3) * 200 - 300, 40 - static_cast<float>(d / 3) * 200)
                                      : engine::Vec2(320, 20);
        auto holder = popup_pieces::holderSprite(at);
        contentRoot->addChild(holder.get(), 2);
        std::shared_ptr<RegisterSelectButton> cell = RegisterSelectButton::createWithDays(d);
        if (!cell)
            continue;
        holder->addChild(cell.get());
        cells.push_back(cell);
        std::shared_ptr<ButtonData> button = ButtonData::create();
        button->updateButtonWithSize(engine::Rect(-kCellWidth / 2, -kCellHeight / 2, kCellWidth, kCellHeight), holder, holder, d);
        addButtonData(button);
        // The claimed test comes first, so a claimed day keeps its band whether it is today or
        // earlier. A future day matches none of the branches: its button stays enabled, and
        // buttonClicked ignores the tap because the id is not today's.
        if (mask & (1 << d)) {
            cell->hasGetButton();
            button->disableButton();
        } else if (d == today) {
            holder->setName("control:sign-in-day");
            cell->highlightButton();
            todayOpen = true;
        } else if (d < today) {
            cell->disableButton();
            button->disableButton();
        }
    }
    if (IAPHelper::isShowAd()) {
        videoButton = createButtonWithType(205, kVideoButtonId);
        if (videoButton) {
            videoButton->setPosition(310, -160);
            std::shared_ptr<ButtonData> button = buttonWithId(kVideoButtonId);
            // Doubling is offered only while today's prize is still open; otherwise the button is
            // shown greyed out and takes no taps.
            if (todayOpen && button) {
                button->highlightButton();
            } else {
                videoButton->showDisabledState();
                if (button)
                    button->disableButton();
            }
        }
    }
    if (auto character = QVUtils::createSprite("tutorial_character_2.png", engine::Vec2(460, -160))) {
        character->setScaleX(-1);
        contentRoot->addChild(character.get(), 3);
    }
    return true;
}

void PopupRegister::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>& button)
{
    if (buttonId == kVideoButtonId) {
        const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
        if (!videos->canPlayAdWithPlacementId(VideoPlacementSignIn))
            return;
        // The popup may be closed while the video plays, so the callback holds it weakly and does
        // nothing once it is gone.
        qv_weak<PopupRegister> self = weakSelf<PopupRegister>();
        videos->playAdWithPlacementId(VideoPlacementSignIn, [self](qv::FyberEndType endType) {
            auto popup = self.lock();
            // Only end type 1 earns the doubling. After any other ending the video button stays
            // usable and the player can try again.
            if (!popup || endType != 1)
                return;
            popup->doubled = true;
            if (auto video = popup->buttonWithId(kVideoButtonId)) {
                video->stopHighlightingButton();
                video->disableButton();
            }
            if (popup->videoButton)
                popup->videoButton->showDisabledState();
        });
        return;
    }
    // The day is read again at the tap instead of being kept from init. If it moved on while the
    // popup was open, the cell highlighted earlier no longer matches and is ignored.
    const int32_t today = GameData::sharedData()->checkHowManyDays();
    // Three things stop a tap: a premium request still waiting for its answer, a cell that is not
    // today's, and a day whose bit is already set.
    if (claimPending || buttonId != today || (GameData::sharedData()->getMiscData()->signInDay & (1 << today)))
        return;
    const int32_t m = doubled ? 2 : 1;
    // These two days pay premium currency through the server, so their ending waits for the
    // answer. With the video watched, day 3 asks for 200 and day 6 for 300.
    if (today == 3 || today == 6) {
        claimPending = true;
        disPlayLoader(1);
        // Marked, and the mark sent, before the grant goes out: a grant whose answer a closed game never heard
        // is sent again at the next start and paid once, so that start must not offer the day a second time.
        // Should the mark still not reach the server, the day's own grant id keeps a second claim unpaid.
        markClaimed(today);
        PlayerDataServer::sendGrantNow();
        qv_weak<PopupRegister> self = weakSelf<PopupRegister>();
        rewards::grantPremium(m * (today == 3 ? 100 : 150), rewards::kinds::kSignIn, [self, today](const ErrorNetMsg& outcome) {
            // The loader is taken down before the popup is looked up, so it also disappears when
            // the popup was closed during the request.
            disPlayLoader(0);
            auto popup = self.lock();
            if (popup) {
                popup->claimPending = false;
            }
            if (outcome.kind != 0) {
                // Refused: nothing was paid, so the day may be claimed again.
                GameData::sharedData()->getMiscData()->signInDay &= ~(1 << today);
                GameData::sharedData()->saveMiscData();
                // The mark went out at once: so does its release, or a game ended before the periodic send
                // would come back with the day claimed and never paid.
                PlayerDataServer::sendGrantNow();
                displayTipsMsg(outcome.message);
                return;
            }
            // Nothing is lost by stopping here: on days 3 and 6 claimEnding only updates the look,
            // plays the sound and flies the icon, and the grant has already succeeded.
            if (!popup)
                return;
            QVUtils::dispatchCustomEvent(popup->eventName("CASH_AMOUNT_UPDATED"), popup.get());
            popup->claimEnding(today);
        }, dayGrantId(today));
        return;
    }
    markClaimed(today);
    dispatchPopupEvent("CASH_AMOUNT_UPDATED");
    claimEnding(today);
    // The day's mark and its prize go now, together: ended before the periodic send, the game came back with
    // neither, the day to claim again.
    PlayerDataServer::sendGrantNow();
}

// Sets the day's bit and saves. Setting it twice changes nothing, but the callers must have
// checked the bit beforehand, because this method does not report whether the day was already
// claimed.
void PopupRegister::markClaimed(int32_t dayIndex)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->getMiscData()->signInDay |= 1 << dayIndex;
    data->saveMiscData();
}

// The common last step of a claim, reached after the day is marked and, on premium days, after the
// server accepted. It must run once per claim, because couldGatherRes credits the local prizes
// without checking the mask.
void PopupRegister::claimEnding(int32_t dayIndex)
{
    if (dayIndex >= 0 && dayIndex < static_cast<int32_t>(cells.size())) {
        cells[static_cast<std::size_t>(dayIndex)]->EnabledButton();
        cells[static_cast<std::size_t>(dayIndex)]->hasGetButton();
    }
    if (auto button = buttonWithId(dayIndex))
        button->disableButton();
    // The button exists only when ads are shown. It is closed here because the prize is being paid
    // with the multiplier as it stands, and a later video could no longer double it.
    if (videoButton) {
        if (auto button = buttonWithId(kVideoButtonId)) {
            button->stopHighlightingButton();
            button->disableButton();
        }
        videoButton->showDisabledState();
    }
    couldGatherRes(dayIndex);
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("results_plutonium_stack.aifc", 1.0f);
}

// Credits the prizes of days 0, 1, 2, 4 and 5, then flies the reward's icon to the counters. Days
// 3 and 6 fall to the default branch, since the server grant has paid them already; crediting them
// here as well would pay twice.
void PopupRegister::couldGatherRes(int32_t dayIndex)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t m = doubled ? 2 : 1;
    // Read before the switch on purpose: day 2's reward depends on owning the accessory, which the
    // switch may change. Taken afterwards, the flying picture could belong to the coins rather
    // than to the accessory just given.
    const DayReward reward = rewardOfDay(dayIndex);
    switch (dayIndex) {
    case 0:
    case 5: {
        // Day 5 with the video watched gives 500 * 2 = 1000. The same doubled amount is handed to
        // the tutorial layer, when there is one, before its conversation starts.
        const int32_t amount = (dayIndex == 0 ? 200 : 500) * m;
        data->addMachinekAllres(amount);
        if (tutorialLayer) {
            tutorialLayer->rewardAmount = amount;
            tutorialLayer->removegiftBagAction();
            tutorialLayer->showConversationWithId(114, 1);
        }
        break;
    }
    case 1:
        data->addCashWithAmount(5000 * m, false);
        break;
    case 2:
        // A player without the accessory receives it and has it selected, and the multiplier plays
        // no part. One who owns it gets coins instead, 20000 or 40000 after a video.
        if (!nazhaOwned()) {
            data->buyAccessoryWithId(kNazhaAccessory, false);
            data->updateSelectedAccessoryWithId(kNazhaAccessory);
        } else {
            data->addCashWithAmount(20000 * m, false);
        }
        break;
    case 4:
        data->addZombieToStorageWithZombieID(11, 3, 1, m);
        break;
    default:
        break;
    }
    // An empty picture name means that nothing flies for this reward.
    if (*reward.flown) {
        const engine::Size visible = engine::Director::instance().getVisibleSize();
        rewards::flyToCounters(*this, reward.flown, convertToNodeSpace(engine::Vec2(visible.width / 2 - 100, visible.height / 2 - 17)),
                               0, 1.0f, true);
    }
}
