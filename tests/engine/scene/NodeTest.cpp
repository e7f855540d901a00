/*
 * Pins down the node tree: draw order, lookup and removal, reference counts, enter and exit
 * callbacks, transforms, colour cascade and the draw list. Tests about drawing put a scene on the
 * director, run mainLoop and read drawnNames or the renderer's commands; the transform and cascade
 * tests ask the nodes directly, with no scene running. A created node belongs to nobody but the
 * release pool, so a test gives it to a parent, retains it, or uses it before the pool is next
 * cleared.
 */
#include "tests/engine/scene/DirectorFixture.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Node;
using engine::Vec2;
using enginetest::DirectorTest;
using enginetest::drawnNames;
using enginetest::Probe;

using NodeTree = DirectorTest;

TEST_F(NodeTree, EqualZOrdersDrawInInsertionOrderAndReorderGoesLast)
{
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    // Sorted by z and then by insertion: under at -1, b and d at 0, a and c at 1.
    scene->addChild(Probe::create("a"), 1);
    scene->addChild(Probe::create("b"), 0);
    scene->addChild(Probe::create("c"), 1);
    scene->addChild(Probe::create("d"), 0);
    scene->addChild(Probe::create("under"), -1);
    director().mainLoop();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"under", "b", "d", "a", "c"}));

    // Reordering to the same z puts the child after its equals.
    scene->reorderChild(scene->getChildByName("b"), 0);
    // Setting z on the child reorders it as well: a joins under at -1 and goes behind it, which
    // leaves c alone at 1.
    scene->getChildByName("a")->setLocalZOrder(-1);
    director().mainLoop();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"under", "a", "d", "b", "c"}));
    // After a visit the children list is in draw order.
    EXPECT_EQ(scene->getChildren().front()->getName(), "under");
}

TEST_F(NodeTree, NegativeZChildrenDrawBeforeTheirParentAndHiddenSubtreesNotAtAll)
{
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    auto* parent = Probe::create("parent");
    scene->addChild(parent);
    parent->addChild(Probe::create("behind"), -2);
    parent->addChild(Probe::create("front"), 0);
    auto* hidden = Probe::create("hidden");
    parent->addChild(hidden, 3);
    // This probe is not hidden itself; it must stay undrawn because its parent is.
    hidden->addChild(Probe::create("hiddenChild"));
    hidden->setVisible(false);
    director().mainLoop();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"behind", "parent", "front"}));
}

TEST_F(NodeTree, TagsNamesAndRemoval)
{
    int deaths = 0;
    auto* root = Node::create();
    root->retain();
    // The last probe argument counts destroyed probes, which is how the test sees when a node is
    // really freed.
    root->addChild(Probe::create("x", nullptr, &deaths), 0, 7);
    root->addChild(Probe::create("y", nullptr, &deaths), 0, std::string("why"));
    EXPECT_EQ(root->getChildByTag(7)->getName(), "x");
    EXPECT_EQ(root->getChildByName("why")->getTag(), Node::kInvalidTag); // the name replaced "y"
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(root->getChildByName("none"), nullptr);

    // A child cannot have two parents.
    auto* other = Node::create();
    other->addChild(root->getChildByTag(7));
    // The refused add leaves x with root, so the removal by tag below still finds it there.
    EXPECT_TRUE(other->getChildren().empty());

    root->removeChildByTag(7);
    root->removeChildByTag(7); // a missing tag is only logged
    // No frame has run, so the pool still holds x after its removal; clearing it frees x. The
    // clear also frees other, which is not used again, while root lives on through its retain and
    // y through root.
    engine::ReleasePool::shared().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(root->getChildrenCount(), 1u);

    Node* y = root->getChildByName("why");
    // Since the clear, root's reference is the only one y has; without this retain the removal
    // would free y before getParent is read.
    y->retain();
    y->removeFromParentAndCleanup(false);
    EXPECT_EQ(y->getParent(), nullptr);
    EXPECT_EQ(deaths, 1);
    y->release();
    EXPECT_EQ(deaths, 2);
    root->release();
}

