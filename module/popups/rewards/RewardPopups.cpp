/*
 * Opens the reward popups over a hub scene and tracks them until they have closed. The open
 * functions check whether there is something to show, create the popup and pass it to show, which
 * keeps it in a shared list, adds it to the scene, wires its events and animates it in. When the
 * popup reports that it has animated out, its listeners and list entry are dropped and the hub's
 * closed callback runs, which is also how one popup leads to the next. The last sign-in day is
 * kept in memory for the run.
 */
#include "module/popups/rewards/RewardPopups.h"

#include <algorithm>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/scene/Node.h"
#include "module/data/GameData.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/popups/rewards/PopupBuoy.h"
#include "module/popups/rewards/PopupLevelup.h"
#include "module/popups/rewards/PopupLucky.h"
#include "module/popups/rewards/PopupNewLvPackage.h"
#include "module/popups/rewards/PopupOnline.h"
#include "module/popups/rewards/PopupOpenActivity.h"
#include "module/popups/rewards/PopupRegister.h"
#include "module/popups/rewards/PopupSlotMachine.h"
#include "module/popups/rewards/PopupSmallOffers.h"
#include "module/popups/rewards/PopupVideos.h"
#include "module/popups/rewards/PopupZombieWave.h"
#include "module/popups/rewards/PopupZombieWheel.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextManager.h"

namespace reward_popups {

namespace {

constexpr int kPopupZ = 800;
/// The day (counted from the player's first) the sign-in last showed itself in this run; -1 none.
int32_t signInShownDay = -1;

/// The popups opened here, kept until they have closed (the hub holds none itself). One whose hub went away
/// without closing it is let go at the next opening.
std::vector<std::shared_ptr<PopupController>>& openPopups()
{
    static std::vector<std::shared_ptr<PopupController>> popups;
    return popups;
}

// Besides the given popup this drops the ones that no longer have a parent, so passing nullptr is
// a pure clean-up.
void forget(const PopupController* popup)
{
    auto& popups = openPopups();
    popups.erase(std::remove_if(popups.begin(), popups.end(),
                                [popup](const std::shared_ptr<PopupController>& kept) { return kept.get() == popup || !kept->getParent(); }),
                 popups.end());
}

} // namespace

std::shared_ptr<PopupController> show(const Hub& hub, const std::shared_ptr<PopupController>& popup)
{
    if (!popup || !hub.scene)
        return nullptr;
    // Must come before the push_back: the new popup has no parent until addChild, so a clean-up in
    // between would throw it out of the list.
    forget(nullptr);
    openPopups().push_back(popup);
    hub.scene->addChild(popup.get(), kPopupZ);
    if (hub.currency)
        popup->linkCurrencyIndicator(hub.currency);
    if (hub.parts)
        popup->linkMachinePartsIndicator(hub.parts);
    // The popup owns the listeners, so a strong pointer captured in one of them would form a cycle
    // and keep it alive. The hub is captured by copy and needn't outlive this call, but its scene
    // stays a raw pointer.
    std::weak_ptr<PopupController> weak = popup;
    popup->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(popup->eventName("CASH_AMOUNT_UPDATED"), [hub] {
        if (hub.currency)
            hub.currency->updateCurrencyLabels();
        if (hub.parts)
            hub.parts->updateCurrencyLabels();
    }));
    popup->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        popup->eventName("ANIMATED_OUT"), [weak, hub](engine::EventCustom* event) {
            auto alive = weak.lock();
            // The user data tells which popup sent the event; one from another popup under the
            // same name is ignored.
            if (!alive || event->getUserData() != alive.get())
                return;
            if (hub.currency)
                hub.currency->updateCurrencyLabels();
            // The popup stays alive to the end of this frame; its listeners go now.
            std::vector<CustomListenerHandle> dropped;
            // This handler is itself registered through one of these handles. Swapped into a
            // local, they last until the handler returns, so its captured hub can still be used
            // for the closed callback below.
            dropped.swap(alive->ownerListeners);
            forget(alive.get());
            if (hub.closed)
                hub.closed(*alive);
        }));
    popup->animateIn();
    return popup;
}

std::shared_ptr<PopupController> openLuckyDraw(const Hub& hub) { return show(hub, PopupLucky::create()); }

