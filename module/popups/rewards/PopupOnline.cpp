/*
 * Offers the current row of the online-time table and hands it out once its countdown has ended.
 * The misc record holds the row index and the countdown, and the popup reads both afresh instead
 * of keeping copies. init builds the controls for the current row, update follows the countdown,
 * and buttonClicked grants locally or through the server. finishClaim then advances the index and
 * either shows the next row or retires the buttons.
 */
#include "module/popups/rewards/PopupOnline.h"

#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/GameDataRecords.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/net/IAPHelper.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

namespace {

constexpr engine::Color3B kYellow{255, 228, 0};
constexpr engine::Color3B kPaleText{255, 240, 171};
constexpr int kStarsTag = 8800;

void addStars(const std::shared_ptr<engine::Sprite>& picture, int32_t count)
{
    // The same picture node serves one row after another, so stars of the previous row must go
    // first. They all share one tag and a removal takes one child at a time, hence the loop.
    while (picture->getChildByTag(kStarsTag))
        picture->removeChildByTag(kStarsTag, true);
    for (int32_t i = 0; i < count; ++i) {
        std::shared_ptr<engine::Sprite> star = QVUtils::createSprite("zombie_card_star.png");
        if (!star)
            return;
        // Stars overlap, stepping by 0.6 of their width: a width of 50 gives x positions 20, 50
        // and 80.
        star->setPosition(star->getContentSize().width * 0.6f * static_cast<float>(i) + 20, 8);
        picture->addChild(star.get(), 1, kStarsTag);
    }
}

} // namespace

rewards::RewardList& PopupOnline::onlineRows()
{
    static rewards::RewardList rows;
    return rows;
}

void PopupOnline::loadBuoydata()
{
    rewards::loadOnlineTable("onlinetime.csv", onlineRows());
}

bool PopupOnline::checkOnline()
{
    // The table has to be loaded before its size can be compared with the index. With three rows,
    // indexes 0 to 2 are claimable and 3 means that everything has been handed out. The sign is
    // tested before the cast, which would turn a negative index into a huge one.
    loadBuoydata();
    const auto& misc = GameData::sharedData()->getMiscData();
    return misc && misc->onlineRewardIndex >= 0 && static_cast<std::size_t>(misc->onlineRewardIndex) < onlineRows().size();
}

std::shared_ptr<PopupOnline> PopupOnline::create()
{
    return qv_engine_allocator<PopupOnline>::allocWith([](PopupOnline& popup) { return popup.init(); });
}

// Returns null when no row is left, so callers test the result or call checkOnline beforehand. The
// entry is returned by value and stays usable after the index has moved on.
rewards::RewardEntry PopupOnline::currentRow() const
{
    if (!checkOnline())
        return nullptr;
    return onlineRows()[static_cast<std::size_t>(GameData::sharedData()->getMiscData()->onlineRewardIndex)];
}