TEST_F(NodeTree, ATagOrNameSetBeforeAddingStaysUnlessTheAddGivesOne)
{
    auto* root = Node::create();
    root->retain();
    // All four nodes carry a tag and a name before they are added. None of the adds gives a name,
    // so "kept" must survive in each case.
    auto tagged = [](int tag) {
        auto* node = Node::create();
        node->setTag(tag);
        node->setName("kept");
        return node;
    };
    Node* plain = tagged(4);
    root->addChild(plain);
    Node* withZ = tagged(5);
    root->addChild(withZ, 2);
    Node* retagged = tagged(6);
    root->addChild(retagged, 0, 9);
    Node* cleared = tagged(7);
    // An invalid tag passed on purpose still counts as given, so it wipes out the 7 instead of
    // leaving it.
    root->addChild(cleared, 0, Node::kInvalidTag);
    const std::vector<std::pair<Node*, int>> expected{{plain, 4}, {withZ, 5}, {retagged, 9}, {cleared, Node::kInvalidTag}};
    for (const auto& [node, tag] : expected) {
        EXPECT_EQ(node->getTag(), tag);
        EXPECT_EQ(node->getName(), "kept");
    }
    EXPECT_EQ(root->getChildByTag(4), plain);
    EXPECT_EQ(root->getChildByTag(5), withZ);
    EXPECT_EQ(withZ->getLocalZOrder(), 2);
    EXPECT_EQ(root->getChildByTag(6), nullptr);
    root->release();
}

TEST_F(NodeTree, ReleasePoolFreesUnownedNodesAtTheEndOfTheFrame)
{
    int deaths = 0;
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    auto* kept = Probe::create("kept", nullptr, &deaths);
    scene->addChild(kept);
    // Nobody takes this probe, so the pool's reference is its only one: it outlives the create
    // call and dies at the end of the frame.
    Probe::create("dropped", nullptr, &deaths);
    EXPECT_EQ(deaths, 0);
    director().mainLoop();
    EXPECT_EQ(deaths, 1);
    // The pool has let go and only the scene's reference is left, so the removal below frees the
    // probe at once and kept must not be used after it.
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->removeFromParent();
    EXPECT_EQ(deaths, 2);
}

TEST_F(NodeTree, LifeCycleCallbacksFollowTheTree)
{
    auto* scene = engine::Scene::create();
    auto* parent = Probe::create("parent", &log);
    parent->addChild(Probe::create("child", &log));
    scene->addChild(parent);
    // Building a tree off the stage triggers no callbacks; they start when the scene runs.
    EXPECT_TRUE(log.empty());

    director().runWithScene(scene);
    // Two full passes over the tree, children before parents in each: enterDone begins only after
    // every probe has entered.
    EXPECT_EQ(log, (std::vector<std::string>{"child enter", "parent enter", "child enterDone", "parent enterDone"}));
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    // The parent is already running, so the new child gets both callbacks inside addChild, without
    // waiting for a frame.
    parent->addChild(Probe::create("late", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"late enter", "late enterDone"}));

    log.clear();
    parent->removeFromParent();
    // Leaving has two passes too: the whole subtree hears exitStart before the first exit,
    // siblings in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"child exitStart", "late exitStart", "parent exitStart", "child exit",
                                             "late exit", "parent exit"}));
}

struct ConversionCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    Vec2 local;
    // Expected point in the parent's space, not the scene's; the test adds the parent's own
    // position and scale afterwards.
    Vec2 world;
};

