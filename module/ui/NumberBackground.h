#pragma once
// The translucent plate behind a number or short text: a left end, a stretched middle slice and the left end
// mirrored, anchored at the plate's left edge, centre or right edge.

#include "module/util/QVBase.h"
#include "engine/render/LabelMetrics.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

/// The plate skins; 1 and values above 13 draw skin 0.
using NumberBackgroundTypes = int;

class NumberBackground : public QVBase<engine::Sprite> {
public:
    /// A plate of the skin; alignment 0 left, 1 centre, 2 right. Empty when the plate sprite cannot be made.
    static std::shared_ptr<NumberBackground> createWithType(NumberBackgroundTypes skin, int alignment, float width);
    static std::shared_ptr<NumberBackground> createWithType(NumberBackgroundTypes skin,
                                                            engine::TextHAlignment alignment, float width);

    void _init(const std::string& endFrame, const std::string& sliceFrame, float sliceWidth, float endWidth,
               bool insetEnds, int alignment, float width);
    /// Lays the pieces out for the width (rounded; even when centred; less both ends when they are inset).
    void updateWidth(float width);
    /// The middle's width plus both ends.
    float currentWidth() const { return innerWidth + 2.0f * endWidth; }
    void updateOpacity(float opacity);
    void updateOpacity(float opacity, float duration);

    int alignment = 0;
    std::shared_ptr<engine::Sprite> leftEnd;
    std::shared_ptr<engine::Sprite> rightEnd;
    std::shared_ptr<engine::Sprite> slice;
    float sliceWidth = 10.0f;
    float innerWidth = 0.0f;
    bool insetEnds = false;
    float endWidth = 14.0f;

protected:
    NumberBackground() = default;
};
