#pragma once
// A background prop that sways when the wind reaches it: a snowy tree, a snow front item or a city building.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>

enum LevelBgItemTypes : int32_t {
    LevelBgItemTypeSnowTree = 0,
    LevelBgItemTypeSnowFrontItem = 1,
    LevelBgItemTypeCityBuilding = 2,
    LevelBgItemTypeCityFrontBuilding = 3,
};

class LevelBgItem : public QVBase<engine::Sprite> {
public:
    /// The prop of the kind and picture variant, anchored at (0, 0) and mirrored with probability 0.5;
    /// empty for an unknown kind.
    static std::shared_ptr<LevelBgItem> createWithType(LevelBgItemTypes type, int variant);

    /// Points: the recorded width times the scale.
    float itemWidth() const;
    /// The picture's vertical scale times 160, or 200 without a picture.
    float spriteHeight() const;
    /// Starts a sway toward the side unless one is still running or recovering.
    void addWindWithRatio(float strength, bool towardRight);

    LevelBgItemTypes itemType = LevelBgItemTypeSnowTree;
    std::shared_ptr<engine::Sprite> picture;
    float recordedWidth = 0.0f;
    /// The sway that runs: its strength (0 when none) and direction.
    float windStrength = 0.0f;
    bool windTowardRight = true;
    bool swaying = false;
    int32_t swaysStarted = 0;

protected:
    LevelBgItem() = default;
};
