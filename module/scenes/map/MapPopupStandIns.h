#pragma once
// The popups the map hub opens that other subsystems build; those that do not exist yet are stand-ins. Each opens,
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

class TutorialLayer;

/// The popup of the kind, made for the area (or the trial video's placement) where it takes one (-1 otherwise)
/// and with the hub's tutorial layer where it takes one: the real popup where it exists, else its stand-in.
std::shared_ptr<PopupController> createMapPopup(MapPopupKind kind, int32_t area = -1,
                                                const std::shared_ptr<TutorialLayer>& tutorialLayer = nullptr);
/// The popup type a kind's stand-in reports its events with.
int32_t mapPopupType(MapPopupKind kind);
