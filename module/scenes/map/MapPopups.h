#pragma once
// The popups the map hub opens that other subsystems build, made by kind in one place (docs/map.md lists them).

#include "module/popups/PopupController.h"

#include <cstdint>
#include <memory>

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

class TutorialLayer;

/// The popup of the kind, made for the area (or the trial video's placement) where it takes one (-1 otherwise)
/// and with the hub's tutorial layer where it takes one; empty when the popup cannot be built.
std::shared_ptr<PopupController> createMapPopup(MapPopupKind kind, int32_t area = -1,
                                                const std::shared_ptr<TutorialLayer>& tutorialLayer = nullptr);