std::shared_ptr<PopupController> openBuoy(const Hub& hub)
{
    std::shared_ptr<PopupBuoy> buoy = PopupBuoy::create();
    if (!buoy)
        return nullptr;
    // Only the copy gets the new callback. After a watched video the second popup is shown with
    // the original hub, so hub.closed hears of that popup's closing and not of the buoy's; without
    // a video it hears of the buoy directly.
    Hub next = hub;
    next.closed = [hub](PopupController& closed) {
        auto* popup = dynamic_cast<PopupBuoy*>(&closed);
        if (popup && popup->videoWatched)
            show(hub, PopupGet::create());
        else if (hub.closed)
            hub.closed(closed);
    };
    return show(next, buoy);
}

std::shared_ptr<PopupController> openOnlineReward(const Hub& hub)
{
    return PopupOnline::checkOnline() ? show(hub, PopupOnline::create()) : nullptr;
}

std::shared_ptr<PopupController> openLevelPackage(const Hub& hub)
{
    if (!PopupNewLvPackage::nextPackage())
        return nullptr;
    return show(hub, qv_engine_allocator<PopupNewLvPackage>::allocWith([](PopupNewLvPackage& popup) { return popup.init(); }));
}

std::shared_ptr<PopupController> openSignIn(const Hub& hub) { return show(hub, PopupRegister::create(hub.tutorialLayer)); }

// With an empty list this requests the activities, shows a loading tip and answers empty. Nothing
// here opens the popup once they arrive, so the caller has to call again.
std::shared_ptr<PopupController> openActivities(const Hub& hub, int32_t activityId)
{
    if (GameDataNew::sharedData()->activities().empty()) {
        NetDataMgr::getInstance()->eventlist();
        displayTipsMsg(TextManager::sharedManager()->localizedStringForKey("TEXT_ACTIVITY_LOADING"));
        return nullptr;
    }
    return show(hub, PopupOpenActivity_NET::createActivity(hub.tutorialLayer, activityId));
}

std::shared_ptr<PopupController> openSlotMachine(const Hub& hub) { return show(hub, PopupSlotMachine::createWithTutorialLayer(hub.tutorialLayer)); }

std::shared_ptr<PopupController> openLevelUp(const Hub& hub)
{
    // Made before the level rises: it presents the current level + 1.
    std::shared_ptr<PopupController> popup = show(hub, PopupLevelup::create());
    if (!popup)
        return nullptr;
    // Reached only when the popup was shown, so a failed creation leaves the level as it was. The
    // player's level rises before the missions are advanced.
    GameData::sharedData()->playerLeveledUp();
    LevelProgressionInfo::sharedInfo()->playerLevelUpped();
    return popup;
}

std::shared_ptr<PopupController> openZombieWave(const Hub& hub)
{
    // Runs before the popup is created, so the panel is built from the state this check leaves
    // behind.
    GameData::sharedData()->checkRestoreTime();
    return show(hub, PopupZombieWave::create());
}

std::shared_ptr<PopupController> openZombieWheel(const Hub& hub, int32_t area) { return show(hub, PopupZombieWheel::createWithWorldThemes(area)); }
std::shared_ptr<PopupController> openPowerUp(const Hub& hub) { return show(hub, PopupPowerUp::create()); }
std::shared_ptr<PopupController> openCoinsVideo(const Hub& hub) { return show(hub, PopupCoinsVideo::create()); }
std::shared_ptr<PopupController> openFindNowVideo(const Hub& hub, int32_t area) { return show(hub, PopupWatchVideo::createWithTheme(area)); }

std::shared_ptr<PopupController> showArrivalPopups(const Hub& hub)
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (!data)
        return nullptr;
    // The level-up takes precedence and leaves signInShownDay untouched, so the sign-in can still
    // appear at a later arrival on the same day.
    if (LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted())
        return openLevelUp(hub);
    const int32_t day = data->HowManyDays();
    if (day == signInShownDay || !PopupRegister::todayClaimable())
        return nullptr;
    // Marked on showing, not on claiming: a player who closes the sign-in unclaimed doesn't get it
    // again from here that day, unless the game restarts or forgetSignInShown is called.
    signInShownDay = day;
    return openSignIn(hub);
}

void forgetSignInShown() { signInShownDay = -1; }

} // namespace reward_popups
