// A node that hands itself out: its own pointer and its weak handle work whoever holds the node (the game's
// pointers or the engine alone), never throw, and are empty once the node is gone.

#include "module/util/QVShared.h"

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int liveNodes = 0;
int selvesWhileDying = 0;

class SelfNode : public engine::Node, public QVShared<SelfNode> {
public:
    ~SelfNode() override
    {
        --liveNodes;
        // A pointer made here would release the dying node a second time.
        selvesWhileDying += sharedSelf() != nullptr;
    }

protected:
    SelfNode() { ++liveNodes; }
};

class DerivedNode : public SelfNode {
public:
    int value = 7;
};

class StandardNode : public engine::Node, public std::enable_shared_from_this<StandardNode> {};

// The check the engine allocator makes: the standard forms are out of reach of a node built on QVShared.
static_assert(!qv_asks_standard_self<SelfNode>);
static_assert(!qv_asks_standard_self<DerivedNode>);
static_assert(qv_asks_standard_self<StandardNode>);

class QVSharedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::ReleasePool::shared().clear();
        liveNodes = 0;
        selvesWhileDying = 0;
    }
    void TearDown() override { engine::ReleasePool::shared().clear(); }

    /// A node held by a parent only: made by the allocator, added, its pointer dropped, the frame over.
    template <typename T = SelfNode>
    T* engineHeld()
    {
        std::shared_ptr<T> made = qv_engine_allocator<T>::alloc();
        parent->addChild(made.get());
        T* raw = made.get();
        made.reset();
        engine::ReleasePool::shared().clear();
        return raw;
    }

    std::shared_ptr<engine::Node> parent = qv_engine_allocator<engine::Node>::alloc();
};

} // namespace

TEST_F(QVSharedTest, ANodeOnlyTheEngineHoldsGetsItselfAndAHandleThatLivesWithIt)
{
    SelfNode* node = engineHeld();
    ASSERT_EQ(node->referenceCount(), 1u) << "the parent's reference only";

    qv_weak<SelfNode> handle = node->weakSelf();
    {
        std::shared_ptr<SelfNode> self = node->sharedSelf();
        ASSERT_EQ(self.get(), node);
        EXPECT_EQ(node->referenceCount(), 2u) << "the pointer owns a reference of its own";
        EXPECT_EQ(node->sharedSelf(), self);
        EXPECT_EQ(node->sharedSelf().use_count(), 2) << "a second call joins the first pointer";
    }
    EXPECT_EQ(node->referenceCount(), 1u);
    EXPECT_FALSE(handle.expired()) << "the handle follows the node, not the pointer made for it";
    EXPECT_EQ(handle.lock().get(), node);

    node->removeFromParent();
    EXPECT_EQ(liveNodes, 0);
    EXPECT_TRUE(handle.expired());
    EXPECT_EQ(handle.lock(), nullptr);
}

TEST_F(QVSharedTest, ALockedHandleKeepsTheNodeUntilItsPointerGoes)
{
    SelfNode* node = engineHeld();
    const qv_weak<SelfNode> handle = node->weakSelf();
    std::shared_ptr<SelfNode> locked = handle.lock();
    node->removeFromParent(); // as a callback that closes its own popup
    EXPECT_EQ(liveNodes, 1);
    EXPECT_FALSE(handle.expired());
    locked.reset();
    EXPECT_EQ(liveNodes, 0);
    EXPECT_TRUE(handle.expired());
}

TEST_F(QVSharedTest, TheGamesPointersAndTheNodesOwnAreOneGroup)
{
    std::shared_ptr<SelfNode> made = qv_engine_allocator<SelfNode>::alloc();
    engine::ReleasePool::shared().clear();
    EXPECT_EQ(made->sharedSelf().use_count(), 2) << "joins the allocator's pointer";

    // A standard weak pointer taken from the node's own pointer stays valid while the game holds the node.
    const std::weak_ptr<SelfNode> watch = made->sharedSelf();
    EXPECT_FALSE(watch.expired());
    made.reset();
    EXPECT_EQ(liveNodes, 0);
    EXPECT_TRUE(watch.expired());
}

TEST_F(QVSharedTest, HandlesSeeTheNodeAsItsDerivedClassOrItsBase)
{
    DerivedNode* node = engineHeld<DerivedNode>();
    const qv_weak<DerivedNode> derived = node->weakSelf<DerivedNode>();
    const qv_weak<SelfNode> base = derived;
    ASSERT_TRUE(derived.lock());
    EXPECT_EQ(derived.lock()->value, 7);
    EXPECT_EQ(base.lock().get(), node);
    EXPECT_EQ(node->sharedSelf<DerivedNode>().get(), node);
    node->removeFromParent();
    EXPECT_EQ(derived.lock(), nullptr);
    EXPECT_EQ(base.lock(), nullptr);
}

TEST_F(QVSharedTest, EmptyHandlesAndADyingNodeGiveEmptyPointers)
{
    const qv_weak<SelfNode> none;
    EXPECT_TRUE(none.expired());
    EXPECT_EQ(none.lock(), nullptr);

    SelfNode* node = engineHeld();
    const qv_weak<SelfNode> handle = node->weakSelf();
    node->removeFromParent();
    EXPECT_EQ(liveNodes, 0);
    EXPECT_EQ(selvesWhileDying, 0);
    EXPECT_TRUE(handle.expired());
}