TEST_F(NodeTree, ConvertsBetweenNodeAndWorldSpaceWithRotationScaleAndAnchor)
{
    // The node is 40 by 20, so an anchor of 0.5, 0.5 lies at (20, 10). For "rotate, scale,
    // anchor", (0, 0) less the anchor is (-20, -10), doubled (-40, -20), turned clockwise (-20,
    // 40), and with the position added (80, 90).
    const ConversionCase cases[] = {
        {"plain", {100, 50}, {0, 0}, 1, 1, 0, {3, 4}, {103, 54}},
        {"anchor centre", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {80, 40}},
        {"scale about anchor", {100, 50}, {0.5f, 0.5f}, 2, 2, 0, {0, 0}, {60, 30}},
        // clockwise: the local x axis points down
        {"rotate 90 clockwise", {100, 50}, {0, 0}, 1, 1, 90, {10, 0}, {100, 40}},
        {"rotate, scale, anchor", {100, 50}, {0.5f, 0.5f}, 2, 2, 90, {0, 0}, {80, 90}},
        {"mirror", {100, 50}, {0, 0}, -1, 1, 0, {10, 5}, {90, 55}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* parent = Node::create();
        parent->setPosition(10, 20);
        parent->setScale(0.5f);
        auto* node = Node::create();
        node->setContentSize({40, 20});
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        parent->addChild(node);

        const Vec2 inParent = node->getNodeToParentTransform().apply(c.local);
        EXPECT_TRUE(inParent.fuzzyEquals(c.world, 1e-3f)) << inParent.x << ", " << inParent.y;
        const Vec2 world = node->convertToWorldSpace(c.local);
        // The parent halves the point and then shifts it: (103, 54) in the "plain" case becomes
        // (61.5, 47).
        const Vec2 expectedWorld = Vec2{10, 20} + c.world * 0.5f;
        EXPECT_TRUE(world.fuzzyEquals(expectedWorld, 1e-3f)) << world.x << ", " << world.y;
        EXPECT_TRUE(node->convertToNodeSpace(world).fuzzyEquals(c.local, 1e-3f));
        // Relative to the anchor: the anchor itself maps to the node's position.
        EXPECT_TRUE(node->convertToWorldSpaceAR({0, 0}).fuzzyEquals(Vec2{10, 20} + c.position * 0.5f, 1e-3f));
        // Node space counts from the corner, the AR variant from the anchor, so the two differ by
        // the anchor in points.
        EXPECT_TRUE(node->convertToNodeSpaceAR(world).fuzzyEquals(c.local - node->getAnchorPointInPoints(), 1e-3f));
    }
}

TEST_F(NodeTree, SkewFlipAndBoundingBox)
{
    auto* node = Node::create();
    node->setContentSize({40, 20});
    node->setSkewX(45);
    // A skew of 45 degrees moves a point along x by its height: tan 45 is 1, so y = 10 shifts x
    // from 0 to 10.
    EXPECT_TRUE(node->convertToWorldSpace({0, 10}).fuzzyEquals({10, 10}, 1e-4f));

    node->setSkewX(0);
    node->setRotation3DY(60); // drawn flat: half as wide
    EXPECT_TRUE(node->convertToWorldSpace({40, 20}).fuzzyEquals({20, 20}, 1e-4f));

    node->setRotation3DY(0);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setRotation(90);
    // The 40 by 20 box turns about its centre at (100, 100) and becomes 20 by 40, so it spans 90
    // to 110 in x and 80 to 120 in y.
    const engine::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 90, 1e-3f);
    EXPECT_NEAR(box.origin.y, 80, 1e-3f);
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);
}

