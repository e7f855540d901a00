#pragma once
// The visible part of every button: one of the catalogue's looks (a background, up to two icons and a
// caption), sized, coloured and switched between its enabled and disabled appearance. No touch logic: a
// screen registers the look with a ButtonData.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "module/ui/ButtonLookCatalogue.h"
#include "module/util/QVBase.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
} // namespace engine

class ScalableBgSprite;
class TextContainer;

class ButtonGraphics : public QVBase<engine::Node> {
public:
    /// A new button of the look (an unknown look builds the default one); empty when the node cannot be set up.
    static std::shared_ptr<ButtonGraphics> create(ButtonGraphicTypes look);

    /// Builds the look; false only when the node's own set-up fails.
    virtual bool initWithType(ButtonGraphicTypes look);
    /// Resizes the nine-piece background: drawn 12 points larger than the look; the shine along its top.
    void updateWidth(float width, float height);
    /// The caption follows the inner node's press scale.
    void update(float dt) override;
    /// Sets the text of each caption present.
    void updateText(const std::string& text);
    void updateBgOpacity(float opacity);
    /// Tints the body; `bgColor`, which the enabled appearance restores, stays.
    void updateBgColor(const engine::Color3B& color);
    void changeIconToSecondary();
    void changeIconToPrimary();
    void hideSecondaryIcon();
    void showSecondaryIcon();
    /// Hides or shows the drawing; the button keeps its place and touch rectangle.
    void hideButtonGraphics();
    void showButtonGraphics();
    virtual void showDisabledState();
    virtual void showEnabledState();

    static engine::Rect KioskIconButtonSize();
    static engine::Rect smallButtonSize();
    static engine::Rect bigButtonSize();
    static engine::Rect orderButtonSize();
    static engine::Rect cashRegisterCollectButtonSize();
    static engine::Rect machineUpgradeButtonSize();
    static engine::Rect droidSelectButtonSize();
    static engine::Rect catchZombiesButtonSize();
    static engine::Rect gameplayButtonSize();

    static engine::Color3B buybuttonColor() { return {233, 162, 15}; }
    static engine::Color3B premiumBuybuttonColor() { return {0, 200, 150}; }
    static engine::Color3B highlightColor() { return {233, 162, 15}; }

    ButtonGraphicTypes lookType = kDefaultButtonLook;
    std::shared_ptr<ScalableBgSprite> shineBg;
    std::shared_ptr<ScalableBgSprite> borderBg;
    std::shared_ptr<ScalableBgSprite> colorBg;
    /// Hidden at start; most often the disabled form of the icon.
    std::shared_ptr<engine::Sprite> secondaryIcon;
    std::shared_ptr<engine::Sprite> badgeBg;
    /// The shine's normal opacity.
    float shineOpacity = 0.25f;
    /// The style-11 caption of five looks, in place of `caption`.
    std::shared_ptr<TextContainer> plainCaption;
    std::shared_ptr<TextContainer> caption;
    /// The look's size centred on the origin; screens use it as the touch rectangle.
    engine::Rect lookRect;
    /// Holds the background, the icon node and the shine; the node press animations scale.
    std::shared_ptr<engine::Node> innerNode;
    engine::Color3B bgColor{0, 0, 0};
    /// Holds the icons; in `innerNode` at z-order 10.
    std::shared_ptr<engine::Node> iconNode;
    std::shared_ptr<engine::Sprite> icon;
    /// Holds the captions; a child of the button, not of `innerNode`.
    std::shared_ptr<engine::Node> captionNode;

protected:
    ButtonGraphics() = default;

private:
    void buildBackground(const ButtonLookSpec& spec);
    void buildCaption(const ButtonLookSpec& spec);
    void buildShine(const ButtonLookSpec& spec);
    void setGraphicsShown(bool shown);

    /// The circular shine sprite.
    std::shared_ptr<engine::Sprite> badgeShine;
};
