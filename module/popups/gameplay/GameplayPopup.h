#pragma once
// The hunt's pause, lose, time-out and level-end popup, in its least form: it keeps what the hunt gave it
// (the popup kind, the level, the resurrection count) and offers the calls the hunt makes on it; its look,
// buttons and texts come with the level-end screens.

#include "engine/scene/Node.h"
#include "module/util/QVBase.h"

#include <memory>

class LevelInfo;

class GameplayPopup : public QVBase<engine::Node> {
public:
    /// A popup of the kind (a `GameplayPopupTypes` value) for the level; the level may be empty (pause).
    static std::shared_ptr<GameplayPopup> createWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level,
                                                                      int resurrectionCount = 0);
    void animateOut();
    void updatePlutoniumEndPosition(const engine::Vec2& position);

    int32_t popupType = -1;
    std::shared_ptr<LevelInfo> levelInfo;
    int32_t resurrectionCount = 0;
    /// Premium currency the rank-up grants; none until the rank rewards are read.
    int32_t rankUpReward = 0;
    int32_t earnedTitleIndex = 0;
    engine::Vec2 plutoniumEndPosition;
    bool animatedOut = false;
    /// The scene that opened it (not owned).
    engine::Node* scene = nullptr;

protected:
    GameplayPopup() = default;
};
