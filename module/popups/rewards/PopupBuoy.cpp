/*
 * Turns one watched video into one random reward across two popups linked only by process-wide
 * state. PopupBuoy plays the video, and videoEnded stores a weighted draw in the static getindex,
 * raises videoWatched and closes. PopupGet reads getindex in its init, looks the row up in the
 * shared table and settles the amount before the claim button can pay it. Both inits load the
 * table first, so neither popup depends on the other having loaded it. Video and premium-grant
 * results arrive in callbacks that hold the popup weakly.
 */
#include "module/popups/rewards/PopupBuoy.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "module/data/PlayerDataServer.h"
#include "module/data/GameData.h"
#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr engine::Color3B kYellow{255, 228, 0};
constexpr engine::Color3B kPaleText{255, 240, 171};

} // namespace

// The function-local static is built on the first call and handed out by reference, so the loader,
// the draw and PopupGet work on the same rows. getindex is a position in them and keeps its
// meaning only while their order stays unchanged.
rewards::WeightedTable& PopupBuoy::buoyTable()
{
    static rewards::WeightedTable table;
    return table;
}

void PopupBuoy::loadBuoydata()
{
    rewards::loadWeightedTable("buoyPackage.csv", "subType", true, buoyTable());
}

std::shared_ptr<PopupBuoy> PopupBuoy::create()
{
    return qv_engine_allocator<PopupBuoy>::allocWith([](PopupBuoy& popup) { return popup.init(); });
}

// The type, title and size are filled before the base init runs, and contentRoot is used only
// after it has succeeded. A picture, panel or label that cannot be made is skipped without failing
// the popup.
bool PopupBuoy::init()
{
    loadBuoydata();
    popupType = kPopupType;
    titleString = TextManager::sharedManager()->localizedStringForKey("TEXT_UI_WATCH_VIDEO_TITLE");
    popupSize = engine::Size(680, 500);
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(17);
    if (auto buoy = QVUtils::createSprite("buoy_1.png", engine::Vec2(-220, 0)))
        contentRoot->addChild(buoy.get());
    if (auto buoy = QVUtils::createSprite("buoy_2.png", engine::Vec2(230, 90)))
        contentRoot->addChild(buoy.get());
    watchButton = createButtonWithType(131, kWatchButtonId);
    if (watchButton) {
        watchButton->setPosition(30, 80);
        watchButton->updateText("");
        if (auto button = buttonWithId(kWatchButtonId))
            button->highlightButton();
        const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
        const int32_t limit = videos->dailyLimit(VideoPlacementExploration);
        // Plays left over the daily limit: with a limit of 5 and 2 views today it reads "3/5". The
        // label is a child of watchButton, so its position is relative to the button.
        playsLabel = TextContainer::create(
            std::to_string(limit - videos->viewsToday(VideoPlacementExploration)) + "/" + std::to_string(limit), 11, 0.4f,
            false, 200);
        if (playsLabel) {
            playsLabel->updateColor(kYellow);
            playsLabel->setPosition(0, -70);
            watchButton->addChild(playsLabel.get(), 5);
        }
    }
    if (auto panel = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "generic_button_bg", 390, 215, 24, 0)) {
        panel->tintToColor(engine::Color3B(100, 124, 126));
        panel->setPosition(85, -105);
        contentRoot->addChild(panel.get());
    }
    if (auto about = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_BUOY_ABOUT"), 0, 0.6f,
                                           false, 500, 0, 1, 1)) {
        about->updateColor(kPaleText);
        about->setPosition(85, -105);
        contentRoot->addChild(about.get(), 1);
    }
    return true;
}

void PopupBuoy::buttonClicked(int32_t buttonId)
{
    if (buttonId != kWatchButtonId)
        return;
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    // The helper decides at the tap; the label built in init is display only. A refusal ends the
    // tap with nothing played and nothing drawn.
    if (!videos->canPlayAdWithPlacementId(VideoPlacementExploration))
        return;
    // The callback may come after the popup has gone, so it takes a weak pointer and then drops
    // the result: no draw happens and getindex keeps its value.
    qv_weak<PopupBuoy> self = weakSelf<PopupBuoy>();
    videos->playAdWithPlacementId(VideoPlacementExploration, [self](qv::FyberEndType endType) {
        if (auto popup = self.lock())
            popup->videoEnded(endType);
    });
}

void PopupBuoy::videoEnded(int endType)
{
    // Only end type 1 earns a draw, and a result that arrives while the popup is closing must not
    // replace the index already drawn.
    if (endType != 1 || closing)
        return;
    const rewards::WeightedTable& table = buoyTable();
    getindex = rewards::intervalPick(table.entries, table.entries.size(), table.totalWeight, engine::random01(), getindex);
    // Raised before animateOut because the flag is read once the popup has closed.
    videoWatched = true;
    animateOut();
}

std::shared_ptr<PopupGet> PopupGet::create()
{
    return qv_engine_allocator<PopupGet>::allocWith([](PopupGet& popup) { return popup.init(); });
}

