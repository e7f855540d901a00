/*
 * Builds button looks by catalogue number and checks the parts that come out: the touch rectangle,
 * backgrounds, shine, icons and captions. A number without a usable row falls back to a default
 * look instead of failing. ButtonGraphics supplies the nodes, and ButtonData animates a press on
 * the inner node while the caption node keeps pace beside it. Further tests cover resizing, the
 * disabled and enabled appearances and missing image frames. The last test takes the whole
 * catalogue through building, pressing, releasing, disabling and enabling.
 */
#include "module/ui/ButtonGraphics.h"

#include "engine/render/Sprite.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/TextContainer.h"
#include "UiFixture.h"
#include "tests/support/LogCapture.h"

#include <string>

namespace {

using engine::Vec2;

class ButtonLooksTest : public UiTest { };

std::string frameOf(const engine::Sprite* sprite) { return sprite ? sprite->getDrawName() : std::string("<none>"); }

engine::Size sizeOf(const ScalableBgSprite& background)
{
    // The corners sit on the rectangle inset by the corner size: recover the laid-out size from them.
    const float c = background.cornerSizeValue();
    // Piece 2 is the top right corner, measured from the background's centre. For a width of 100
    // and a corner size c it sits at 50 - c, and 2 x (50 - c + c) gives 100 again.
    const Vec2 topRight = background.getPositionFrom(2);
    return engine::Size(2 * (topRight.x + c), 2 * (topRight.y + c));
}

} // namespace

TEST_F(ButtonLooksTest, ValuesWithoutARowAndOutsideTheCatalogueBuildTheDefaultLook)
{
    {
        support::LogCapture log;
        ButtonGraphics::create(236);
        ButtonGraphics::create(-3);
        ButtonGraphics::create(5);
        EXPECT_EQ(log.count("is not in the catalogue"), 2u) << "values outside 0-235 are logged; unused rows are not";
    }
    // Five values must give one and the same look: row 92, the unused row 5, two numbers above the
    // catalogue and one below zero.
    for (ButtonGraphicTypes look : {92, 5, 236, 1000, -3}) {
        auto button = ButtonGraphics::create(look);
        ASSERT_TRUE(button) << look;
        EXPECT_EQ(button->lookRect, engine::Rect(-44, -44, 88, 88)) << look;
        ASSERT_TRUE(button->colorBg && button->borderBg && button->shineBg) << look;
        // 51 is 0.2 of 255, the look's own opacity for its colour.
        EXPECT_EQ(button->colorBg->piece(5)->getOpacity(), 51) << look;
        EXPECT_EQ(button->colorBg->piece(5)->getColor(), engine::Color3B(0, 0, 0));
        EXPECT_EQ(frameOf(button->borderBg->piece(1)), "generic_button_border_1.png");
        EXPECT_FLOAT_EQ(button->shineOpacity, 0.25f);
        EXPECT_FALSE(button->icon);
        EXPECT_FALSE(button->caption);
        // The background is drawn 12 larger than the 88 x 88 touch rectangle. The shine is 64 high
        // and centred at 18, so its top edge, 18 + 32 = 50, meets the top edge of the background.
        EXPECT_EQ(sizeOf(*button->colorBg), engine::Size(100, 100)) << look;
        EXPECT_EQ(sizeOf(*button->shineBg), engine::Size(100, 64)) << look;
        EXPECT_EQ(button->shineBg->getPosition(), Vec2(0, 18)) << look;
        EXPECT_EQ(button->iconNode->getLocalZOrder(), 10);
        // The caption node hangs on the button and not on the inner node, so the inner node's
        // scale does not reach it through the tree.
        EXPECT_EQ(button->captionNode->getParent(), button.get()) << "captions do not scale with presses";
    }
}

TEST_F(ButtonLooksTest, UpdateWidthDrawsTheBackground12LargerWithTheShineAlongItsTop)
{
    // The body is the requested size plus 12 each way. The shine heights fit 0.4 of the body's
    // height plus 24: 160 gives 88, and 84 gives 57.6, rounded to 58. The shine is then raised
    // until the tops meet: 80 - 44 = 36 and 42 - 29 = 13.
    const struct {
        float w, h;
        engine::Size body, shine;
        Vec2 shineAt;
    } cases[] = {
        {160, 148, {172, 160}, {172, 88}, {0, 36}},
        {150, 72, {162, 84}, {162, 58}, {0, 13}},
    };
    for (const auto& c : cases) {
        auto button = ButtonGraphics::create(92);
        button->updateWidth(c.w, c.h);
        EXPECT_EQ(sizeOf(*button->colorBg), c.body);
        EXPECT_EQ(sizeOf(*button->borderBg), c.body);
        EXPECT_EQ(sizeOf(*button->shineBg), c.shine);
        EXPECT_EQ(button->shineBg->getPosition(), c.shineAt);
        EXPECT_EQ(button->lookRect.size, engine::Size(88, 88)) << "the touch rectangle stays the look's";
    }
}

