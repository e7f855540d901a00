// The developer overlay: absent from a default build; in a build with ZH_DEBUG_OVERLAY its controls edit the
// tuning values, Cancel restores and Accept writes them.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "module/popups/rewards/DebugScreen.h"
#include "module/util/DebugVariables.h"

namespace {

using DebugOverlay = RewardPopupTest;

TEST_F(DebugOverlay, ADefaultBuildHasNoOverlay)
{
    // Of the two tests here exactly one runs in a given build: this one without the overlay, the
    // other with it.
    if (DebugScreen::built())
        GTEST_SKIP() << "this build holds the overlay";
    EXPECT_FALSE(DebugScreen::create());
    EXPECT_FALSE(DebugScreen::sharedScreen());
}

TEST_F(DebugOverlay, CancelRestoresAndAcceptWritesTheValues)
{
    if (!DebugScreen::built())
        GTEST_SKIP() << "built without ZH_DEBUG_OVERLAY";
    auto screen = DebugScreen::create();
    ASSERT_TRUE(screen);
    EXPECT_EQ(DebugScreen::sharedScreen(), screen);
    scene->addChild(screen.get());
    const auto ratio = screen->itemWithId("DEBUG_VALUE_RATIO_1");
    ASSERT_TRUE(ratio);
    auto* slider = static_cast<engine::ui::Slider*>(ratio->control);
    // The slider holds a percentage, which realValue turns into the tuned value; the tolerance
    // allows for the slider's coarse steps.
    EXPECT_NEAR(ratio->realValue(static_cast<float>(slider->getPercent())), 0.5, 0.03);
    screen->animateIn();
    slider->setPercent(100);
    screen->cancelButtonPressed();
    EXPECT_NEAR(ratio->realValue(static_cast<float>(slider->getPercent())), 0.5, 0.03) << "back to the last stored value";

    // A second round after the cancelled one. The slider is moved again because Cancel put it
    // back, and only Accept may write the 3.0 that 100 percent stands for.
    screen->animateIn();
    slider->setPercent(100);
    static_cast<engine::ui::CheckBox*>(screen->itemWithId("LOW FPS MODE")->control)->setSelected(true);
    screen->acceptButtonPressed();
    EXPECT_NEAR(DebugVariables::sharedVariables()->overlayValues["DEBUG_VALUE_RATIO_1"], 3.0, 1e-6);
    EXPECT_NEAR(engine::Director::instance().getAnimationInterval(), 1.0 / 30, 1e-9);
    EXPECT_FALSE(screen->isVisible());
    // The shared screen must be let go here even though the test still holds its own pointer to
    // it.
    screen->gameSceneRemoved();
    EXPECT_FALSE(DebugScreen::sharedScreen());
    // The director outlives this test, so the interval changed by the low frame rate box is put
    // back for the tests that follow.
    engine::Director::instance().setAnimationInterval(1.0 / 60);
}

} // namespace
