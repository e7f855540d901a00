#pragma once
// The popups the map hub opens that other subsystems build and that do not exist yet. Each stand-in opens,
// closes with its close button or the back key and reports "ANIMATED_OUT" with its popup type, so the hub's
// stacking, covering and restoring run end to end. Replacing one means changing its line in
// `createMapPopup` only (docs/map.md lists them).

#include "module/popups/PopupController.h"

#include <memory>
#include <string>

enum class MapPopupKind {
    CoinsVideo,
    WatchVideo,
    PowerUp,
    ZombieWave,
    ZombieWaveRule,
    MysteriousZombies,
    Challenge,
    NewChallengeConfirm,
    SlotMachine,
    BossChallenge,
    ZombieWheel,
    Activity,
    ProbationVideo,
    ProfileBind,
    NicknameSet,
    BossRanklist,
    Lucky,
};

/// A least popup: a frame of the popup type with its title.
class MapPopupStandIn : public PopupController {
public:
    static std::shared_ptr<MapPopupStandIn> create(MapPopupKind kind, int32_t popupType, const std::string& title);
    bool init() override;

    MapPopupKind kind = MapPopupKind::CoinsVideo;
    /// The area or page the opener passed (an area's video, the wheel's page), -1 for none.
    int32_t area = -1;

protected:
    MapPopupStandIn() = default;
};

/// The popup of the kind, made for the area where it takes one (-1 otherwise).
std::shared_ptr<PopupController> createMapPopup(MapPopupKind kind, int32_t area = -1);
/// The popup type each kind reports its events with.
int32_t mapPopupType(MapPopupKind kind);

/// The coin-video popup's reminder to offer the free coins at the next map start (`PopupCoinsVideo::showCionsAD`
/// once the coin-video popup exists).
struct CoinsVideoOffer {
    static inline bool showCionsAD = false;
};
