// The boss challenge behind its buttons: the milestone row, boss rewards with their icon flights and summon
// results, the area milestone through the game server and the way to the kill-time ranking.

#include "module/data/PlayerDataServer.h"
#include "module/popups/challenge/PopupBossChallenge.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/events/EventCustom.h"
#include "engine/scene/Director.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/ErrorNetMsg.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/challenge/ChallengePieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"

using challenge_pieces::localized;

namespace {

// The kind picks the branch in claimBossReward that pays the reward, and with it what the amount
// and id of a table row mean.
enum class RewardKind { Coins, Conversation, Zombie, Ammunition, Item };

// One row of the reward table, read by claimBossReward. Quality and level count for zombie rows
// alone; the other rows leave them at 0.
struct BossReward {
    RewardKind kind;
    /// Coins, ammunition count, or the conversation's value.
    int32_t amount;
    /// The equipment, the zombie kind (-1 any unlocked kind) or the conversation.
    int32_t id;
    int32_t quality;
    int32_t level;
    // Null means no icon flight: claimBossReward returns before it starts one.
    const char* icon;
    double iconScale;
};

constexpr const char* kCoin = "animated_coin_020.png";

// By boss 1 to 25.
constexpr std::array<BossReward, 25> kRewards{{
    {RewardKind::Coins, 1500, 0, 0, 0, kCoin, 0.8},
    {RewardKind::Conversation, 1, 112, 0, 0, nullptr, 0},
    {RewardKind::Zombie, 1, 4, 2, 2, nullptr, 0},
    {RewardKind::Ammunition, 5, 4, 0, 0, "resweapons.png", 0.5},
    {RewardKind::Coins, 3000, 0, 0, 0, kCoin, 1.0},
    {RewardKind::Coins, 4500, 0, 0, 0, kCoin, 1.0},
    {RewardKind::Conversation, 1, 112, 0, 0, nullptr, 0},
    {RewardKind::Zombie, 1, 9, 2, 3, nullptr, 0},
    {RewardKind::Ammunition, 5, 20, 0, 0, "equipment_icon_trap.png", 0.5},
    {RewardKind::Coins, 9000, 0, 0, 0, kCoin, 1.0},
    {RewardKind::Coins, 15000, 0, 0, 0, kCoin, 1.0},
    {RewardKind::Conversation, 1, 112, 0, 0, nullptr, 0},
    {RewardKind::Zombie, 1, 14, 2, 4, nullptr, 0},
    {RewardKind::Ammunition, 5, 7, 0, 0, "challenge_icon_equipment_teslatrap.png", 0.8},
    {RewardKind::Coins, 30000, 0, 0, 0, kCoin, 1.0},
    {RewardKind::Coins, 20000, 0, 0, 0, kCoin, 1.0},
    {RewardKind::Conversation, 1, 113, 0, 0, nullptr, 0},
    {RewardKind::Zombie, 1, 19, 2, 6, nullptr, 0},
    {RewardKind::Item, 5, 21, 0, 0, "equipment_icon_trap_flying.png", 0.45},
    {RewardKind::Coins, 40000, 0, 0, 0, kCoin, 1.0},
    {RewardKind::Coins, 30000, 0, 0, 0, kCoin, 1.0},
    {RewardKind::Ammunition, 10, 15, 0, 0, "equipment_icon_freezer_gun_ammo.png", 0.8},
    {RewardKind::Zombie, 1, 24, 2, 6, nullptr, 0},
    {RewardKind::Conversation, 2, 112, 0, 0, nullptr, 0},
    {RewardKind::Zombie, 1, -1, 4, 1, nullptr, 0},
}};

// Indexed by area index, so the order must match getindexForRankingData: swamp is 0, lagoon is 4.
constexpr std::array<const char*, 5> kAreaRewardTexts{"TEXT_SWAMP_REWARD", "TEXT_BEACH_REWARD", "TEXT_SNOW_REWARD", "TEXT_CITY_REWARD",
                                                      "TEXT_LAGOON_REWARD"};

/// Milestone requests on their way, by area index. They outlive the popup that sent them, so a popup opened
/// again before the reply cannot send a second request for the same milestone.
std::array<bool, 5>& pendingMilestones()
{
    // The flags start false and live as long as the program. claimMilestone sets one before its
    // request and clears it in the reply.
    static std::array<bool, 5> pending{};
    return pending;
}

PopupBossChallenge::SummonPopupMaker& summonMaker()
{
    // Empty until setSummonPopupMaker is called, which addExchangeZombie tests before it calls the
    // maker.
    static PopupBossChallenge::SummonPopupMaker maker;
    return maker;
}

} // namespace

