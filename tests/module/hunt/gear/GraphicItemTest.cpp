// Loose items in a stepped world: their bodies, water behaviour, age and the scene's contract with them.
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/gear/PickableItemsInfo.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/scene/ContactListener.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "tests/module/hunt/actors/ActorWorld.h"

namespace {

// Builds loose items from blank sprites of known pixel size, so expected shapes, masks and speeds
// can be worked out by hand. The item() helper creates an item, adds it to the scene and stores it
// in the shared items list, which the position sync and TearDown both read. A test first settles
// the frame rate, then makes items, runs frames and reads the item's flags and its body. Tests
// that must keep an item out of the scene, or need a subclass, call the creating functions
// directly. The last test needs no world and checks the factories of the pickup records.
class GraphicItemTest : public ActorWorldTest {
protected:
    std::shared_ptr<engine::Sprite> pictureOf(float w, float h)
    {
        auto sprite = qv_adopt(engine::Sprite::create());
        sprite->setTextureRect(engine::Rect{0.0f, 0.0f, w, h});
        return sprite;
    }
    // The circle flag comes last here but goes before interactive in createWithWorld. Three of the
    // arguments there are plain bools, so a swapped pair would still compile and quietly build
    // another kind of item.
    std::shared_ptr<GraphicItem> item(const engine::Vec2& at, const b2Vec2& velocity = {0.0f, 0.0f},
                                      int bounceMode = 0, bool interactive = true, bool water = false,
                                      float waterY = 0.0f, bool circle = false)
    {
        auto made = GraphicItem::createWithWorld(world.get(), pictureOf(32.0f, 16.0f), {1.0f, 1.0f}, at, 0.0f,
                                                 velocity, 0.0f, 0.4f, bounceMode, circle, interactive, water, waterY);
        if (made)
            scene->addChild(made.get());
        // A refused item is stored as null too, so code that walks the list must test the pointer
        // first.
        items.push_back(made);
        return made;
    }
    /// Copies each item's body onto it after the step, as the scene's pass does.
    void syncAfterStep()
    {
        // The lambda reads the list when it runs, not when it is set, so items made after this
        // call are synced as well. An item without a body keeps its last position.
        stepper->beforeStep = [this] {
            for (auto& it : items)
                if (it && it->body)
                    it->setPosition(Box2dHelper::toPixels(it->body->GetPosition()));
        };
    }
    void TearDown() override
    {
        // Lets go of the items before the base class tears down what they were created in.
        items.clear();
        ActorWorldTest::TearDown();
    }
    std::vector<std::shared_ptr<GraphicItem>> items;
};

TEST_F(GraphicItemTest, TheChallengePointerGrowsInOnceAndShrinksAwayOnce)
{
    settle(60);
    auto holder = FrontGraphicsHolder::createWithWorld(world.get());
    ASSERT_TRUE(holder);
    scene->addChild(holder.get());
    struct Case {
        bool active;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        // Kept out of the scene: its own frame would drop the pointer while no challenge runs.
        auto coin = GraphicItem::createWithWorld(world.get(), pictureOf(32.0f, 16.0f), {1.0f, 1.0f}, {100.0f, 200.0f}, 0.0f,
                                                 {0.0f, 0.0f}, 0.0f, 0.4f, 0, false, true, false, 0.0f);
        ASSERT_TRUE(coin);
        coin->addChallengeIndicator(c.active);
        // Copied before removal, because the coin's own field is empty afterwards while the last
        // check still needs the pointer.
        const auto indicator = coin->challengeIndicator;
        ASSERT_TRUE(indicator);
        EXPECT_EQ(indicator->getParent(), holder->frontUINode.get());
        EXPECT_EQ(indicator->isActive, c.active);
        EXPECT_EQ(indicator->activeSprite->isVisible(), c.active);
        EXPECT_EQ(indicator->inactiveSprite->isVisible(), !c.active);
        EXPECT_FLOAT_EQ(indicator->inactiveSprite->getScale(), 0.0f) << "it grows in from nothing";
        // Six frames at 60 per second are 0.1 s, enough for the growth to finish. Both pictures
        // must reach full scale, the hidden one included.
        frames(6);
        EXPECT_FLOAT_EQ(indicator->inactiveSprite->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(indicator->activeSprite->getScale(), 1.0f);
        // Asks with the opposite state on purpose: an existing pointer must be kept, not replaced
        // by one in the new state.
        coin->addChallengeIndicator(!c.active);
        EXPECT_EQ(coin->challengeIndicator, indicator) << "never a second pointer";
        coin->removeChallengeIndicator();
        EXPECT_FALSE(coin->challengeIndicator);
        // The second removal finds the field already empty and must do nothing. The pointer leaves
        // the layer only after its shrinking has run, hence the frames before the parent is
        // checked.
        coin->removeChallengeIndicator();
        frames(6);
        EXPECT_EQ(indicator->getParent(), nullptr) << "it shrinks and leaves the layer";
    }
}

TEST_F(GraphicItemTest, BodiesFollowThePictureAndTheItemClass)
{
    settle(60);
    auto box = item({100.0f, 200.0f}, {1.0f, 2.0f}, 2, true);
    ASSERT_TRUE(box);
    EXPECT_EQ(Box2dHelper::nodeFromBody(box->body), box.get());
    EXPECT_EQ(box->graphic->getParent(), box.get());
    EXPECT_TRUE(box->bounceEnabled);
    EXPECT_TRUE(box->initialised);
    const b2Fixture* fixture = box->body->GetFixtureList();
    ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
    // Vertex 2 is the corner where both coordinates are positive, so it holds the half extents. At
    // 32 pixels per metre the height of 16 pixels gives 8 / 32 = 0.25.
    const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
    EXPECT_NEAR(shape->m_vertices[2].x, 0.5f, 1e-5f) << "half of 32 pixels is half a metre";
    EXPECT_NEAR(shape->m_vertices[2].y, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.4f);
    // Box2D lets two fixtures collide only if each one's mask holds the other's category, unless a
    // shared group decides. 0x2E3C lacks 0x4000, so these items pass through each other; it
    // contains 0x0200, so they can meet bodies of that category.
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x4000);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x2E3C);
    EXPECT_NEAR(box->body->GetPosition().x, 100.0f / 32.0f, 1e-5f);
    EXPECT_FLOAT_EQ(box->body->GetLinearVelocity().y, 2.0f);