bool PopupOnline::init()
{
    loadBuoydata();
    popupType = kPopupType;
    titleString = TextManager::sharedManager()->localizedStringForKey("TIMELIMIT_ONLINE");
    popupSize = engine::Size(680, 500);
    if (!PopupController::init())
        return false;
    if (auto character = QVUtils::createSprite("tutorial_character_1.png", engine::Vec2(-290, -320), 1.0f, engine::Vec2(0.5f, 0))) {
        if (auto face = QVUtils::createSprite("tutorial_character_1_face_1.png", engine::Vec2(character->getContentSize().width / 2, 0),
                                              1.0f, engine::Vec2(0.5f, 0)))
            character->addChild(face.get());
        contentRoot->addChild(character.get());
    }
    if (auto panel = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "generic_button_bg", 500, 190, 24, 0)) {
        panel->tintToColor(engine::Color3B(100, 124, 126));
        panel->setPosition(85, -130);
        contentRoot->addChild(panel.get());
    }
    if (auto about = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_ONLINE_ABOUT"), 0, 0.6f,
                                           false, 480, 0, 1, 1)) {
        about->updateColor(kPaleText);
        about->setPosition(85, -130);
        contentRoot->addChild(about.get(), 1);
    }
    const rewards::RewardEntry row = currentRow();
    // Leaving here keeps claimButton empty, and update relies on that to do nothing for a popup
    // without a reward.
    if (!row) {
        // Nothing left: the panel only tells what online rewards are.
        return true;
    }
    auto glow = popup_pieces::spriteOrEmpty("glow_lucky.png", engine::Vec2(80, 120));
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
    contentRoot->addChild(glow.get(), 1);
    rewardPicture = popup_pieces::spriteOrEmpty(row->icon, engine::Vec2(80, 120));
    contentRoot->addChild(rewardPicture.get(), 2);
    if (IAPHelper::isShowAd()) {
        doubleButton = createButtonWithType(214, kDoubleButtonId);
        if (doubleButton)
            doubleButton->setPosition(-50, 10);
    }
    claimButton = createButtonWithType(153, kClaimButtonId);
    if (claimButton)
        claimButton->setPosition(210, 10);
    amountLabel = TextContainer::create("", 11, 0.45f, false, 200);
    if (amountLabel) {
        amountLabel->setPosition(80, 65);
        contentRoot->addChild(amountLabel.get(), 3);
    }
    countdownLabel = TextContainer::create("", 11, 0.45f, false, 200);
    if (countdownLabel) {
        countdownLabel->updateColor(kYellow);
        countdownLabel->setPosition(80, -10);
        contentRoot->addChild(countdownLabel.get(), 3);
    }
    // showRow fills the picture and amount label, so it has to follow their creation.
    showRow(row);
    // A countdown below 1 means the waiting time is over. Both buttons are highlighted just when
    // the popup opens with a reward that is already claimable.
    const bool ready = GameData::sharedData()->getMiscData()->onlineCountdown < 1;
    for (int32_t id : {kDoubleButtonId, kClaimButtonId})
        if (auto button = buttonWithId(id); button && ready)
            button->highlightButton();
    setButtonLooks(ready);
    return true;
}

void PopupOnline::showRow(const rewards::RewardEntry& row)
{
    if (rewardPicture) {
        VorbelUtil::changeFrameForSprite(rewardPicture.get(), row->icon);
        // Scale and stars belong to the row and are set again each time, because the sprite still
        // carries those of the row before.
        rewardPicture->setScale(row->iconScale);
        addStars(rewardPicture, row->quality);
    }
    if (amountLabel)
        amountLabel->updateText(std::to_string(row->num));
}

// Changes the look alone and does not block presses; buttonClicked checks the countdown for
// itself. The video button also stays dim while a double is already earned, even when the claim
// button is lit.
void PopupOnline::setButtonLooks(bool enabled)
{
    if (claimButton)
        enabled ? claimButton->showEnabledState() : claimButton->showDisabledState();
    if (doubleButton)
        enabled && !doubled ? doubleButton->showEnabledState() : doubleButton->showDisabledState();
}

void PopupOnline::update(float dt)
{
    PopupController::update(dt);
    // Covers a popup opened without a reward as well as one whose last row has just been claimed.
    if (!claimButton || !checkOnline())
        return;
    // The countdown is read here but not decreased. Since the looks are set again on every update
    // while it is below 1, the buttons light up without reopening the popup.
    const int32_t countdown = GameData::sharedData()->getMiscData()->onlineCountdown;
    if (countdown < 1) {
        setButtonLooks(true);
        if (countdownLabel)
            countdownLabel->setVisible(false);
    } else if (countdownLabel) {
        countdownLabel->updateText(TimerController::formatTime(countdown, 6));
        countdownLabel->setVisible(true);
    }
}