void PopupBossChallenge::setSummonPopupMaker(SummonPopupMaker maker) { summonMaker() = std::move(maker); }

bool PopupBossChallenge::milestoneRequestPending(int32_t areaIndex)
{
    // The range check has to come before the array access. An index outside 0 to 4 reports false,
    // so callers that go on to write the flag must bring a valid index themselves.
    return areaIndex >= 0 && areaIndex < 5 && pendingMilestones()[static_cast<std::size_t>(areaIndex)];
}

// Adds the look to contentRoot and hands it back for the caller to place. With withData false no
// button record is made, so the look is drawn without an id to click. Returns null when the look
// cannot be created, and callers check for that before positioning.
std::shared_ptr<ButtonGraphics> PopupBossChallenge::registeredButton(int look, int32_t buttonId, bool withData)
{
    auto graphics = ButtonGraphics::create(look);
    if (!graphics)
        return nullptr;
    graphics->setAnchorPoint(engine::Vec2(0, 0));
    contentRoot->addChild(graphics.get(), 5);
    if (withData) {
        auto button = ButtonData::create();
        button->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode, buttonId, kKindPlain);
        addButtonData(button);
    }
    return graphics;
}

// --- The milestone row ---

void PopupBossChallenge::create5AndRewardLabel(int32_t area)
{
    // The row hangs on contentRoot and not on the area page, so emptying the page does not take it
    // away. Without this step the new row would be drawn over the old one.
    if (milestoneRowBuilt) {
        for (const auto& node : std::initializer_list<std::shared_ptr<engine::Node>>{milestoneCountText, milestoneRewardText, milestoneButton, rankingButton})
            if (node)
                node->removeFromParent();
    }
    // Drops the records of ids 25 to 39, whichever area they came from; otherwise the swamp's
    // ranking button 35 would stay registered beside the beach's 36. The inner loop repeats until
    // the id is no longer found, which covers an id registered more than once.
    for (int32_t id = kFirstMilestoneButton; id < kFirstRankingButton + 5; ++id)
        while (buttonWithId(id))
            removeButtonWithId(id);
    const auto& record = GameData::sharedData()->bossChallengeInfo();
    milestoneRowBuilt = true;
    const int32_t i = getindexForRankingData(area);
    // The count is just read here, so claimedCounts must be up to date for the area before the row
    // is built.
    const int32_t count = claimedCounts[static_cast<std::size_t>(i)];
    const bool claimed = record && boss_challenge::milestoneClaimed(*record, i);
    // The milestone needs all five rewards of the area, and a milestone already claimed wins over
    // the count. A count of 4 gives look 182, a count of 5 gives look 181, and after the claim it
    // is look 183.
    const bool claimable = !claimed && count > 4;

    milestoneCountText = TextContainer::create(challenge_pieces::localizedFormat("TEXT_NUM", "d", {count}), 11, 0.35f, false);
    milestoneRewardText = TextContainer::create(localized(kAreaRewardTexts[static_cast<std::size_t>(i)]), 11, 0.35f, false);
    const std::array<std::pair<std::shared_ptr<TextContainer>, engine::Vec2>, 2> texts{
        std::make_pair(milestoneCountText, engine::Vec2(-210, -233)), std::make_pair(milestoneRewardText, engine::Vec2(-210, -263))};
    for (const auto& [text, at] : texts) {
        if (!text)
            continue;
        text->updateColor(engine::Color3B(255, 255, 0));
        text->setPosition(at);
        contentRoot->addChild(text.get(), 5);
    }
    // A button record is made for the claimable state alone, so the other two looks do not react.
    // The id carries the area index: snow, index 2, gets 27.
    milestoneButton = registeredButton(claimable ? 181 : claimed ? 183 : 182, kFirstMilestoneButton + i, claimable);
    if (milestoneButton)
        milestoneButton->setPosition(150, -269);
    // The ranking can be opened in every state of the milestone, so this button always asks for a
    // record.
    rankingButton = registeredButton(191, kFirstRankingButton + i, true);
    if (rankingButton)
        rankingButton->setPosition(322, -269);
}

// --- Buttons ---

void PopupBossChallenge::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>&, const std::shared_ptr<ButtonData>&)
{
    // The touch point and button data are not needed; both overloads end in the same dispatch by
    // id.
    buttonClicked(buttonId);
}

