// The overlay itself: the current tutorial, black bars, the dim, the bobbing arrow, the tapping finger, the
// drag hint, and hiding itself once nothing is left on it.

#include "tests/module/guide/GuideFixture.h"

#include "engine/render/Sprite.h"
#include "module/util/QVAllocator.h"

namespace {

using TutorialOverlayTest = GuideTest;

// The id is static and outlives the layer, so the test sets it back to 0 before it ends.
TEST_F(TutorialOverlayTest, CurrentTutorialIsOneProcessWideId)
{
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial(0));
    EXPECT_FALSE(TutorialLayer::isCurrentTutorial('C'));
    TutorialLayer::setCurrentTutorial('C');
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial('C'));
    EXPECT_FALSE(TutorialLayer::isCurrentTutorial(0));
    TutorialLayer::setCurrentTutorial(0);
    EXPECT_TRUE(TutorialLayer::isCurrentTutorial(0));
}

TEST_F(TutorialOverlayTest, CompletedTutorialsSaveOnlyWhenNew)
{
    data->updateTutorialAsCompleted('A');
    EXPECT_TRUE(saved().count(GameData::kTutorialsKey));
    // Dropping the recorded saves lets the second, repeated completion be judged on its own: it
    // must write nothing.
    clearSaved();
    data->updateTutorialAsCompleted('A');
    EXPECT_TRUE(saved().empty());
    EXPECT_FALSE(data->isTutorialCompleted('T'));
}

TEST_F(TutorialOverlayTest, SavedTutorialsNamingNoTutorialAreSkipped)
{
    // A complete save is the base, so the tutorials section is the only one altered.
    json11::Json::object sections = support::SavedSections::saveEverySection(*data);
    // The hex escape ends at the space, which is no hex digit, so the string holds '#', the byte
    // 1, a space and '9' between and after the three letters that are kept.
    sections[GameData::kTutorialsKey] = std::string("AB#z\x01 9");
    // Clears the progress first, so the set checked below can only come from the loaded string.
    data->resetCurrentGameProgressWithDefaultData();
    data->updateGameProgressWithDictionary(json11::Json(sections));
    EXPECT_EQ(*data->completedTutorials(), (std::set<uint8_t>{'A', 'B', 'z'}));
}

TEST_F(TutorialOverlayTest, BlackBarsSlideInOrJumpAndStayUntilHidden)
{
    const float height = layer->screenSize.height;
    // True puts the bars in place without a slide: one frame later they are already at their final
    // positions.
    layer->showBlackBars(true);
    frames(1);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->topBar->getPosition(), engine::Vec2(0, height));
    EXPECT_EQ(layer->bottomBar->getPosition(), engine::Vec2(0, 0));
    // A marker position: a second show that placed the bars again would overwrite the 5.
    layer->topBar->setPosition(engine::Vec2(0, 5));
    layer->showBlackBars(false);
    frames(1);
    EXPECT_EQ(layer->topBar->getPosition(), engine::Vec2(0, 5)) << "a second show changes nothing";

    layer->showDim();
    seconds(0.3);
    EXPECT_EQ(layer->dim->getOpacity(), 76);
    layer->hideDim();
    seconds(0.3);
    EXPECT_TRUE(layer->dimHidden);
    // Visibility depends on everything the overlay holds, so hiding the dim alone must not hide
    // the layer.
    EXPECT_TRUE(layer->isVisible()) << "the bars are still up";
    layer->hideBlackBars();
    seconds(0.4);
    // Hidden means moved down by its own height, just below the screen's lower edge.
    EXPECT_EQ(layer->bottomBar->getPosition(), engine::Vec2(0, -layer->barHeight));
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(TutorialOverlayTest, ArrowPointsAndBobsAroundItsOffset)
{
    struct Case {
        UIArrowRotationType direction;
        float rotation;
    };
    // The last case casts 42, a value outside the named directions used here, and expects the
    // fallback rotation of 135. The calls repeat on one arrow with the same offset, so each only
    // turns it.
    for (const Case c : {Case{UIArrowRotation0, 0}, Case{UIArrowRotation180, 180}, Case{UIArrowRotation90, 90},
                         Case{UIArrowRotationMinus90, -90}, Case{UIArrowRotation220, 220},
                         Case{static_cast<UIArrowRotationType>(42), 135}}) {
        layer->showUiArrowAtPosition(engine::Vec2(300, 200), c.direction, 20);
        EXPECT_EQ(layer->arrowHolder->getRotation(), c.rotation);
    }
    ASSERT_TRUE(layer->arrowSprite);
    EXPECT_EQ(layer->arrowHolder->getTag(), TutorialLayer::kArrowTag);
    EXPECT_EQ(layer->arrowHolder->getPosition(), engine::Vec2(300, 200));
    // The offset is applied along negative x inside the holder, so turning the holder turns the
    // line of the bobbing with it.
    EXPECT_EQ(layer->arrowSprite->getPosition(), engine::Vec2(-20, 0));
    // Half a second takes the sprite to its far point, 50 units beyond the offset: -20 becomes
    // -70.
    seconds(0.5);
    EXPECT_NEAR(layer->arrowSprite->getPosition().x, -70, 0.01) << "half a bob towards and away from the point";

    // The same offset moves and turns the arrow and keeps its bobbing where it is.
    layer->showUiArrowAtPosition(engine::Vec2(500, 400), UIArrowRotation45, 20);
    EXPECT_EQ(layer->arrowHolder->getPosition(), engine::Vec2(500, 400));
    EXPECT_EQ(layer->arrowHolder->getRotation(), 45);
    // No time has passed since the last check, so a restarted bob would show here as -20.
    EXPECT_NEAR(layer->arrowSprite->getPosition().x, -70, 0.01);
    // A new offset starts the bobbing again around it.
    layer->showUiArrowAtPosition(engine::Vec2(500, 400), UIArrowRotation45, 60);
    EXPECT_EQ(layer->arrowSprite->getPosition(), engine::Vec2(-60, 0));
    // A full second is one whole bob, which brings the sprite back to its start at -60.
    seconds(1.0);
    EXPECT_NEAR(layer->arrowSprite->getPosition().x, -60, 0.01);

    layer->moveUiArrowToPosition(engine::Vec2(10, 10));
    EXPECT_EQ(layer->arrowHolder->getPosition(), engine::Vec2(10, 10));
    layer->hideUiArrow();
    EXPECT_FALSE(layer->arrowHolder);
    EXPECT_FALSE(layer->isVisible());
    // With no arrow left, hiding and moving must both do nothing.
    layer->hideUiArrow();
    layer->moveUiArrowToPosition(engine::Vec2(1, 1));
}