TEST_F(ButtonLooksTest, CatalogueRowsBuildTheirBackgroundsIconsAndCaptions)
{
    auto premium = ButtonGraphics::create(61);
    // The rectangle is centred on the button's origin: -75 is half of 150 and -36 half of 72.
    EXPECT_EQ(premium->lookRect, engine::Rect(-75, -36, 150, 72));
    EXPECT_EQ(frameOf(premium->icon.get()), "premium_amount_icon_currency.png");
    EXPECT_EQ(premium->icon->getPosition(), Vec2(45, 0));
    EXPECT_FLOAT_EQ(premium->icon->getScale(), 0.5f);
    EXPECT_EQ(frameOf(premium->secondaryIcon.get()), "premium_amount_icon_currency_disabled.png");
    // The second icon is built together with the first but stays hidden until the button is
    // disabled.
    EXPECT_FALSE(premium->secondaryIcon->isVisible());
    EXPECT_EQ(frameOf(premium->borderBg->piece(1)), "generic_button_s_border_1.png");
    EXPECT_EQ(premium->colorBg->piece(5)->getColor(), engine::Color3B(0, 200, 150));
    EXPECT_FALSE(premium->caption);

    auto badge = ButtonGraphics::create(95);
    ASSERT_TRUE(badge->badgeBg);
    EXPECT_EQ(frameOf(badge->badgeBg.get()), "round_button_bg_big.png");
    EXPECT_EQ(badge->badgeBg->getOpacity(), 204);
    EXPECT_FALSE(badge->colorBg);
    EXPECT_FALSE(badge->icon);
    // The children stand in drawing order, and the count is asserted first because the second
    // child is read by index.
    ASSERT_EQ(badge->innerNode->getChildren().size(), 4u) << "body, effects, icon node, shine";
    EXPECT_EQ(frameOf(dynamic_cast<engine::Sprite*>(badge->innerNode->getChildren()[1])),
              "round_button_bg_effects_big.png");

    auto styled = ButtonGraphics::create(74);
    // A row's caption is built in one of two kinds, plain or normal, and the other pointer stays
    // null. Code that reads captions has to look at both.
    ASSERT_TRUE(styled->plainCaption);
    EXPECT_FALSE(styled->caption);
    EXPECT_FLOAT_EQ(styled->plainCaption->sizeScale(), 12.0f / 29.0f);
    EXPECT_EQ(styled->plainCaption->fontSize(), 24.0f);
    EXPECT_EQ(ButtonGraphics::create(77)->plainCaption->fontSize(), 32.0f);

    auto noShine = ButtonGraphics::create(123);
    EXPECT_TRUE(noShine->colorBg);
    EXPECT_FALSE(noShine->shineBg);
    auto plate = ButtonGraphics::create(16);
    EXPECT_FALSE(plate->colorBg);
    EXPECT_FALSE(plate->shineBg);
    EXPECT_FLOAT_EQ(plate->shineOpacity, 0.2f);
    EXPECT_FLOAT_EQ(ButtonGraphics::create(139)->shineOpacity, 0.1f);

    auto empty = ButtonGraphics::create(1);
    EXPECT_EQ(empty->lookRect, engine::Rect(-50, -50, 100, 100));
    ASSERT_EQ(empty->innerNode->getChildren().size(), 2u) << "the transparent frame and the icon node";
    EXPECT_FALSE(empty->caption);

    auto keyed = ButtonGraphics::create(167);
    ASSERT_TRUE(keyed->caption);
    // The row holds a key here, and the caption shows the text found for it; look 116 below shows
    // its text as written.
    EXPECT_EQ(keyed->caption->text(), "Shop") << "looked up";
    EXPECT_EQ(keyed->caption->getPosition(), Vec2(0, -44));
    auto literal = ButtonGraphics::create(116);
    EXPECT_EQ(literal->caption->text(), "MORE GAMES");
    auto wrapped = ButtonGraphics::create(196);
    // A wrapped caption has a fixed width to break its lines at, so it does not report a free one.
    EXPECT_FALSE(wrapped->caption->isFreeWidth());
}

