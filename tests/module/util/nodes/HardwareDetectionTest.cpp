#include "module/platform/HardwareDetection.h"

#include "engine/scene/Director.h"

#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

namespace {

void screenFactsAreCachedAtTheFirstCall()
{
    engine::Director& director = engine::Director::instance();
    director.reset();
    engine::GLView* view = director.getOpenGLView();
    view->setFrameSize(1920.0f, 1080.0f);
    view->setDesignResolutionSize(1365.0f, 768.0f, engine::ResolutionPolicy::FIXED_HEIGHT);

    const engine::Size window = HardwareDetection::realWinSize();
    EXPECT_EQ(HardwareDetection::scaledWinSize().width, window.width);
    EXPECT_EQ(HardwareDetection::scaledWinSizeInverted().height, window.height);
    EXPECT_EQ(HardwareDetection::ipXmatching(), 0.0f); // 1080 / 1920 is not below one half
    EXPECT_EQ(HardwareDetection::platformType(), HardwareDetection::kPlatformPhone);

    // A later window change is seen by the live size only.
    view->setDesignResolutionSize(1000.0f, 500.0f, engine::ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_NE(HardwareDetection::realWinSize().height, window.height);
    EXPECT_EQ(HardwareDetection::scaledWinSize().height, window.height);
    view->setFrameSize(2400.0f, 1080.0f);
    EXPECT_EQ(HardwareDetection::ipXmatching(), 0.0f);

    EXPECT_EQ(HardwareDetection::contentScale(), 1.0f);
    const engine::Vec2 point{3.0f, 4.0f};
    EXPECT_EQ(HardwareDetection::scalePoint(point).x, 3.0f);
    director.reset();
}

} // namespace

TEST(HardwareDetection, ScreenFactsAreCachedAtTheFirstCall)
{
    support::expectInAFreshProcess(screenFactsAreCachedAtTheFirstCall);
}
