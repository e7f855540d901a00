#pragma once
// The head icon at the screen edge for a zombie off screen: an arrow points at it, a mark shows its mood, a
// cross its escape.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

class HudZombieIcon : public QVBase<engine::Sprite> {
public:
    /// Every kind looks alike; the arguments are kept for the callers.
    static std::shared_ptr<HudZombieIcon> createWithZombieType(int zombieType, int variant);

    void showIcon();
    void hideIcon();
    void iconHideTweenComplete() { setVisible(false); }
    void hideIconPermanently();
    /// Shrinks and leaves its stack.
    void zombieRemoved();
    void zombieEscaped();
    void gotScared();
    void warlike();
    void backToNormal();
    void switcedContainer(bool onRight);
    /// Turns the arrow towards the screen point.
    void updateArrowRotationWithPosition(const engine::Vec2& screenPoint);

    std::shared_ptr<engine::Sprite> normalHead, scaredHead, arrow, escapeCross, noticeMark;
    bool iconHidden = true;
    bool permanentlyHidden = false, scaredShown = false, warlikeShown = false, escaped = false;
    bool onRightSide = true;
    bool sideChosen = false;
    engine::Vec2 targetPosition;

protected:
    HudZombieIcon() = default;
    bool initIcon();

private:
    void moodLook();
};