// Splits the ids by range: 0 to 24 are boss rewards, 25 to 29 milestones, 35 and up the ranking.
// Ids 30 to 34 do nothing beyond the click sound.
void PopupBossChallenge::buttonClicked(int32_t buttonId)
{
    popup_pieces::playSound("menu_select.aifc");
    if (buttonId >= 0 && buttonId < boss_challenge::kBosses)
        claimBossReward(buttonId);
    else if (buttonId >= kFirstMilestoneButton && buttonId < kFirstMilestoneButton + 5)
        claimMilestone(buttonId - kFirstMilestoneButton);
    else if (buttonId >= kFirstRankingButton)
        openRanking();
}

void PopupBossChallenge::claimBossReward(int32_t buttonId)
{
    const auto data = GameData::sharedData();
    const auto& record = data->bossChallengeInfo();
    // Button ids count from 0 and bosses from 1. The record functions and card tags take the boss
    // number, while kRewards is indexed by the button id.
    const int boss = buttonId + 1;
    // Paid once: only a boss beaten in time whose reward is still open pays.
    if (!record || boss_challenge::rewardClaimed(*record, boss) || !boss_challenge::beatenInTime(*record, boss))
        return;
    // Integer division groups the bosses in fives: boss 5 gives 4 / 5 + 1 = 1 and area 100, boss 6
    // gives area 200, boss 25 gives area 500.
    const int32_t area = ((boss - 1) / 5 + 1) * 100;
    const auto page = pageOf(area);
    const BossReward& reward = kRewards[static_cast<std::size_t>(buttonId)];
    // Bosses 3 and 23 hand their zombie over before the flag is saved, the others after the page is rebuilt.
    const bool zombieFirst = reward.kind == RewardKind::Zombie && (boss == 3 || boss == 23);
    if (zombieFirst)
        addExchangeZombie(reward.level, reward.quality, reward.amount, reward.id);
    // Apart from the two zombie cases above, the flag is set and saved before anything is paid, so
    // a second click on the same card stops at the check at the top. It must also precede
    // updateAllState, which redraws the page from the record.
    boss_challenge::setRewardClaimed(*record, boss);
    data->saveBossChallengeTimeData();
    updateAllState(page, area);
    switch (reward.kind) {
    case RewardKind::Coins: data->cashBoughtWithAmount(reward.amount); break;
    case RewardKind::Conversation:
        if (tutorialLayer) {
            tutorialLayer->removegiftBagAction();
            tutorialLayer->showConversationWithId(reward.id, reward.amount);
        }
        break;
    case RewardKind::Ammunition: data->buyFiveAmmoForEquipment(reward.id, reward.amount, false); break;
    case RewardKind::Item: GameDataNew::sharedData()->addProperty(std::string("eK"), reward.amount); break;
    case RewardKind::Zombie:
        if (!zombieFirst)
            addExchangeZombie(reward.level, reward.quality, reward.amount, reward.id);
        break;
    }
    // Conversation and zombie rows have no icon and end here, as they bring up a display of their
    // own.
    if (!reward.icon)
        return;
    std::function<void()> landed;
    // Coins refresh the owner's counters when the icon lands, not when the amount is booked. The
    // other icons have nothing to refresh.
    if (reward.kind == RewardKind::Coins)
        landed = [this] { cashAmountUpdate(); };
    else
        landed = [] {};
    // Looked up after updateAllState because that call empties the page, so a card fetched earlier
    // would be a removed one. A null card makes the flight start from contentRoot instead.
    engine::Node* card = page ? page->getChildByTag(boss) : nullptr;
    tweenCoinsToPlayer(card, 0, reward.iconScale, engine::Vec2(0, -120), reward.icon, std::move(landed));
}

