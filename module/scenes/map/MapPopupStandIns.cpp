/*
 * Builds the popup the map asks for by kind, preferring a real popup class and falling back to a
 * plain titled frame. `createMapPopup` first tries a switch over the kinds that have their own
 * class. A kind without a case there reaches `kStandIns`, whose row supplies the popup type and
 * title for a `MapPopupStandIn`. The same table answers `mapPopupType` for every kind, so its rows
 * must keep the order of `MapPopupKind`.
 */
#include "module/scenes/map/MapPopupStandIns.h"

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
#include "module/util/QVAllocator.h"

#include <array>

namespace {

struct StandIn {
    int32_t popupType;
    const char* title;
};

// The popup types the kinds report with; those whose own subsystems give them none yet are free numbers above the
// framework's.
constexpr std::array<StandIn, 17> kStandIns{{
    {33, "Free coins"},
    {27, "Find zombies by video"},
    {40, "Power up"},
    {41, "Zombie wave"},
    {42, "Zombie wave rules"},
    {27, "Mysterious zombie"},
    {12, "Challenges"},
    {6, "New challenge"},
    {46, "Slot machine"},
    {19, "Boss challenge"},
    {48, "Zombie wheel"},
    {49, "Activities"},
    {34, "Trial by video"},
    {50, "Bind profile"},
    {51, "Nickname"},
    {19, "Boss ranking"},
    {53, "Lucky draw"},
}};

// The kind's position in the enum is the row number, and the index is not checked. `NicknameSet`
// is enumerator 14 counting from 0, so it reads `{51, "Nickname"}`; an enumerator inserted without
// a row at the same place would shift the later ones.
const StandIn& standIn(MapPopupKind kind) { return kStandIns[static_cast<std::size_t>(kind)]; }

} // namespace

std::shared_ptr<MapPopupStandIn> MapPopupStandIn::create(MapPopupKind kind, int32_t type, const std::string& title)
{
    // The fields are filled before `init()` runs, so the base class already finds the type, title
    // and size set.
    return qv_engine_allocator<MapPopupStandIn>::allocWith([&](MapPopupStandIn& popup) {
        popup.kind = kind;
        popup.popupType = type;
        popup.titleString = title;
        popup.popupSize = engine::Size(600, 420);
        return popup.init();
    });
}

bool MapPopupStandIn::init() { return PopupController::init(); }

// Answers from the table even for kinds that `createMapPopup` builds from a real class; the popup
// itself is not asked.
int32_t mapPopupType(MapPopupKind kind) { return standIn(kind).popupType; }

std::shared_ptr<PopupController> createMapPopup(MapPopupKind kind, int32_t area, const std::shared_ptr<TutorialLayer>& tutorialLayer)
{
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
    case MapPopupKind::MysteriousZombies: return PopupMysteriousZombiesOnMap::createWithTheme(static_cast<WorldThemes>(area), tutorialLayer);
    case MapPopupKind::Challenge: return PopupChallenge::createWithTutorialLayer(tutorialLayer);
    case MapPopupKind::NewChallengeConfirm: return PopupConfirmNewChallenge::create();
    case MapPopupKind::BossChallenge: return PopupBossChallenge::createPopupBossChallenge(tutorialLayer);
    case MapPopupKind::BossRanklist: return PopupBossRanklist::create();
    default: break;
    }
    // Only `ProfileBind` and `NicknameSet` get here, as the other kinds return from the switch.
    const StandIn& entry = standIn(kind);
    auto popup = MapPopupStandIn::create(kind, entry.popupType, entry.title);
    // The area is recorded after creation, so `init()` still sees -1.
    if (popup)
        popup->area = area;
    return popup;
}
