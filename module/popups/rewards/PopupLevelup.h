#pragma once
// The level-up popup (popup type 7): the title art, the new level (the current level + 1) on its badge, and
// one picture for each thing the new level unlocks, popping in one after another with a star burst; a tap
// on one shows its description in a hint bubble.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/guide/LevelProgressionData.h"
#include "module/popups/PopupController.h"

class TextContainer;

/// One unlocked thing: its pictures, the kind's title under them and the kind's description for the hint.
class LevelupItem : public QVBase<engine::Sprite> {
public:
    /// How a `LevelupItemIds` value is drawn.
    struct Look {
        std::string mainPicture;
        engine::Vec2 mainOffset;
        float mainScale = 1.0f;
        std::string secondPicture;
        engine::Vec2 secondOffset;
        int32_t kind = 0;
        bool badge = true;
        bool shadow = true;
        /// Mysterious zombies: where the question mark sits.
        engine::Vec2 questionOffset;
    };
    static Look lookOf(LevelupItemIds value);
    static std::string titleKeyOfKind(int32_t kind);
    static std::string descriptionKeyOfKind(int32_t kind);

    static std::shared_ptr<LevelupItem> createWithItemId(LevelupItemIds value);
    bool init() override;
    bool initWithItemId(LevelupItemIds value);

    std::shared_ptr<TextContainer> titleLabel;
    std::string description;
    int32_t kind = 0;

protected:
    LevelupItem() = default;
};

class PopupLevelup : public PopupController {
public:
    static constexpr int32_t kPopupType = 7;
    static constexpr int32_t kFirstItemButtonId = 6000;

    static std::shared_ptr<PopupLevelup> create();
    bool init() override;
    /// Where item i of n stands, and its scale.
    static engine::Vec2 itemPosition(std::size_t index, std::size_t count);
    static float itemScale(std::size_t count);

    void registerItemButton(int32_t index);
    void addParticleExplosionAtPosition(const engine::Vec2& point);
    void buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint,
                       const std::shared_ptr<ButtonData>& button) override;

    /// The level presented: the current level + 1.
    int32_t newLevel = 0;
    std::vector<std::shared_ptr<LevelupItem>> items;

protected:
    PopupLevelup() = default;
};
