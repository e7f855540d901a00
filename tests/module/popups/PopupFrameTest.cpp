// Frames by popup type, title pictures and texts.

#include "tests/module/popups/PopupFixture.h"

#include "engine/render/Sprite.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/TextContainer.h"

namespace {

using Frame = PopupTest;

/// A popup of the type whose derived class set the size and both switches before `init`.
std::shared_ptr<RecordingPopup> popupWith(int32_t type, const engine::Size& size, bool outside, bool close)
{
    // The lambda captures the parameters by reference, so it has to run inside `createWith` and
    // must not be kept for later. The downcast is unchecked and relies on `createWith` building a
    // `RecordingPopup`.
    return std::static_pointer_cast<RecordingPopup>(RecordingPopup::createWith(type, size, [&](PopupController& popup) {
        popup.closesOnOutsideTouch = outside;
        popup.hasCloseButton = close;
    }));
}

TEST_F(Frame, TheTypeFixesSizeOutsideClosingAndTheCloseButton)
{
    // `asked` and `askedSwitches` are what the derived class requests, the one bool going to both
    // switches; the remaining fields are what the finished popup must show.
    struct Case {
        int32_t type;
        engine::Size asked;
        bool askedSwitches;
        engine::Size size;
        bool outside;
        bool close;
        bool header;
    };
    // Types 5 and 33 appear twice, with the switches asked on and off, to show who decides. Type 5
    // keeps both requests, while type 33 keeps the outside switch but has its close button either
    // way. Types 1 and 2 ask for 800 by 600 and still get 500 by 400; type 6 keeps its 700 by 500.
    const Case cases[] = {
        {0, {0, 0}, false, {500, 400}, true, true, true},
        {1, {800, 600}, false, {500, 400}, true, true, true},
        {2, {800, 600}, true, {500, 400}, false, true, true},
        {3, {800, 600}, true, {2000, 2000}, false, false, false},
        {5, {700, 500}, true, {700, 500}, true, true, true},
        {5, {700, 500}, false, {700, 500}, false, false, true},
        {6, {700, 500}, true, {700, 500}, false, true, true},
        {7, {600, 400}, false, {600, 400}, false, true, false},
        {8, {600, 400}, true, {600, 400}, false, false, false},
        {12, {600, 0}, false, {500, 400}, true, true, false},
        {15, {600, 400}, true, {1, 1}, false, false, false},
        {33, {600, 400}, true, {600, 400}, true, true, true},
        {33, {600, 400}, false, {600, 400}, false, true, true},
        {36, {600, 400}, true, {600, 400}, false, true, false},
        {99, {600, 400}, true, {600, 400}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.askedSwitches ? " with switches" : ""));
        auto popup = popupWith(c.type, c.asked, c.askedSwitches, c.askedSwitches);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->popupSize.width, c.size.width);
        EXPECT_EQ(popup->popupSize.height, c.size.height);
        // The frame is centred on its origin, so a width of 500 puts the left edge at -250.
        EXPECT_EQ(popup->frameRect.origin.x, -c.size.width / 2);
        EXPECT_EQ(popup->closesOnOutsideTouch, c.outside);
        EXPECT_EQ(popup->hasCloseButton, c.close);
        // The flag alone would not show that a button was built, so the button is also looked up
        // by its id.
        EXPECT_EQ(static_cast<bool>(popup->buttonWithId(PopupController::kCloseButtonId)), c.close);
        EXPECT_EQ(static_cast<bool>(popup->headerHolder), c.header);
    }
}

TEST_F(Frame, StylesSetTheDimAndTheTint)
{
    EXPECT_FLOAT_EQ(RecordingPopup::create(0)->dimOpacity, 0.2f);
    EXPECT_FLOAT_EQ(RecordingPopup::create(12)->dimOpacity, 0.35f);
    EXPECT_FLOAT_EQ(RecordingPopup::create(13)->dimOpacity, 0.5f);
    auto violet = RecordingPopup::create(7);
    EXPECT_FLOAT_EQ(violet->dimOpacity, 0.1f);
    EXPECT_EQ(violet->boxColour, engine::Color3B(137, 117, 150));
    EXPECT_EQ(RecordingPopup::create(30)->boxColour, engine::Color3B(90, 42, 18));
}

