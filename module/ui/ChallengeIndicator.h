#pragma once
// The small wobbling pointer over whatever can score for the running daily challenge: grey while it does not
// qualify, coloured when it does. The hunt flies scored pointers to its challenge bar.

#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
}

class ChallengeIndicator : public QVBase<engine::Node> {
public:
    /// The tag of the pop, hide and show scales (the wobble runs untagged).
    static constexpr int kPopTag = 450;

    /// A grey pointer at scale 1 that wobbles for ever; the in-game pictures when inGame.
    static std::shared_ptr<ChallengeIndicator> createWithType(bool inGame);

    void activateIcon(bool instant);
    void deactivateIcon(bool instant);
    /// Once: both pictures grow from 0.
    void animateIn();
    /// Once: shrinks and leaves its parent.
    void hideAndRemoveIcon();
    void iconRemoved();
    void hideIcon();
    void showIcon();

    std::shared_ptr<engine::Node> pointerNode;
    std::shared_ptr<engine::Sprite> activeSprite;
    std::shared_ptr<engine::Sprite> inactiveSprite;
    bool isActive = false;
    bool isRemoved = false;
    bool animatedIn = false;
    /// The challenge points it brings when it lands on the challenge bar.
    int32_t pointCount = 1;

protected:
    ChallengeIndicator() = default;
    bool initWithType(bool inGame);
};
