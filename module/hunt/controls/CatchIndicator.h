#pragma once
// The catch word popping up letter by letter over a caught zombie, with a glowing 2x to 5x badge and a rising
// sound when several are caught at once. The zombie that links it keeps it placed and removes it when done.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <array>
#include <cstdint>
#include <memory>

class TextContainer;

class CatchIndicator : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<CatchIndicator> createWithCount(int count) { return createWithCount(count, true); }
    static std::shared_ptr<CatchIndicator> createWithCount(int count, bool playsCatchSound);
    bool initWithCount(int count, bool playsCatchSound);

    void showCatchAnimation();
    void animateLetter(engine::Sprite* letter, int index, bool multiCatch);
    void playMultiCatchSound();
    void catchAnimationFinished() { animationFinished = true; }

    std::array<std::shared_ptr<engine::Sprite>, 6> catchLetters;
    std::shared_ptr<TextContainer> catchText;
    std::shared_ptr<engine::Sprite> multiCatchGlow, multiCatchSparkle;
    std::array<std::shared_ptr<engine::Sprite>, 4> multiCatchBadges;
    int32_t catchCount = 0;
    bool playsCatchSound = true;
    bool animationFinished = false;

protected:
    CatchIndicator() = default;
};
