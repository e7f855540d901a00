#pragma once
// The board of the current player level's missions: one row per mission with its icon, title, score over
// target, a progress bar and a ghost bar that previews the products still under way. The factory shows a
// full board over the counter and a compact one in its interface.

#include <memory>
#include <vector>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/tables/MachineIds.h"
#include "module/util/QVBase.h"
#include "module/util/QVUtils.h"

class LevelProgressionInfo;
class MissionData;
class ProgressBarController;
class TextContainer;

enum LevelUpMissionGraphicsTypes : int32_t { LevelUpMissionsFull = 0, LevelUpMissionsCompact = 1 };
enum LevelUpMissionItemGraphicTypes : int32_t { MissionItemBig = 0, MissionItemBigWithTitle = 1, MissionItemSmall = 2 };

class LevelUpMissionItem : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<LevelUpMissionItem> createWithItemIcon(const std::shared_ptr<engine::Sprite>& icon, int score,
                                                                  int target, LevelUpMissionItemGraphicTypes type,
                                                                  const std::string& title);
    bool initWithItemIcon(const std::shared_ptr<engine::Sprite>& icon, int score, int target,
                          LevelUpMissionItemGraphicTypes type, const std::string& title);
    void updateCount(int score, int target);
    void updateGhostCount(int extra);
    void updateIconSprite(const std::shared_ptr<engine::Sprite>& icon);
    void bounceItem();
    bool isReached() const { return shownScore >= shownTarget; }

    LevelUpMissionItemGraphicTypes itemType = MissionItemBig;
    float width = 226.0f;
    float barOffset = 18.0f;
    std::shared_ptr<engine::Sprite> contentNode, background, icon, checkMark, barNode, completeOverlay;
    float iconBaseScale = 1.0f;
    std::shared_ptr<TextContainer> titleText;
    std::shared_ptr<engine::Label> scoreLabel, targetLabel;
    std::shared_ptr<ProgressBarController> progressBar, ghostBar;
    int shownScore = 0;
    int shownTarget = 0;
    bool progressSet = false;
    bool ghostSet = false;

protected:
    LevelUpMissionItem() = default;

private:
    std::shared_ptr<ProgressBarController> makeBar(const char* border, const char* slice);
    /// Two caps (the right one mirrored) at the row's ends around the middle stretched between them.
    void addBarShape(engine::Node* parent, const char* border, const char* slice) const;
};

class LevelUpMissions : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<LevelUpMissions> createWithMissionGraphicsType(LevelUpMissionGraphicsTypes layout);
    bool initWithMissionGraphicsType(LevelUpMissionGraphicsTypes layout);

    /// Refreshes the rows from the current missions; rebuilds them when the player level rose.
    void updateStatus();
    void levelProgressionChanged() { updateStatus(); }
    void updateProductsInProductionWithType(ProductTypes type, int count);
    void updateTotalProductCountInProduction(int count);
    std::shared_ptr<engine::Node> containerNodeForMission1() const { return rowAt(0); }
    std::shared_ptr<engine::Node> containerNodeForMission2() const { return rowAt(1); }
    std::shared_ptr<engine::Node> containerNodeForMission3() const { return rowAt(2); }
    std::shared_ptr<engine::Node> buttonNodeForMission1() const { return contentAt(0); }
    std::shared_ptr<engine::Node> buttonNodeForMission2() const { return contentAt(1); }
    std::shared_ptr<engine::Node> buttonNodeForMission3() const { return contentAt(2); }

    LevelUpMissionGraphicsTypes layout = LevelUpMissionsFull;
    std::shared_ptr<engine::Sprite> containerNode, titleNode, levelStar;
    std::shared_ptr<engine::Label> levelLabel;
    int shownLevel = 0;
    std::vector<std::shared_ptr<LevelUpMissionItem>> rows;
    std::vector<std::shared_ptr<MissionData>> shownMissions;
    std::shared_ptr<LevelProgressionInfo> levelProgression;
    std::vector<CustomListenerHandle> listeners;

protected:
    LevelUpMissions() = default;

private:
    std::shared_ptr<engine::Node> rowAt(std::size_t index) const;
    std::shared_ptr<engine::Node> contentAt(std::size_t index) const;
};

/// Reports the plant level to the current plant-upgrade mission at the player levels that ask for it.
void reportPlantLevelToMissions();