    // A circle takes its radius from the width: 32 / 2 / 32 = 0.5 m, where the height would give
    // 0.25. The helper still passes restitution 0.4, but with bounce mode 1 the fixture ends up
    // with 0.
    auto debris = item({0.0f, 0.0f}, {0.0f, 0.0f}, 1, false, false, 0.0f, true);
    ASSERT_TRUE(debris);
    const b2Fixture* round = debris->body->GetFixtureList();
    EXPECT_EQ(round->GetType(), b2Shape::e_circle);
    EXPECT_NEAR(round->GetShape()->m_radius, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(round->GetRestitution(), 0.0f);
    EXPECT_FALSE(debris->bounceEnabled);
    // Debris meets category 0x0200 alone. Loose items have no 0x0100 in their mask, so the two
    // kinds ignore each other.
    EXPECT_EQ(round->GetFilterData().categoryBits, 0x0100);
    EXPECT_EQ(round->GetFilterData().maskBits, 0x0200);
}

TEST_F(GraphicItemTest, APictureWithoutSizeOrAWorldMakesNoItem)
{
    // Counted up front so that a refused creation which left a body behind in the world would
    // show.
    const int bodies = world->GetBodyCount();
    for (const engine::Size& size : {engine::Size{0.0f, 10.0f}, engine::Size{10.0f, 0.0f}}) {
        EXPECT_FALSE(GraphicItem::createWithWorld(world.get(), pictureOf(size.width, size.height), {1.0f, 1.0f},
                                                  {0.0f, 0.0f}, 0.0f, {0.0f, 0.0f}, 0.0f, 0.4f, 0, false, true,
                                                  false, 0.0f));
    }
    EXPECT_FALSE(GraphicItem::createWithWorld(nullptr, pictureOf(8.0f, 8.0f), {1.0f, 1.0f}, {0.0f, 0.0f}, 0.0f,
                                              {0.0f, 0.0f}, 0.0f, 0.4f, 0, false, true, false, 0.0f));
    EXPECT_EQ(world->GetBodyCount(), bodies);
}

TEST_F(GraphicItemTest, AgeRequestsRemovalAfterFiveSecondsAtEitherFrameRate)
{
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        settle(fps);
        auto aged = item({0.0f, 1000.0f});
        // Without gravity the item stays where it is, so only its age can ask for removal.
        world->SetGravity({0.0f, 0.0f});
        // Counts are in units of 1/60 s and scaled to the rate: 290 units are 290 frames at 60 or
        // 145 at 30, both 4.83 s. Multiplying before dividing keeps the integer result exact. The
        // next 20 units reach 5.17 s, so the two checks bracket the five seconds.
        frames(290 * fps / 60);
        EXPECT_FALSE(aged->removeRequested);
        frames(20 * fps / 60);
        EXPECT_TRUE(aged->removeRequested);
        frames(800 * fps / 60);
        EXPECT_GE(aged->ageFrames, GraphicItem::kAgeLimit);
        // One frame at 30 per second is worth two units, so the counter may pass its limit by up
        // to one such step; the extra 0.1 is for rounding.
        EXPECT_LT(aged->ageFrames, GraphicItem::kAgeLimit + 2.1f) << "the counter stops at its limit";
    }
}

