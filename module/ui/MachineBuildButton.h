#pragma once
// The button that builds or upgrades a juice machine: a look with a row of stars for the upgrade level, an
// upgrade arrow, a buy text for a machine not yet bought and a plate with an unlocks-at-level text.

#include "module/ui/ButtonGraphics.h"

#include <memory>
#include <vector>

class MachineBuildButton : public ButtonGraphics {
public:
    /// The engine node is set up first; the button is returned even when that fails (then unbuilt).
    static std::shared_ptr<MachineBuildButton> createWithUpgradeButtonType(ButtonGraphicTypes look, int maxStars);

    void initWithUpgradeButtonType(ButtonGraphicTypes look, int maxStars);
    /// Rebuilds the star row for n stars, narrowed to fit, and resizes the body.
    void updateMaxStarsCount(int maxStars);
    /// The first k filled stars show.
    void updateGoldenStarsToCount(int count);
    void updateAsNormal();
    void updateAsNotBought();
    /// The plate and the unlock text; above level 82 the plate alone.
    void updateAsUnlockedAtLevel(int level);

    ButtonGraphicTypes buildLook = 0;
    std::vector<std::shared_ptr<engine::Sprite>> goldenStars;
    std::vector<std::shared_ptr<engine::Sprite>> emptyStars;
    std::shared_ptr<TextContainer> unlockText;
    std::shared_ptr<TextContainer> buyText;
    std::shared_ptr<ScalableBgSprite> unlockPlate;
    /// Absent for look 18.
    std::shared_ptr<engine::Sprite> upgradeIcon;
    float plateWidth = 140.0f;
    float plateHeight = 70.0f;
    float starSpacing = 13.0f;
    float starRowOffset = 15.0f;

protected:
    MachineBuildButton() = default;

private:
    void addStarPair(float x, float scaleX);
};