// Asks the server for the area milestone and marks the record when the reply reports success. The
// index comes from buttonClicked, whose range check keeps it within 0 to 4.
void PopupBossChallenge::claimMilestone(int32_t areaIndex)
{
    if (milestoneRequestPending(areaIndex))
        return;
    const auto& record = GameData::sharedData()->bossChallengeInfo();
    if (!record || boss_challenge::milestoneClaimed(*record, areaIndex))
        return;
    // Set before the request goes out, so that the check at the top already holds back a repeat
    // while the reply is awaited.
    pendingMilestones()[static_cast<std::size_t>(areaIndex)] = true;
    disableButtons();
    disPlayLoader(1);
    qv_weak<PopupController> weak = weakSelf();
    // The reply may arrive after the popup has gone, so the callback holds a weak pointer and the
    // index, never this.
    NetDataMgr::getInstance()->bossXChallenge(areaIndex, [weak, areaIndex](const ErrorNetMsg& outcome) {
        // Cleared before any return in the callback, so a refused claim can be tried again. The
        // loader is likewise taken down whatever the outcome and whether or not the popup is still
        // there.
        pendingMilestones()[static_cast<std::size_t>(areaIndex)] = false;
        disPlayLoader(0);
        auto held = std::static_pointer_cast<PopupBossChallenge>(weak.lock());
        const bool open = held && held->stillOpen();
        if (open)
            held->enableButtons();
        // Kind 0 is success. Anything else shows the message and leaves the record as it was.
        if (outcome.kind != 0) {
            displayTipsMsg(outcome.message);
            return;
        }
        // The server has granted it: the record keeps that even when the popup is gone.
        const auto data = GameData::sharedData();
        if (const auto& record = data->bossChallengeInfo()) {
            boss_challenge::setMilestoneClaimed(*record, areaIndex);
            data->saveBossChallengeTimeData();
        }
        if (!open)
            return;
        // Turns the index back into an area id, 2 into 300. The redraw has to follow
        // setMilestoneClaimed, or the row would still offer the claim.
        held->updateAllState(held->pageOf((areaIndex + 1) * 100), (areaIndex + 1) * 100);
        held->cashAmountUpdate();
    });
}

// Opens the list at once when rankings for the area are already held; otherwise it locks the
// buttons, requests them and opens the list from the reply.
void PopupBossChallenge::openRanking()
{
    // Copied now so that the reply opens the list for the area that was asked for, whatever
    // currentArea is by then.
    const int32_t area = currentArea;
    const int32_t i = getindexForRankingData(area);
    const auto open = [](PopupBossChallenge& popup, int32_t shown) {
        // Must be written before the event is sent, because the list takes its area from this
        // static and the event carries no data.
        bossRanklistArea = shown;
        QVUtils::dispatchCustomEvent(popup.eventName("EVENT_popupBossRanklist"), nullptr);
        popup.minimizePopup();
    };
    if (!GameDataNew::sharedData()->rankings(i, 0).empty()) {
        open(*this, area);
        return;
    }
    disableButtons();
    qv_weak<PopupController> weak = weakSelf();
    NetDataMgr::getInstance()->bossRanking(area + 1, 0, 50, [weak, area, open](const ErrorNetMsg& outcome) {
        auto held = std::static_pointer_cast<PopupBossChallenge>(weak.lock());
        // Unlike the milestone reply there is nothing to record here, so a closed popup ends the
        // matter without even an error message.
        if (!held || !held->stillOpen())
            return;
        held->enableButtons();
        if (outcome.kind != 0) {
            displayTipsMsg(outcome.message);
            return;
        }
        // The tab may have changed meanwhile only if the lock failed; the list shows the area asked for.
        open(*held, area);
    });
}

// --- Zombies, nested popups and counters ---

void PopupBossChallenge::addExchangeZombie(int32_t level, int32_t quality, int32_t count, int32_t kind)
{
    const auto mirror = GameDataNew::sharedData();
    // The order of arguments differs from this method's own: kind comes before count. Boss 8
    // arrives as level 3, quality 2, count 1, kind 9 and is passed on as 0, 3, 2, 9, 1.
    mirror->addZombie(0, level, quality, kind, count);
    PlayerDataServer::sendGrantNow();
    // Taken as a copy, so the list handed to the summon popup does not depend on the mirror's
    // list, which is cleared below.
    const std::vector<StoredZombiePtr> zombies = mirror->grantedZombies();
    if (summonMaker()) {
        if (auto shown = summonMaker()(1, zombies))
            openPopupWithPopupController(shown);
    } else {
        qv::log("boss challenge: %zu zombies granted, no summon popup to show them", zombies.size());
    }
    AnalyticsHelper::trackUsedPlutoniumForZombieConjure(60);
    // Comes last, after the list has been read, so that the next grant does not show these zombies
    // again.
    mirror->clearGrantedZombies();
}