void PopupOnline::buttonClicked(int32_t buttonId)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // These conditions hold for both buttons, so a video can be started for a double just when the
    // row itself is claimable and no premium claim is waiting.
    if (claimPending || !checkOnline() || data->getMiscData()->onlineCountdown >= 1)
        return;
    if (buttonId == kClaimButtonId) {
        const rewards::RewardEntry row = currentRow();
        const int32_t times = doubled ? 2 : 1;
        // Type 9 is the premium reward and takes the server path below; anything else is granted
        // at once. A doubled row with num 10 grants or requests 20.
        if (row->type != 9) {
            GameDataNew::sharedData()->getProduct(*row, times);
            finishClaim(row);
            return;
        }
        // The premium part is the server's: the claim stands only once it has paid.
        rewards::claimWithPremium<PopupOnline>(
            *this, &PopupOnline::claimPending, row->num * times, rewards::kinds::kOnline,
            [row](PopupOnline& popup) { popup.finishClaim(row); },
            [] {
                // Closed meanwhile: the position still moves on, so the paid row is not offered again.
                const auto& misc = GameData::sharedData()->getMiscData();
                if (!misc)
                    return;
                // This repeats the bookkeeping of finishClaim without touching the popup. Limits
                // are in minutes and the countdown in seconds, so a next row with limit 10 sets
                // 600. After the last row the countdown is left as it is.
                misc->onlineRewardIndex += 1;
                if (checkOnline())
                    misc->onlineCountdown = onlineRows()[static_cast<std::size_t>(misc->onlineRewardIndex)]->limit * 60;
                GameData::sharedData()->saveMiscData();
            });
    } else if (buttonId == kDoubleButtonId && !doubled) {
        const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
        if (!videos->canPlayAdWithPlacementId(VideoPlacementActivityDouble))
            return;
        qv_weak<PopupOnline> self = weakSelf<PopupOnline>();
        videos->playAdWithPlacementId(VideoPlacementActivityDouble, [self](qv::FyberEndType endType) {
            // The next video is requested before the checks, so it is cached even if the popup has
            // closed or this video did not earn the double.
            FyberHelper::sharedHelper()->cacheAdForPlacementId(VideoPlacementActivityDouble);
            auto popup = self.lock();
            if (!popup || endType != 1)
                return;
            popup->doubled = true;
            if (popup->doubleButton)
                popup->doubleButton->showDisabledState();
        });
    }
}

// Moves the popup on after the reward has been granted or paid; it grants nothing itself. The row
// is passed in because currentRow gives a different one once the index has advanced.
void PopupOnline::finishClaim(const rewards::RewardEntry& row)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    couldGatherRes(row->icon);
    // The double covers one claim. Both buttons turn dim until update finds the next countdown
    // below 1.
    doubled = false;
    setButtonLooks(false);
    const auto& misc = data->getMiscData();
    misc->onlineRewardIndex += 1;
    data->saveMiscData();
    // The reward (doubled by a video or not) and its step are sent now, not with the periodic send.
    PlayerDataServer::sendGrantNow();
    // The index has already moved, so this is the following row. Its limit of 5, for example,
    // starts a countdown of 300 seconds.
    if (const rewards::RewardEntry next = currentRow()) {
        misc->onlineCountdown = next->limit * 60;
        showRow(next);
        return;
    }
    // No row is left: the button records are disabled so that presses stop, and the graphics are
    // hidden separately because they are distinct objects.
    for (int32_t id : {kDoubleButtonId, kClaimButtonId})
        if (auto button = buttonWithId(id)) {
            button->stopHighlightingButton();
            button->disableButton();
        }
    for (const auto& look : {claimButton, doubleButton})
        if (look)
            look->setVisible(false);
}

void PopupOnline::couldGatherRes(const std::string& frame)
{
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The flight starts 20 units below the middle of the visible area, converted into the popup's
    // space: on a 1000 by 600 area that is the point (500, 280) before conversion.
    rewards::flyToCounters(*this, frame, convertToNodeSpace(engine::Vec2(visible.width / 2, visible.height / 2 - 20)), 0.02f,
                           1.0f, true);
}
