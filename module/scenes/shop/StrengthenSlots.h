#pragma once
// The two slot kinds of the strengthening view: the target slot with the zombie's picture, and a food slot
// with a zombie's head (or a food pack's first zombie and its size).

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "module/data/StoredZombiesDataObject.h"
#include "module/util/QVBase.h"

class ButtonGraphics;
class TextContainer;

class UpgradeZombieButton : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<UpgradeZombieButton> create();
    bool init() override;
    void changeButtonWithData(const StoredZombiePtr& zombie);
    void clearButton();

    std::shared_ptr<engine::Sprite> container;
    std::shared_ptr<TextContainer> titleText;
    std::shared_ptr<engine::Sprite> starHolder;
    std::shared_ptr<engine::Sprite> silhouette;
    std::shared_ptr<engine::Sprite> addIcon;
    std::shared_ptr<engine::Sprite> changeHolder;
    std::shared_ptr<engine::Sprite> glow;
    std::shared_ptr<engine::Sprite> shadow;
    std::shared_ptr<engine::Sprite> picture;

protected:
    UpgradeZombieButton() = default;

private:
    bool settingUpSprite = false;
};

class FeedZombieButton : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<FeedZombieButton> create();
    bool init() override;
    /// Shows the zombie; a count of 2 or more is a food pack's size.
    void changeButtonWithData(const StoredZombiePtr& zombie, int32_t count);
    void clearButton();

    StoredZombiePtr zombie;
    std::shared_ptr<engine::Sprite> container;
    std::shared_ptr<ButtonGraphics> slotLook;
    std::shared_ptr<engine::Sprite> starHolder;
    std::shared_ptr<TextContainer> levelText;
    std::shared_ptr<engine::Sprite> countBadge;
    std::shared_ptr<TextContainer> countText;

protected:
    FeedZombieButton() = default;

private:
    void setIcon(const std::string& frame, float scale, uint8_t opacity);
    bool settingUpSprite = false;
};