void PopupBossChallenge::openPopupWithPopupController(const std::shared_ptr<PopupController>& child)
{
    if (!child)
        return;
    disableButtons();
    qv_weak<PopupController> weak = weakSelf();
    PopupController* raw = child.get();
    // The listeners are kept in the child's own list and hold this popup weakly, so neither popup
    // keeps the other alive through them.
    child->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        QVUtils::sprintf("%s_%d", "ANIMATED_OUT", child->popupType), [weak, raw](engine::EventCustom* event) {
            // The event name carries just the popup type, so another popup of the same type sends
            // the same name. The sender's address tells them apart; raw is compared and never
            // dereferenced.
            if (event->getUserData() != raw)
                return;
            if (auto held = std::static_pointer_cast<PopupBossChallenge>(weak.lock()); held && held->stillOpen())
                held->popupAnimatedOut();
        }));
    // The sender is not compared here: an update from any popup of the child's type leads to a
    // refresh, which cashAmountUpdate passes on to this popup's own owner.
    child->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        QVUtils::sprintf("%s_%d", "CASH_AMOUNT_UPDATED", child->popupType), [weak](engine::EventCustom*) {
            if (auto held = std::static_pointer_cast<PopupBossChallenge>(weak.lock()); held && held->stillOpen())
                held->cashAmountUpdate();
        }));
    // The child is detached first because a node can have one parent at a time.
    child->removeFromParent();
    // Layer 800 puts the child above the milestone row at 5 and below the flying icons at 1001.
    contentRoot->addChild(child.get(), 800);
    child->setPosition(0, 0);
    child->animateIn();
}

void PopupBossChallenge::cashAmountUpdate()
{
    // The 19 is kPopupType, and the name has the same form that openPopupWithPopupController
    // listens for on its children.
    QVUtils::dispatchCustomEvent(QVUtils::sprintf("%s_%d", "CASH_AMOUNT_UPDATED", 19), this);
}

// Kind 0 passes the amount straight to conversation 112. Other kinds store it in rewardAmount
// first and then show conversation 114 with a fixed 1. Without a tutorial layer nothing happens.
void PopupBossChallenge::addResource(int32_t kind, int32_t amount)
{
    if (!tutorialLayer)
        return;
    tutorialLayer->removegiftBagAction();
    if (kind == 0) {
        tutorialLayer->showConversationWithId(112, amount);
    } else {
        tutorialLayer->rewardAmount = amount;
        tutorialLayer->showConversationWithId(114, 1);
    }
}

// --- Icon flights ---

void PopupBossChallenge::tweenCoinsToPlayer(engine::Node* card, int kind, double scale, const engine::Vec2& point,
                                            const std::string& frameName, std::function<void()> callback)
{
    auto icon = QVUtils::createSprite(frameName);
    if (!icon)
        return;
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    icon->setScale(static_cast<float>(scale));
    // The point is local to the card, or to contentRoot without one. It goes through world space
    // because the icon is a child of contentRoot, whose coordinates differ from the card's.
    const engine::Vec2 world = card ? card->convertToWorldSpace(point) : contentRoot->convertToWorldSpace(point);
    icon->setPosition(contentRoot->convertToNodeSpace(world));
    contentRoot->addChild(icon.get(), 1001);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    engine::Vec2 worldTarget;
    // The target is a share of the visible size, so it keeps its place near the top right corner
    // on any screen. With 1000 x 500 visible, kind 0 flies to (885, 460) and kind 1 to (980, 460).
    if (kind == 0)
        worldTarget = engine::Vec2(visible.width - 0.115f * visible.width, visible.height - 0.08f * visible.height);
    else if (kind == 1)
        worldTarget = engine::Vec2(visible.width - 0.02f * visible.width, visible.height - 0.08f * visible.height);
    else
        return;
    const engine::Vec2 target = contentRoot->convertToNodeSpace(worldTarget);
    const engine::Vec2 start = icon->getPosition();
    engine::BezierConfig curve;
    curve.endPosition = target;
    // Both control points stay near the starting height, so the icon moves sideways first and
    // climbs late. From (0, -120) to (300, 250) they are (250, -120) and (300, -100).
    curve.controlPoint_1 = engine::Vec2(target.x - 50, start.y);
    curve.controlPoint_2 = engine::Vec2(target.x, start.y + 20);
    engine::Node* raw = icon.get();
    // The callback runs about 1.2 seconds after the start: 0.2 of waiting and 1.0 of flight.
    // RemoveSelf must stay last, since the step before it still uses the icon. That step holds a
    // raw pointer, as a shared one would make the icon own itself through its action.
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                             engine::EaseSineIn::create(engine::BezierTo::create(1.0f, curve)),
                                             engine::CallFunc::create([raw, callback] {
                                                 raw->setVisible(false);
                                                 if (callback)
                                                     callback();
                                             }),
                                             engine::RemoveSelf::create()));
}

void PopupBossChallenge::tweenCoinsToPlayer(int kind, double scale, const engine::Vec2& point, const std::string& frameName,
                                            std::function<void()> callback)
{
    // Without a card, the point is read in contentRoot's coordinates.
    tweenCoinsToPlayer(nullptr, kind, scale, point, frameName, std::move(callback));
}
