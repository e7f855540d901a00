#pragma once
// A small dark speech bubble with an arrow, explaining an item the player touched. It pops in from nothing
// and shrinks away before removing itself; its position is the point it refers to.

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>
#include <string>

/// Where the bubble sits relative to its point: 0 below, 1 above (and any value above 5), 2 above with the
/// arrow on the left, 3 left, 4 right with its top near the point, 5 left with its top near the point.
using BubbleAnimateInDirection = int;

class UIHintBubble : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<UIHintBubble> createWithWithShortText(const std::string& text,
                                                                 BubbleAnimateInDirection direction);
    static std::shared_ptr<UIHintBubble> createWithWithLongText(const std::string& text,
                                                                BubbleAnimateInDirection direction);

    virtual bool initWithWithShortText(const std::string& text, BubbleAnimateInDirection direction);
    virtual bool initWithWithLongText(const std::string& text, BubbleAnimateInDirection direction);
    /// Builds the bubble at scale 0.
    bool init() override;
    /// Pops in to scale 1 in 0.2 s with a slight overshoot.
    void animateIn();
    /// Shrinks from wherever it is in 0.15 s, then leaves its parent.
    void animateOut();

    /// 1 short text, 2 long text; other values build a bubble without text.
    int bubbleKind = 0;
    std::shared_ptr<engine::Sprite> scaleNode;
    std::shared_ptr<engine::Sprite> contentNode;
    std::string hintText;
    engine::Size bubbleSize;
    BubbleAnimateInDirection direction = 1;
    std::shared_ptr<engine::Sprite> arrow;

protected:
    UIHintBubble() = default;
};
