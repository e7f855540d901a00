#include "module/util/QVAllocator.h"

#include <gtest/gtest.h>

namespace {

int liveProbes = 0;

// Stands in for a game class: a non-public constructor, made only through the allocator.
class Probe : public engine::Ref {
public:
    virtual bool init(bool succeed) { return succeed; }
    ~Probe() override { --liveProbes; }

protected:
    Probe() { ++liveProbes; }
};

std::shared_ptr<Probe> createProbe(bool succeed)
{
    return qv_engine_allocator<Probe>::allocWith([&](Probe& probe) { return probe.init(succeed); });
}

class PlainThing {
public:
    int value = 4;
};

} // namespace

class QVAllocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::ReleasePool::shared().clear();
        liveProbes = 0;
    }
    void TearDown() override { engine::ReleasePool::shared().clear(); }
};

TEST_F(QVAllocatorTest, UnadoptedObjectDiesAtTheEndOfItsFrameNotBefore)
{
    createProbe(true).reset();
    EXPECT_EQ(liveProbes, 1); // the release pool still holds it
    engine::ReleasePool::shared().clear();
    EXPECT_EQ(liveProbes, 0);
}

TEST_F(QVAllocatorTest, HeldPointerOwnsOneReferenceAfterTheFrame)
{
    std::shared_ptr<Probe> probe = createProbe(true);
    EXPECT_EQ(probe->referenceCount(), 2u);
    engine::ReleasePool::shared().clear();
    EXPECT_EQ(probe->referenceCount(), 1u);
    EXPECT_EQ(liveProbes, 1);

    Probe* raw = probe.get();
    raw->retain(); // an engine owner such as a parent
    std::shared_ptr<Probe> copy = probe;
    probe.reset();
    copy.reset();
    EXPECT_EQ(liveProbes, 1); // the game let go, the engine still holds it
    raw->release();
    EXPECT_EQ(liveProbes, 0);
}

TEST_F(QVAllocatorTest, FailedInitialisationGivesEmptyPointerAndDiesWithTheFrame)
{
    EXPECT_EQ(createProbe(false), nullptr);
    EXPECT_EQ(liveProbes, 1);
    engine::ReleasePool::shared().clear();
    EXPECT_EQ(liveProbes, 0);
}

TEST_F(QVAllocatorTest, AdoptingTakesItsOwnReference)
{
    // As an engine factory hands it out: one reference, in the release pool.
    Probe* made = new qv_engine_allocator<Probe>();
    made->autorelease();
    std::shared_ptr<Probe> held = qv_adopt(made);
    engine::ReleasePool::shared().clear();
    EXPECT_EQ(liveProbes, 1);
    held.reset();
    EXPECT_EQ(liveProbes, 0);
    EXPECT_EQ(qv_adopt<Probe>(nullptr), nullptr);
    EXPECT_EQ(qv_engine_allocator<Probe>::wrap(nullptr), nullptr); // its deleter ignores null
}

TEST_F(QVAllocatorTest, ManagedObjectsLiveAsLongAsTheirPointers)
{
    std::shared_ptr<PlainThing> thing = qv_managed_allocator<PlainThing>::alloc();
    std::weak_ptr<PlainThing> watch = thing;
    EXPECT_EQ(thing->value, 4);
    thing.reset();
    EXPECT_TRUE(watch.expired());
}