TEST_F(NodeTree, EachAngleTurnsTheTransformAndBackAtZeroItIsAgainThatOfANodeNeverTurned)
{
    struct AngleCase {
        const char* what;
        // A pointer to the setter lets one loop put every angle through the same steps.
        void (Node::*set)(float);
    };
    const AngleCase cases[] = {
        {"rotation", &Node::setRotation},
        {"skew x", &Node::setSkewX},
        {"skew y", &Node::setSkewY},
        {"rotation about y", &Node::setRotation3DY},
    };
    const auto place = [](Node* node) {
        node->setContentSize({40, 20});
        node->setAnchorPoint({0.25f, 0.5f});
        node->setPosition(100, 50);
        node->setScale(2.0f, -3.0f);
    };
    auto* neverTurned = Node::create();
    place(neverTurned);
    const engine::AffineTransform plain = neverTurned->getNodeToParentTransform();
    // Scale and translation only: the anchor (10, 10) lands on the position.
    EXPECT_EQ(plain.a, 2.0f);
    EXPECT_EQ(plain.d, -3.0f);
    EXPECT_EQ(plain.b, 0.0f);
    EXPECT_EQ(plain.c, 0.0f);
    // Position less the scaled anchor: 100 - 10 * 2 = 80, and for ty 50 - 10 * -3 = 80.
    EXPECT_EQ(plain.tx, 80.0f);
    EXPECT_EQ(plain.ty, 80.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* node = Node::create();
        place(node);
        (node->*c.set)(30.0f);
        const engine::AffineTransform turned = node->getNodeToParentTransform();
        EXPECT_FALSE(turned.a == plain.a && turned.b == plain.b && turned.c == plain.c && turned.d == plain.d);
        (node->*c.set)(0.0f);
        const engine::AffineTransform back = node->getNodeToParentTransform();
        // Compared exactly, without a tolerance: a leftover rounding error from the turn would
        // fail here.
        EXPECT_EQ(back.a, plain.a);
        EXPECT_EQ(back.b, plain.b);
        EXPECT_EQ(back.c, plain.c);
        EXPECT_EQ(back.d, plain.d);
        EXPECT_EQ(back.tx, plain.tx);
        EXPECT_EQ(back.ty, plain.ty);
    }
    // Two angles set, one taken back: still turned.
    auto* node = Node::create();
    place(node);
    node->setRotation(30.0f);
    node->setSkewX(10.0f);
    node->setRotation(0.0f);
    // The remaining skew along x shows in c, which is 0 in the plain transform.
    EXPECT_NE(node->getNodeToParentTransform().c, plain.c);

    // An angle that is not a number is no turn of zero: the transform shows it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* odd = Node::create();
        place(odd);
        (odd->*c.set)(std::nanf(""));
        const engine::AffineTransform t = odd->getNodeToParentTransform();
        // NaN spreads through addition, so one such term is enough to make the sum NaN.
        EXPECT_TRUE(std::isnan(t.a + t.b + t.c + t.d));
    }
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyWhenTheParentAsks)
{
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor({255, 128, 0});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{128, 255, 255}));

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Shown values are the product over 255: 128 * 128 / 255 gives 64, and the colour channels
    // give 128, 128 and 0. No frame has to run for the child to follow.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{128, 128, 0}));
}

TEST_F(NodeTree, LayerColorDrawsItsColourAndOpacity)
{
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    auto* dim = engine::LayerColor::create({0, 0, 0, 150});
    scene->addChild(dim);
    EXPECT_EQ(dim->getContentSize(), director().getWinSize());
    // Opacity replaces the alpha of 150 given at creation, so the command must carry 90.
    dim->setOpacity(90);
    director().mainLoop();
    const auto& commands = director().getRenderer()->commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].color, (engine::Color4B{0, 0, 0, 90}));
    EXPECT_EQ(commands[0].size, director().getWinSize());
}

TEST_F(NodeTree, DrawListCarriesWorldTransforms)
{
    auto* scene = engine::Scene::create();
    director().runWithScene(scene);
    auto* parent = Probe::create("parent");
    parent->setPosition(100, 0);
    scene->addChild(parent);
    auto* child = Probe::create("child");
    child->setPosition(5, 5);
    parent->addChild(child);
    // This frame draws the child at the old place first, so the next one proves that moving only
    // the parent also refreshes the child.
    director().mainLoop();
    parent->setPosition(200, 0);
    director().mainLoop();
    const auto& commands = director().getRenderer()->commands();
    // Two frames have run, yet there are two commands and not four: the list holds the last frame
    // only.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_TRUE(commands[1].transform.apply(Vec2{}).fuzzyEquals({205, 5}, 1e-4f));

    // A subtree hidden while its parent moved picks up the move when it shows again.
    child->setVisible(false);
    director().mainLoop();
    parent->setPosition(300, 0);
    // The child is skipped in this frame, so the parent's move has to reach it later, when it is
    // shown: 300 + 5 gives 305.
    director().mainLoop();
    child->setVisible(true);
    director().mainLoop();
    EXPECT_TRUE(director().getRenderer()->commands()[1].transform.apply(Vec2{}).fuzzyEquals({305, 5}, 1e-4f));
}

} // namespace