TEST_F(ButtonLooksTest, DisabledAndEnabledAppearances)
{
    auto premium = ButtonGraphics::create(61);
    premium->showDisabledState();
    EXPECT_FALSE(premium->icon->isVisible());
    EXPECT_TRUE(premium->secondaryIcon->isVisible());
    EXPECT_EQ(premium->colorBg->piece(5)->getColor(), engine::Color3B(90, 90, 90));
    // Opacities are cut down, not rounded: 0.5 x 255 = 127.5 gives 127, and the shine's 0.125 x
    // 255 = 31.875 gives 31.
    EXPECT_EQ(premium->colorBg->piece(5)->getOpacity(), 127);
    EXPECT_EQ(premium->shineBg->piece(1)->getOpacity(), 31) << "0.125 of 255";
    EXPECT_EQ(premium->borderBg->piece(1)->getOpacity(), 127);
    premium->showEnabledState();
    EXPECT_TRUE(premium->icon->isVisible());
    EXPECT_FALSE(premium->secondaryIcon->isVisible());
    // The grey is temporary: enabling brings back the look's own colour.
    EXPECT_EQ(premium->colorBg->piece(5)->getColor(), engine::Color3B(0, 200, 150));

    // Without a second icon a disabled look shows no icon; enabling shows it again.
    auto iconOnly = ButtonGraphics::create(2);
    iconOnly->showDisabledState();
    EXPECT_FALSE(iconOnly->icon->isVisible());
    iconOnly->showEnabledState();
    EXPECT_TRUE(iconOnly->icon->isVisible());
    EXPECT_EQ(iconOnly->colorBg->piece(5)->getOpacity(), 255) << "enabled is fully opaque, not the look's 0.2";
}

TEST_F(ButtonLooksTest, TheCaptionFollowsThePressOfTheInnerNode)
{
    auto button = ButtonGraphics::create(41);
    // The button has to be in the scene before the frames are run, because the press animation
    // advances with them.
    scene->addChild(button.get());
    auto data = ButtonData::create();
    data->updateButtonWithSize(button->lookRect, button, button->innerNode, 1);
    data->showPressAnimation();
    frames(6);
    EXPECT_FLOAT_EQ(button->innerNode->getScale(), 0.9f);
    // The caption node is a sibling of the inner node and inherits nothing from it, so this equal
    // scale has to be copied across.
    EXPECT_FLOAT_EQ(button->captionNode->getScale(), 0.9f);
    data->showReleaseAnimation();
    frames(6);
    EXPECT_FLOAT_EQ(button->captionNode->getScale(), 1.0f);

    button->hideButtonGraphics();
    EXPECT_FALSE(button->colorBg->isVisible());
    EXPECT_FALSE(button->captionNode->isVisible());
    // Hiding acts on the parts and not on the button node, so the node itself still counts as
    // visible.
    EXPECT_TRUE(button->isVisible());
    button->showButtonGraphics();
    EXPECT_TRUE(button->iconNode->isVisible());
}

TEST_F(ButtonLooksTest, MissingFramesStillBuildTheLook)
{
    // Without placeholder images the icon's frame cannot be found and the icon stays null. The
    // calls that follow touch icons, backgrounds and shine, and have to skip whatever was not
    // built.
    engine::PlaceholderAssets::instance().setEnabled(false);
    auto button = ButtonGraphics::create(61);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->icon);
    button->showDisabledState();
    button->showEnabledState();
    button->updateWidth(10, 10);
}

TEST_F(ButtonLooksTest, EveryLookBuildsPressesAndReleases)
{
    for (ButtonGraphicTypes look = 0; look < kButtonLookCount; ++look) {
        const ButtonLookSpec& spec = buttonLookWithType(look);
        // The catalogue is indexed by the look's number, so a row's position and its stored value
        // must agree; a row inserted in the middle would break this.
        ASSERT_EQ(spec.value, look);
        auto button = ButtonGraphics::create(look);
        ASSERT_TRUE(button) << look;
        EXPECT_EQ(button->lookRect.size, engine::Size(spec.width, spec.height)) << look;
        EXPECT_EQ(button->icon != nullptr, spec.icon.present()) << look;
        EXPECT_EQ(button->secondaryIcon != nullptr, spec.secondIcon.present()) << look;
        // Either kind of caption satisfies a row that has one.
        EXPECT_EQ(button->caption != nullptr || button->plainCaption != nullptr, spec.caption.present()) << look;
        scene->addChild(button.get());
        auto data = ButtonData::create();
        data->updateButtonWithSize(button->lookRect, button, button->innerNode, look);
        data->showPressAnimation();
        // Four frames are enough for the press to reach 0.9 and, below, for the release to return
        // to 1.
        frames(4);
        EXPECT_FLOAT_EQ(button->innerNode->getScale(), 0.9f) << look;
        EXPECT_FLOAT_EQ(button->captionNode->getScale(), 0.9f) << look;
        data->showReleaseAnimation();
        frames(4);
        EXPECT_FLOAT_EQ(button->innerNode->getScale(), 1.0f) << look;
        button->showDisabledState();
        button->showEnabledState();
        // Takes the button out of the scene so that the looks already tested do not pile up there.
        button->removeFromParent();
    }
}