bool PopupGet::init()
{
    PopupBuoy::loadBuoydata();
    popupType = kPopupType;
    titleString = TextManager::sharedManager()->localizedStringForKey("TEXT_UI_WATCH_VIDEO_TITLE");
    popupSize = engine::Size(680, 500);
    if (!PopupController::init())
        return false;
    updateTitleTextWithImage(38);
    const rewards::RewardList& rows = PopupBuoy::buoyTable().entries;
    // getindex starts at 0, so a filled table gives its first row even without a draw. An empty
    // table or an index past its end leaves reward empty, which the rest of init and the tap
    // handler test for.
    if (PopupBuoy::getindex >= 0 && PopupBuoy::getindex < static_cast<int>(rows.size()))
        reward = rows[static_cast<std::size_t>(PopupBuoy::getindex)];

    if (auto panel = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "generic_button_bg", 400, 90, 24, 0)) {
        panel->tintToColor(engine::Color3B(0, 0, 0));
        panel->updateOpacity(0.3f);
        panel->setPosition(0, 90);
        contentRoot->addChild(panel.get());
    }
    if (auto text = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_BUOY_GET"), 0, 0.6f, false,
                                          500, 0, 1, 1)) {
        text->updateColor(kPaleText);
        text->setPosition(0, 90);
        contentRoot->addChild(text.get(), 1);
    }
    // One full turn every six seconds, without end. Order 1 keeps the glow under the icon (2) at
    // the same point and under the amount (3).
    auto glow = popup_pieces::spriteOrEmpty("glow_lucky.png", engine::Vec2(0, -20));
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
    contentRoot->addChild(glow.get(), 1);

    claimButton = createButtonWithType(108, kClaimButtonId);
    if (claimButton) {
        claimButton->setPosition(0, -230);
        claimButton->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_EQUIPMENT_NORMAL_NAME_GET"));
        if (auto button = buttonWithId(kClaimButtonId))
            button->highlightButton();
    }
    if (!reward) {
        // An empty table draws nothing: there is nothing to claim.
        setClaimable(false);
        return true;
    }
    if (auto icon = QVUtils::createSprite(reward->icon, engine::Vec2(0, -20), reward->iconScale))
        contentRoot->addChild(icon.get(), 2);
    const int32_t level = GameData::sharedData()->playerLevel();
    // At level 10, entry ids up to 4 give 150 and ids 5 to 8 give 300; higher ids keep the table's
    // amount. This runs before the label is built and before a claim, so the number shown is the
    // number granted.
    if (reward->entryId <= 4)
        reward->num = level * 15;
    else if (reward->entryId <= 8)
        reward->num = level * 30;
    if (auto amount = TextContainer::create(std::to_string(reward->num), 11, 0.45f, false, 200)) {
        amount->setPosition(0, -110);
        contentRoot->addChild(amount.get(), 3);
    }
    return true;
}

// Switches the drawn button and its ButtonData together, since changing one alone would let look
// and behaviour disagree. Either may be null.
void PopupGet::setClaimable(bool claimable)
{
    const std::shared_ptr<ButtonData> button = buttonWithId(kClaimButtonId);
    if (claimable) {
        if (claimButton)
            claimButton->showEnabledState();
        if (button)
            button->enableButton();
    } else {
        if (claimButton)
            claimButton->showDisabledState();
        if (button) {
            button->stopHighlightingButton();
            button->disableButton();
        }
    }
}

void PopupGet::couldGatherRes(const std::string& frame)
{
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The flight starts 20 units below the middle of the visible area, converted into this popup's
    // own space.
    rewards::flyToCounters(*this, frame, convertToNodeSpace(engine::Vec2(visible.width / 2, visible.height / 2 - 20)), 0.02f,
                           reward ? reward->iconScale : 1.0f, true);
}

void PopupGet::buttonClicked(int32_t buttonId)
{
    if (buttonId != kClaimButtonId || claimed || !reward)
        return;
    // Set before anything is granted, so a second tap while the premium request is out stops at
    // the check above instead of asking twice.
    claimed = true;
    setClaimable(false);
    // Types other than 9 are granted on the spot and then sent to the server. Type 9 waits for the
    // answer to grantPremium, and its icon flies only when the outcome's kind is 0.
    if (reward->type != 9) {
        couldGatherRes(reward->icon);
        GameDataNew::sharedData()->getProduct(*reward, 1);
        PlayerDataServer::sendGrantNow();
        dispatchPopupEvent("CASH_AMOUNT_UPDATED");
        return;
    }
    qv_weak<PopupGet> self = weakSelf<PopupGet>();
    rewards::grantPremium(reward->num, rewards::kinds::kBuoy, [self](const ErrorNetMsg& outcome) {
        auto popup = self.lock();
        if (outcome.kind != 0) {
            displayTipsMsg(outcome.message);
            // Refused: nothing was paid, so the reward stays to be claimed.
            if (popup) {
                popup->claimed = false;
                popup->setClaimable(true);
            }
            return;
        }
        if (popup) {
            popup->couldGatherRes(popup->reward->icon);
            QVUtils::dispatchCustomEvent(popup->eventName("CASH_AMOUNT_UPDATED"), popup.get());
        }
    });
}
