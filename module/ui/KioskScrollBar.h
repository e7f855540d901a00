#pragma once
// The vertical scroll indicator beside the factory's and the home base's lists: a dot per entry and a handle
// the owner drags or moves to follow its list.

#include "engine/base/Geometry.h"
#include "module/util/QVBase.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

class ButtonData;
class ButtonGraphics;

class KioskScrollBar : public QVBase<engine::Node> {
public:
    static std::shared_ptr<KioskScrollBar> create();
    void _init();

    /// The handle's touch button; owners make it before any layout.
    std::shared_ptr<ButtonData> buttonDataForHandleWithId(int buttonId);
    /// Lays the dots out for a list of that many entries that must fit into the height.
    void updateAppearanceWithTotalCount(int count, int ignored, float height);
    /// The handle's travel: the dot spacing times the entries less one.
    float currentHeight() const;
    void handlePressed();
    void handleReleased();
    /// Moves the handle to the touch, within the travel.
    void dragPositionUpdated(const engine::Vec2& worldPoint);
    /// 0 at the top to 1 at the last dot; 0 without entries, 1 with one.
    float ratioFromHandlePosition() const;
    /// Not clamped: owners may scroll past either end.
    void updateHandlePositionWithRatio(float ratio);

    std::shared_ptr<engine::Sprite> touchAnchor, handleHolder;
    std::shared_ptr<ButtonGraphics> handleGraphic;
    std::vector<std::shared_ptr<engine::Sprite>> dots;
    float dotSpacing = 40.0f;
    int entryCount = 0;
    std::shared_ptr<ButtonData> handleButton;
    bool isDragging = false;
    uint8_t dotOpacity = 76, dotDragOpacity = 127, handleOpacity = 178, handleDragOpacity = 229;

protected:
    KioskScrollBar() = default;
};
