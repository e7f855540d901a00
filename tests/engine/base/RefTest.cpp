#include "engine/base/Geometry.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Counted : engine::Ref {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

TEST(ReleasePool, ReleasesOnceAtClearAndKeepsRetainedObjects)
{
    int deaths = 0;
    auto* kept = new Counted(&deaths);
    auto* dropped = new Counted(&deaths);
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    EXPECT_TRUE(engine::ReleasePool::shared().contains(kept));

    engine::ReleasePool::shared().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(engine::ReleasePool::shared().size(), 0u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(MainThreadQueue, RunsPostsFromOtherThreadsInArrivalOrder)
{
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            engine::performInMainThread([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    engine::MainThreadQueue::shared().drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(AffineTransform, InverseUndoesRotationScaleAndTranslation)
{
    const auto t = engine::AffineTransform::translation(10, -4)
                       .after(engine::AffineTransform::rotation(0.7f))
                       .after(engine::AffineTransform::scaling(2, -3));
    const engine::Vec2 p{3, 5};
    EXPECT_TRUE(t.inverted().apply(t.apply(p)).fuzzyEquals(p, 1e-4f));
}

} // namespace
