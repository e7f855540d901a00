/*
 * Checks when reference-counted objects die, in what order work posted to the main thread runs,
 * and that an affine transform can be undone. Small test objects report their destruction through
 * a counter owned by the test. The release pool is shared by the whole process, so a test has to
 * leave it empty for the next.
 */
#include "engine/base/Geometry.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Counted : engine::Ref {
    // The counter is borrowed and must outlive the object.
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
    // The count is now 2. Clearing takes away the pool's share and leaves 1, while the dropped
    // object goes to 0 and dies.
    kept->retain();
    EXPECT_TRUE(engine::ReleasePool::shared().contains(kept));

    engine::ReleasePool::shared().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(engine::ReleasePool::shared().size(), 0u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

// Dies pooling another object, or clearing the pool itself, as a node's destructor may through what it releases.
struct PoolingOnDeath : engine::Ref {
    PoolingOnDeath(int* deaths, bool clearsPool) : deaths(deaths), clearsPool(clearsPool) {}
    ~PoolingOnDeath() override
    {
        ++*deaths;
        (new Counted(deaths))->autorelease();
        // Clears the pool from inside a clear that is already running, so the pool must cope with
        // its list changing while it releases.
        if (clearsPool)
            engine::ReleasePool::shared().clear();
    }
    int* deaths;
    bool clearsPool;
};

TEST(ReleasePool, ObjectsPooledWhileClearingWaitForTheNextClearUnlessAReleaseClearsAgain)
{
    engine::ReleasePool& pool = engine::ReleasePool::shared();
    for (const bool clearsPool : {false, true}) {
        SCOPED_TRACE(clearsPool ? "a release clears the pool" : "plain releases");
        int deaths = 0;
        for (int frame = 0; frame < 3; ++frame) {
            (new PoolingOnDeath(&deaths, clearsPool))->autorelease();
            (new Counted(&deaths))->autorelease();
            pool.clear();
        }
        // Each frame: the two pooled objects die; the object pooled by the dying one waits a frame, unless the
        // dying one cleared the pool again, which releases it at once.
        EXPECT_EQ(deaths, clearsPool ? 9 : 8);
        EXPECT_EQ(pool.size(), clearsPool ? 0u : 1u);
        pool.clear();
        EXPECT_EQ(deaths, 9);
        EXPECT_EQ(pool.size(), 0u);
    }
}

TEST(MainThreadQueue, RunsPostsFromOtherThreadsInArrivalOrder)
{
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            engine::performInMainThread([&order, i] { order.push_back(i); });
    });
    // Joining first makes sure that all three posts are in the queue before it is drained.
    worker.join();
    EXPECT_TRUE(order.empty());
    engine::MainThreadQueue::shared().drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(AffineTransform, InverseUndoesRotationScaleAndTranslation)
{
    // The scale differs per axis and flips one, so turning back by the opposite angle alone would
    // not undo it. Neither factor is 0, so an inverse exists.
    const auto t = engine::AffineTransform::translation(10, -4)
                       .after(engine::AffineTransform::rotation(0.7f))
                       .after(engine::AffineTransform::scaling(2, -3));
    const engine::Vec2 p{3, 5};
    EXPECT_TRUE(t.inverted().apply(t.apply(p)).fuzzyEquals(p, 1e-4f));
}

} // namespace