TEST_F(TutorialOverlayTest, FingerTapsInPlaceAndFadesAway)
{
    layer->showUiFingerAtPosition(engine::Vec2(400, 300));
    ASSERT_TRUE(layer->fingerHolder);
    EXPECT_EQ(layer->fingerHolder->getTag(), TutorialLayer::kFingerTag);
    seconds(0.3);
    EXPECT_EQ(layer->fingerSprite->getOpacity(), 255);
    // Showing again does not reposition a finger that is already up; moving it takes
    // moveUiFingerToPosition.
    layer->showUiFingerAtPosition(engine::Vec2(10, 10));
    EXPECT_EQ(layer->fingerHolder->getPosition(), engine::Vec2(400, 300)) << "a shown finger stays where it is";
    layer->moveUiFingerToPosition(engine::Vec2(450, 320));
    EXPECT_EQ(layer->fingerHolder->getPosition(), engine::Vec2(450, 320));
    layer->hideUiFinger();
    EXPECT_TRUE(layer->fingerHolder) << "it fades for 0.15 s first";
    // Longer than the fade, after which the holder is dropped and the overlay hides.
    seconds(0.2);
    EXPECT_FALSE(layer->fingerHolder);
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(TutorialOverlayTest, DragHintRepeatsAndFreezesOnASecondShow)
{
    layer->showDragTutorialFromPosition(engine::Vec2(100, 100), engine::Vec2(300, 100));
    ASSERT_TRUE(layer->dragHolder);
    // Stops in the middle of a drag, so x lies strictly between the two end points.
    seconds(0.55);
    const float x = layer->dragHolder->getPosition().x;
    EXPECT_GT(x, 100);
    EXPECT_LT(x, 300);
    // The second show ignores its new points and halts the running drag: x is unchanged half a
    // second later.
    layer->showDragTutorialFromPosition(engine::Vec2(0, 0), engine::Vec2(1, 1));
    seconds(0.5);
    EXPECT_EQ(layer->dragHolder->getPosition().x, x);
    layer->hideUiDragFinger();
    EXPECT_FALSE(layer->dragHolder);
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(TutorialOverlayTest, TaggedContainersOfTheOtherScreens)
{
    layer->showUiArrowAtPosition(engine::Vec2(1, 1), UIArrowRotation0, 0);
    layer->showUiFingerAtPosition(engine::Vec2(2, 2));
    layer->vsbleUiDragFingerContainer(TutorialLayer::kArrowTag, false);
    EXPECT_FALSE(layer->arrowHolder->isVisible());
    // Removal by tag must also clear the layer's own arrowHolder, not just take the node off its
    // parent.
    layer->removeUiDragFingerContainer(TutorialLayer::kArrowTag);
    EXPECT_FALSE(layer->arrowHolder);
    layer->removeUiDragFingerContainer(TutorialLayer::kFingerTag);
    EXPECT_FALSE(layer->contentNode->getChildByTag(TutorialLayer::kFingerTag));
    EXPECT_FALSE(layer->isVisible()) << "with its last hint gone the overlay hides";
    // No container has tag 1234, so both calls must pass without effect.
    layer->removeUiDragFingerContainer(1234);
    layer->vsbleUiDragFingerContainer(1234, true);
    // A new finger can be shown after its holder was removed from outside.
    layer->showUiFingerAtPosition(engine::Vec2(3, 3));
    EXPECT_EQ(layer->fingerHolder->getPosition(), engine::Vec2(3, 3));
}

TEST_F(TutorialOverlayTest, StarBurstFliesOutAndGoes)
{
    auto container = qv_adopt<engine::Node>(engine::Node::create());
    layer->addChild(container);
    // A fixed seed makes the scatter of the stars the same on every run.
    srand48(7);
    layer->addParticleExplosionToContainer(container, engine::Vec2(500, 300));
    EXPECT_EQ(container->getChildrenCount(), 12u);
    // Checked before any time passes, so these are starting points. A scatter of up to 6 on each
    // axis puts the farthest star at 6 times the root of 2, about 8.49, with 0.01 left for
    // rounding.
    for (engine::Node* star : container->getChildren())
        EXPECT_LE(star->getPosition().distance(engine::Vec2(500, 300)), 6.0f * std::sqrt(2.0f) + 0.01f);
    seconds(1.3);
    // The stars remove themselves when their flight ends; the container stays on the layer, empty.
    EXPECT_EQ(container->getChildrenCount(), 0u);
}

} // namespace
