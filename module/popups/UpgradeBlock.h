#pragma once
// One upgradable property in a shop popup: a framed row with an icon, the current value and what the next
// level adds, a price button and a row of level stars; and the two-colour bar of a stat with an upgrade's share.

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>
#include <string>
#include <vector>

class BuyButton;
class ProgressBarController;
class ScalableBgSprite;
class TextContainer;

/// The stars of a row, 16 points apart and centred on its origin; the first `currentLevel` are full.
class UpgradeProgressBar : public QVBase<engine::Sprite> {
public:
    /// The width has no effect on the stars.
    static std::shared_ptr<UpgradeProgressBar> createWithCurrentLevel(int currentLevel, int maxLevel, float width);
    /// Fills the stars below the level (at most all of them).
    void updateCurrentLevel(int level);

    int currentLevel = 0;
    int maxLevel = 0;
    std::vector<std::shared_ptr<engine::Sprite>> fullStars;

protected:
    UpgradeProgressBar() = default;
    bool initWithCurrentLevel(int currentLevel, int maxLevel);
};

class UpgradeBlock : public QVBase<engine::Sprite> {
public:
    static constexpr float kMaxLineWidth = 156.0f;

    /// A row at the position (in the popup's content coordinates), its level bar added to the owner node;
    /// empty when it cannot be built.
    static std::shared_ptr<UpgradeBlock> createWithPosition(
        const engine::Vec2& position, const std::shared_ptr<engine::Node>& ownerNode, const std::shared_ptr<BuyButton>& buyButton,
        const std::shared_ptr<ScalableBgSprite>& fillBox, const std::shared_ptr<ScalableBgSprite>& gradientBox,
        const std::shared_ptr<ScalableBgSprite>& borderBox, const std::shared_ptr<engine::Sprite>& icon,
        const std::string& title, const std::string& currentName, const std::string& currentValue,
        const std::string& addedName, const std::string& addedValue, int currentLevel, int maxLevel);

    /// Replaces the icon; an empty sprite only removes the old one.
    void updateIconWithSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void updateCurrentPropertyString(const std::string& name, const std::string& value, bool highlighted = false);
    void updateAddedPropertyString(const std::string& name, const std::string& value);
    /// One line for the value texts while they fit in 156 points; else the added part on a second line.
    void updateLabelPositions();
    void showMissionHelperIcon();
    void hideMissionHelperIcon();
    void updateProgressBarToLevel(int level);
    void tintBgToGolden() {}
    /// Removes the boxes, the icon holder, the level bar and the row from their parents.
    void removeSelf();

    std::shared_ptr<engine::Node> ownerNode;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> iconHolder;
    std::shared_ptr<engine::Sprite> missionPointer;
    std::shared_ptr<ScalableBgSprite> fillBox;
    std::shared_ptr<ScalableBgSprite> borderBox;
    std::shared_ptr<ScalableBgSprite> gradientBox;
    std::shared_ptr<UpgradeProgressBar> levelBar;
    std::shared_ptr<TextContainer> titleLabel;
    std::shared_ptr<TextContainer> currentNameLabel;
    std::shared_ptr<TextContainer> currentValueLabel;
    std::shared_ptr<TextContainer> addedNameLabel;
    std::shared_ptr<TextContainer> addedValueLabel;
    std::shared_ptr<TextContainer> upgradeLabel;
    float maxLineWidth = kMaxLineWidth;
    float nameScale = 0.4f;
    float valueScale = 0.3f;
    std::shared_ptr<BuyButton> buyButton;

protected:
    UpgradeBlock() = default;
    bool initWithPosition(const engine::Vec2& position, const std::shared_ptr<engine::Node>& ownerNode,
                          const std::shared_ptr<BuyButton>& buyButton, const std::shared_ptr<ScalableBgSprite>& fillBox,
                          const std::shared_ptr<ScalableBgSprite>& gradientBox,
                          const std::shared_ptr<ScalableBgSprite>& borderBox, const std::shared_ptr<engine::Sprite>& icon,
                          const std::string& title, const std::string& currentName, const std::string& currentValue,
                          const std::string& addedName, const std::string& addedValue, int currentLevel, int maxLevel);
};

/// A stat's bar: the current value in green over the value an upgrade would add. Ratios are 0..1.
class StatsProgressBar : public QVBase<engine::Sprite> {
public:
    static constexpr float kBarWidth = 144.0f;

    /// Starts at the start ratios and tweens to the others (the added bar 0.2 s later).
    static std::shared_ptr<StatsProgressBar> createWithRatio(float current, float added, float startCurrent, float startAdded);

    float barWidth = kBarWidth;
    std::shared_ptr<ProgressBarController> currentBar;
    std::shared_ptr<ProgressBarController> addedBar;

protected:
    StatsProgressBar() = default;
    bool initWithRatio(float current, float added, float startCurrent, float startAdded);
};
