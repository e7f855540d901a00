// The glow behind ready output: four sprites launched 0.4 s apart, winding down after a stop.

#include "tests/module/scenes/home/HomeFixture.h"

#include "module/scenes/home/Plantflicker.h"

namespace {

class GlowTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        glow = Plantflicker::create();
        director().getRunningScene()->addChild(glow.get());
    }
    int visible() const
    {
        int count = 0;
        for (auto* sprite : glow->glows)
            count += sprite->isVisible();
        return count;
    }
    std::shared_ptr<Plantflicker> glow;
};

TEST_F(GlowTest, StartsOneSpriteEveryFourTenthsAndOnlyFromIdle)
{
    ASSERT_EQ(glow->glows.size(), 4u);
    glow->fstarAction();
    EXPECT_EQ(visible(), 1);
    glow->fstarAction();
    EXPECT_EQ(visible(), 1);
    // A new timer counts from the frame after it was set.
    step(25);
    EXPECT_EQ(visible(), 2);
    step(48);
    EXPECT_EQ(visible(), 4);
    EXPECT_TRUE(glow->pool.empty());
}

TEST_F(GlowTest, AStartWhileWindingDownDoesNothing)
{
    glow->fstarAction();
    step(100);
    glow->fstopAction();
    glow->fstarAction();
    EXPECT_TRUE(glow->stopRequested);
    // Each sprite finishes its pulse (at most 1.6 s) and goes dark.
    step(100);
    EXPECT_EQ(visible(), 0);
    EXPECT_EQ(glow->pool.size(), 4u);
    glow->fstarAction();
    EXPECT_FALSE(glow->stopRequested);
    EXPECT_EQ(visible(), 1);
}

} // namespace