TEST_F(GraphicItemTest, WaterSlowsTintsAndSplashesOnlyOnALaterCrossing)
{
    settle(60);
    syncAfterStep();
    // Starts under the surface: no splash for the first look.
    auto under = item({0.0f, 50.0f}, {0.0f, 0.0f}, 0, true, true, 100.0f);
    under->splashOnWaterCross = true;
    // Falls in fast from above.
    auto faller = item({200.0f, 130.0f}, {0.0f, -20.0f}, 0, true, true, 100.0f);
    faller->splashOnWaterCross = true;
    faller->body->SetLinearDamping(3.0f); // raised by a creator, lost above water
    frames(1);
    EXPECT_TRUE(under->underWater);
    EXPECT_FALSE(under->splashPending);
    EXPECT_FLOAT_EQ(faller->body->GetLinearDamping(), 0.0f);
    EXPECT_FALSE(faller->underWater);
    // Stops at the first frame under water. One more step would let gravity and the new damping
    // change the speed, and the exact -8 below would no longer hold.
    for (int i = 0; i < 10 && !faller->underWater; ++i)
        frames(1);
    ASSERT_TRUE(faller->underWater);
    EXPECT_TRUE(faller->splashPending);
    // The splash keeps the speed from before the slowing, so it must be stored before the body is
    // held to 8 m/s.
    EXPECT_LT(faller->splashVelocity.y, -8.0f) << "the speed at the crossing";
    EXPECT_FLOAT_EQ(faller->body->GetLinearVelocity().y, -8.0f) << "slowed to 8 m/s";
    EXPECT_FLOAT_EQ(faller->body->GetLinearDamping(), 4.0f);
    EXPECT_EQ(faller->graphic->getColor(), (engine::Color3B{205, 220, 255}));
}

TEST_F(GraphicItemTest, OnlyBounceModeTwoBouncesOffTheGround)
{
    settle(60);
    groundAt(0.0f);
    // Overrides the virtual call that the contact listener reaches, so bounces are counted without
    // running the item's own reaction.
    struct Counting : GraphicItem {
        int bounces = 0;
        void bounce(int) override { ++bounces; }
    };
    ContactListener listener;
    world->SetContactListener(&listener);
    std::vector<std::shared_ptr<Counting>> counted;
    // The mode also sets the place, x 0 and x 200, so the two items never touch. It fixes the
    // order of the list too: index 0 is mode 0, index 1 is mode 2.
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        auto one = qv_engine_allocator<Counting>::allocWith([&](Counting& made) {
            return made.initWithWorld(world.get(), pictureOf(16.0f, 16.0f), {1.0f, 1.0f}, {100.0f * mode, 60.0f}, 0.0f,
                                      {0.0f, -10.0f}, 0.0f, 0.4f, mode, false, true, false, 0.0f);
        });
        ASSERT_TRUE(one);
        EXPECT_EQ(one->body->GetFixtureList()->GetRestitution(), mode == 2 ? 0.4f : 0.0f);
        counted.push_back(one);
    }
    // At 10 m/s, or 320 pixels per second, half a second covers 160 pixels, well beyond the 60
    // down to the ground.
    frames(30);
    // The listener lives on this function's stack while the world holds a bare pointer to it, so
    // it must be unhooked before the function returns.
    world->SetContactListener(nullptr);
    EXPECT_EQ(counted[0]->bounces, 0) << "restitution 0 and no bounce calls";
    EXPECT_GE(counted[1]->bounces, 1);
}

TEST(PickableItemsInfoTest, FactoriesSetTheirKindAndOnlyTheirFields)
{
    struct Case {
        std::shared_ptr<PickableItemsInfo> info;
        int kind;
        const char* frame;
    };
    const Case cases[] = {
        {PickableItemsInfo::createWithPickableNet(), 7, "net_compressed.png"},
        {PickableItemsInfo::createWithPickableCoin(25), 9, "empty.png"},
        {PickableItemsInfo::createWithPickableTranquilizerArrow(), 11, "empty.png"},
        {PickableItemsInfo::createWithPickableTeslaAmmo(), 12, "empty.png"},
        {PickableItemsInfo::createWithPickableMachinePart(MachinePart3, 2), 13, "empty.png"},
        {PickableItemsInfo::createWithPickableFreezerAmmo(), 14, "empty.png"},
        {PickableItemsInfo::createWithPickablePlutonium(), 15, "empty.png"},
        {PickableItemsInfo::createWithPickableMysteriousTranquilizerArrow(), 16, "empty.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.info->kind, c.kind);
        EXPECT_EQ(c.info->frameName, c.frame);
        // The conditions test both sides: the one factory that takes a value must store it, and
        // the others must leave the field at its default. A new factory with its own value needs
        // its case here.
        EXPECT_EQ(c.info->coinValue, c.kind == 9 ? 25 : 0);
        EXPECT_EQ(c.info->partId, c.kind == 13 ? MachinePart3 : -1) << "only the part factory names a part";
        EXPECT_EQ(c.info->partAmount, c.kind == 13 ? 2 : 0);
        EXPECT_EQ(c.info->subKind, -3);
        EXPECT_EQ(c.info->itemId, EquipmentIdNone);
    }
    auto plain = PickableItemsInfo::create();
    EXPECT_EQ(plain->kind, 0);
    EXPECT_TRUE(plain->frameName.empty()) << "only a factory names a frame";
}

} // namespace
