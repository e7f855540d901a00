/*
 * Turns a popup kind into the matching popup, so that callers need to know neither the classes nor
 * their differing factory arguments. The area and the tutorial layer are handed on only to the
 * factories that take them, and each result comes back as the common `PopupController`.
 */
#include "module/scenes/map/MapPopups.h"

#include "module/guide/TutorialLayer.h"
#include "module/popups/challenge/PopupBossChallenge.h"
#include "module/popups/challenge/PopupBossRanklist.h"
#include "module/popups/challenge/PopupChallenge.h"
#include "module/popups/challenge/PopupConfirmNewChallenge.h"
#include "module/popups/challenge/PopupMysteriousZombiesOnMap.h"
#include "module/popups/rewards/PopupLucky.h"
#include "module/popups/rewards/PopupOpenActivity.h"
#include "module/popups/rewards/PopupSlotMachine.h"
#include "module/popups/rewards/PopupSmallOffers.h"
#include "module/popups/rewards/PopupVideos.h"
#include "module/popups/rewards/PopupZombieWave.h"
#include "module/popups/rewards/PopupZombieWheel.h"
#include "module/scenes/menu/FrontPopups.h"

std::shared_ptr<PopupController> createMapPopup(MapPopupKind kind, int32_t area, const std::shared_ptr<TutorialLayer>& tutorialLayer)
{
    // Each enumerator has its own case and there is no `default`, which lets a compiler that
    // checks enum switches warn when a new kind is added without a popup.
    switch (kind) {
    case MapPopupKind::CoinsVideo: return PopupCoinsVideo::create();
    case MapPopupKind::WatchVideo: return PopupWatchVideo::createWithTheme(area);
    case MapPopupKind::PowerUp: return PopupPowerUp::create();
    case MapPopupKind::ZombieWave: return PopupZombieWave::create();
    case MapPopupKind::ZombieWaveRule: return PopupZombieWaveRule::create();
    case MapPopupKind::SlotMachine: return PopupSlotMachine::createWithTutorialLayer(tutorialLayer);
    case MapPopupKind::ZombieWheel: return PopupZombieWheel::createWithWorldThemes(area);
    case MapPopupKind::Activity: return PopupOpenActivity_NET::createActivity(tutorialLayer, -1);
    case MapPopupKind::ProbationVideo: return PopupProbationVideo::create(area);
    case MapPopupKind::Lucky: return PopupLucky::create();
    // This factory takes the area as a `WorldThemes`, while the video and wheel factories take the
    // plain number.
    case MapPopupKind::MysteriousZombies: return PopupMysteriousZombiesOnMap::createWithTheme(static_cast<WorldThemes>(area), tutorialLayer);
    case MapPopupKind::Challenge: return PopupChallenge::createWithTutorialLayer(tutorialLayer);
    case MapPopupKind::NewChallengeConfirm: return PopupConfirmNewChallenge::create();
    case MapPopupKind::BossChallenge: return PopupBossChallenge::createPopupBossChallenge(tutorialLayer);
    case MapPopupKind::BossRanklist: return PopupBossRanklist::create();
    case MapPopupKind::ProfileBind: return ProfilePopupBind::create();
    case MapPopupKind::NicknameSet: return PopupNicknameSet::create();
    }
    // Reached only by a value outside the enum.
    return nullptr;
}
