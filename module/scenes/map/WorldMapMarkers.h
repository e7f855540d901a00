#pragma once
// The small nodes of the world map besides the drones: each area's mysterious-zombie marker, the drone
// counts with the drone shop button, and the badge over a locked area.

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"

#include <cstdint>
#include <memory>

namespace engine {
class Label;
}

class ButtonGraphics;
class NumberBackground;
class TextContainer;

/// How far the player is from an area's mysterious zombie: locked, counting perfect hunts, active, caught.
class MysteriousZombiesOnMap : public QVBase<engine::Sprite>, public QVShared<MysteriousZombiesOnMap> {
public:
    static constexpr int32_t kPerfectHuntsNeeded = 5;

    static std::shared_ptr<MysteriousZombiesOnMap> createWithPosition(const engine::Vec2& position, int32_t theme);
    ~MysteriousZombiesOnMap() override;

    /// Rebuilds the marker from scratch for the area's progress.
    bool initWithPosition(const engine::Vec2& position, int32_t theme);
    void refreshContent();
    bool canBeClicked() const { return !isHidden; }
    void update(float dt) override;

    /// The states the marker shows.
    bool isLocked() const { return locked; }
    bool isCounting() const { return counting; }
    bool isActive() const { return active; }
    bool isCaught() const { return caught; }

    bool isHidden = false;
    std::shared_ptr<engine::Sprite> markerIcon;
    std::shared_ptr<TextContainer> markerTitle;
    float glowScaleY = 0.7f;
    std::shared_ptr<engine::Sprite> glowNode;
    int32_t theme = 8;
    engine::Vec2 markerPosition;

protected:
    MysteriousZombiesOnMap() = default;

private:
    bool locked = false;
    bool counting = false;
    bool active = false;
    bool caught = false;
};

/// The drone counts ("%d/%d" owned of the most) and the drone shop button, shown while a drone can be bought.
class DroidShopElement : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<DroidShopElement> createWithBuyButtonGraphics(const std::shared_ptr<ButtonGraphics>& button);
    ~DroidShopElement() override;

    bool initWithBuyButtonGraphics(const std::shared_ptr<ButtonGraphics>& button);
    void updateState();

    std::shared_ptr<ButtonGraphics> buyButtonGraphics;
    int32_t normalDroidType = 100;
    std::shared_ptr<engine::Sprite> normalDroidIcon;
    std::shared_ptr<engine::Label> normalDroidCountLabel;
    std::shared_ptr<NumberBackground> normalDroidCountBackground;
    int32_t bossDroidType = 1000;
    std::shared_ptr<engine::Sprite> bossDroidIcon;
    std::shared_ptr<engine::Label> bossDroidCountLabel;
    std::shared_ptr<NumberBackground> bossDroidCountBackground;

protected:
    DroidShopElement() = default;
};

/// The dark panel with a padlock and the unlock level over a locked area.
class LockedWorldItem : public QVBase<engine::Node> {
public:
    static std::shared_ptr<LockedWorldItem> createWithLevel(int32_t unlockLevel);
    ~LockedWorldItem() override;
    bool initWithLevel(int32_t unlockLevel);

    std::shared_ptr<TextContainer> text;

protected:
    LockedWorldItem() = default;
};