TEST_F(Frame, EachStyledTypeSetsItsSwitchesHeaderDimAndBox)
{
    // Type 31 raises the dim to 0.5 and still has this box colour, so the dim and the box are
    // separate settings.
    const engine::Color3B plain(125, 154, 158);
    const engine::Color3B black(0, 0, 0);
    struct Case {
        int32_t type;
        bool outside;
        bool close;
        bool header;
        float dim;
        engine::Color3B box;
    };
    // The derived popup asked for both switches; a type that sets them wins.
    const Case cases[] = {
        {4, true, true, true, 0.2f, plain},      {9, false, true, false, 0.2f, black},
        {14, true, true, true, 0.2f, plain},     {18, false, false, true, 0.2f, black},
        {22, true, true, false, 0.2f, plain},    {25, false, true, false, 0.1f, engine::Color3B(58, 62, 96)},
        {29, true, true, true, 0.2f, plain},     {31, false, false, false, 0.5f, plain},
        {34, true, true, false, 0.2f, plain},    {35, false, false, false, 0.2f, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        // Both switches are asked on, so a false in the table can only come from the type. A true
        // does not tell whether the type set it or left the request alone.
        auto popup = popupWith(c.type, {600, 400}, true, true);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->closesOnOutsideTouch, c.outside);
        EXPECT_EQ(popup->hasCloseButton, c.close);
        EXPECT_EQ(static_cast<bool>(popup->headerHolder), c.header);
        EXPECT_FLOAT_EQ(popup->dimOpacity, c.dim);
        EXPECT_EQ(popup->boxColour, c.box);
    }
}

TEST_F(Frame, TheFullWindowTypeHasNoHeaderNorBorderAndItsCloseButtonSitsLeftOfTheEdge)
{
    // Both popups ask for no close button, yet the positions below are read from `closeButton`, so
    // the test depends on types 9 and 6 forcing one.
    auto full = popupWith(9, engine::Size(600, 400), false, false);
    auto plain = popupWith(6, engine::Size(600, 400), false, false);
    // Full window: background, title holder and close holder; plain: also header and border.
    EXPECT_EQ(full->backgroundNode->getChildrenCount(), 3u);
    EXPECT_EQ(plain->backgroundNode->getChildrenCount(), 5u);
    const bool phone = HardwareDetection::platformType() == 2;
    const engine::Vec2 closeAt = full->closeButton->getContainerNode()->getPosition();
    // Half the width of 600 is 300. The full window's button sits 109 left of that edge, at 191,
    // while the plain popup's button sits on the edge itself.
    EXPECT_FLOAT_EQ(closeAt.x, 300 - 109);
    EXPECT_FLOAT_EQ(closeAt.y, phone ? 210 : 211);
    const engine::Vec2 plainCloseAt = plain->closeButton->getContainerNode()->getPosition();
    EXPECT_FLOAT_EQ(plainCloseAt.x, 300);
    EXPECT_FLOAT_EQ(plainCloseAt.y, phone ? 160 : 180);
    EXPECT_FLOAT_EQ(plain->closeButton->touchRect.size.width, phone ? 100 : 80);
}

TEST_F(Frame, ATitlePictureReplacesTheOldOneAndATitleTextHidesIt)
{
    // The image type is set before `init`, so the picture is there without an update call.
    auto popup = RecordingPopup::createWith(6, engine::Size(600, 400), [](PopupController& p) { p.titleImageType = 16; });
    ASSERT_EQ(popup->titleImageHolder->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(popup->titleImageHolder->getChildren().front()->getScale(), 0.6f);
    EXPECT_FALSE(popup->titleText->isVisible());

    popup->updateTitleTextWithImage(35);
    // The count stays at one because the new picture takes the old one's place; stacked pictures
    // would give two.
    ASSERT_EQ(popup->titleImageHolder->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(popup->titleImageHolder->getChildren().front()->getPositionY(), 25);

    // An empty text still removes the picture, but it does not bring up the text node, which was
    // already hidden under the first picture.
    popup->updateTitleText("");
    EXPECT_FALSE(popup->titleImageHolder->isVisible());
    EXPECT_EQ(popup->titleImageHolder->getChildrenCount(), 0u);
    EXPECT_FALSE(popup->titleText->isVisible()) << "an empty text leaves the text as it was";

    popup->updateTitleText("Shop");
    EXPECT_TRUE(popup->titleText->isVisible());
    EXPECT_EQ(popup->titleString, "Shop");
}

TEST_F(Frame, ATitleTextSetBeforeInitIsShownAndTheWheelTitleShrinksTheNextOpening)
{
    auto titled = RecordingPopup::createWith(6, engine::Size(600, 400), [](PopupController& p) { p.titleString = "Hello"; });
    EXPECT_TRUE(titled->titleText->isVisible());
    EXPECT_FALSE(titled->titleImageHolder->isVisible());

    // The popup is not opened here, so the stored `popupScale` is checked and not the scale of
    // `contentRoot`.
    auto wheel = RecordingPopup::create(6);
    wheel->updateTitleTextWithImage(37);
    EXPECT_FLOAT_EQ(wheel->popupScale, HardwareDetection::contentScale() * 0.9f);
}

} // namespace
