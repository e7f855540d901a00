#pragma once
// A rectangle of any size drawn from nine frames: corners keep their size, edges stretch along one axis and
// the centre along both. It can swap the lower seven pieces for one gradient, be tinted and faded as a whole,
// and show itself as a horizontal bar filled to a ratio.

#include "engine/actions/ActionTween.h"
#include "engine/base/Color.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <array>
#include <memory>
#include <string>

/// A nine-piece background centred on its position; the pieces are its children.
class ScalableBgSprite : public QVBase<engine::Sprite>, public engine::ActionTweenDelegate {
public:
    static constexpr int kPieceCount = 9;

    /// A background of the pieces "<prefix>_1.png" .. "<prefix>_9.png"; the empty-sprite frame is not used.
    /// With a gradient frame name, pieces 4 to 9 are replaced by the gradient. Empty on failure.
    static std::shared_ptr<ScalableBgSprite> createWithEmptySpriteName(const std::string& emptySpriteName,
                                                                       const std::string& piecePrefix, float width,
                                                                       float height, float cornerSize,
                                                                       const std::string& gradientFrameName,
                                                                       float gradientInset);
    /// The same without a gradient.
    static std::shared_ptr<ScalableBgSprite> createWithEmptySpriteName(const std::string& emptySpriteName,
                                                                       const std::string& piecePrefix, float width,
                                                                       float height, float cornerSize,
                                                                       float gradientInset);

    /// Lays the pieces out for the size, each rounded and made even; the stored size stays.
    void updateDimensionsWithWidth(float width, float height);
    /// Every piece and the gradient at truncate(opacity x 255).
    void updateOpacity(float opacity);
    /// Tweens the opacity (tag 884) after the delay; a new tween replaces a running one.
    void updateOpacity(float opacity, float duration, float delay);
    /// Applies the tween's last value and ends it.
    void opacityTweenEnded();
    /// The node colour of every piece and of the gradient.
    void tintToColor(const engine::Color3B& color);
    /// Shows the background as a bar filled from the left to the ratio of the stored width.
    void updateWidthAsProgressBarWithRatio(float ratio);

    /// Per-piece access by index 0-8 (piece 1 is index 0); empty pieces are skipped or answer (0, 0).
    void setPositionFor(int index, const engine::Vec2& position);
    void setScaleXFor(int index, float scaleX);
    void setScaleYFor(int index, float scaleY);
    void setAnchorPointFor(int index, const engine::Vec2& anchor);
    engine::Vec2 getPositionFrom(int index) const;
    engine::Vec2 getAnchorFrom(int index) const;

    void update(float dt) override;
    void updateTweenAction(float value, const std::string& key) override;

    /// The piece of number 1-9, or null when it is empty.
    engine::Sprite* piece(int number) const;
    engine::Sprite* gradient() const { return gradientSprite.get(); }
    float cornerSizeValue() const { return cornerSize; }

protected:
    ScalableBgSprite() = default;
    bool _init(const std::string& piecePrefix, float width, float height, float cornerSize,
               const std::string& gradientFrameName, float gradientInset);

private:
    void applyOpacity(float opacity);

    std::array<std::shared_ptr<engine::Sprite>, kPieceCount> pieces;
    std::array<engine::Vec2, kPieceCount> piecePositions;
    std::shared_ptr<engine::Sprite> gradientSprite;
    engine::Vec2 gradientPosition;
    float cornerSize = 1.0f;
    float gradientInset = 0.0f;
    bool hasGradient = false;
    float gradientWidth = 1.0f;
    float gradientHeight = 1.0f;
    float opacityTweenValue = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool opacityTweening = false;
};
