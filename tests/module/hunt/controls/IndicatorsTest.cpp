/*
 * Exercises the hunt HUD's small indicators one at a time: catch signs, crosshair, health dots,
 * weapon-change sign and pick-up signs. Each is created by its own factory, put into the fixture's
 * scene and driven by its public calls, then read back through its nodes and flags. Time moves
 * when a test calls frames or seconds, so a check made straight after a call sees the state before
 * the animation has run. Some cases change the shared game state and debug flags, which must be
 * set before the node is created and put back afterwards.
 */
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "module/hunt/controls/CatchIndicator.h"
#include "module/hunt/controls/Crosshair.h"
#include "module/hunt/controls/HealthBar.h"
#include "module/hunt/controls/PickUpIndicator.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/TextContainer.h"
#include "tests/module/hunt/controls/ControlsFixture.h"

using engine::Vec2;

// Builds a HUD before each test, because the base fixture's set-up alone does not call build().
// onStage hands back the same shared pointer it was given, so a test can still inspect a node
// after it has left the scene.
class IndicatorsTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        build();
    }
    template <typename Node>
    std::shared_ptr<Node> onStage(std::shared_ptr<Node> node)
    {
        scene->addChild(node.get());
        return node;
    }
};

TEST_F(IndicatorsTest, ASingleCatchShowsOnlyTheWordWhileSixShowTheFiveTimesBadge)
{
    auto single = onStage(CatchIndicator::createWithCount(1));
    auto six = onStage(CatchIndicator::createWithCount(6));
    ASSERT_TRUE(single && six);
    EXPECT_FALSE(single->catchText) << "the letters, as the language test answers English in this edition";
    seconds(0.6f);
    EXPECT_FALSE(single->multiCatchGlow->isVisible());
    for (const auto& badge : single->multiCatchBadges)
        EXPECT_FALSE(badge->isVisible());
    // The badge index is the count less two, capped at the last badge: 5 gives 3, and 6 would give
    // 4 but stays at 3.
    EXPECT_TRUE(six->multiCatchBadges[3]->isVisible()) << "5x";
    EXPECT_TRUE(six->multiCatchSparkle->isVisible());
    EXPECT_EQ(six->multiCatchGlow->getColor(), (engine::Color3B{255, 70, 70}));
    EXPECT_FALSE(single->animationFinished);
    // With the 0.6 s already run this makes 3.1 s, just past the 3 s the animation lasts.
    seconds(2.5f);
    EXPECT_TRUE(single->animationFinished) << "3 s after it starts";
    EXPECT_EQ(single->catchLetters[0]->getOpacity(), 0) << "every letter gone by then";
}

TEST_F(IndicatorsTest, EachMultiCatchCountShowsItsBadgeGlowAndSparkle)
{
    struct Row {
        int count;
        int badge;
        engine::Color3B glow;
        bool sparkle;
    };
    // White glow for two, pale yellow for three and red from four on; the sparkle starts at the
    // same count as the red.
    const Row rows[] = {
        {2, 0, {255, 255, 255}, false}, {3, 1, {255, 255, 150}, false}, {4, 2, {255, 70, 70}, true},
        {5, 3, {255, 70, 70}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        auto shown = onStage(CatchIndicator::createWithCount(row.count));
        ASSERT_TRUE(shown);
        seconds(0.6f);
        EXPECT_TRUE(shown->multiCatchGlow->isVisible());
        EXPECT_EQ(shown->multiCatchGlow->getColor(), row.glow);
        EXPECT_EQ(shown->multiCatchSparkle->isVisible(), row.sparkle);
        // Walks through the whole badge list, so a second badge left visible beside the right one
        // fails too.
        for (int i = 0; i < static_cast<int>(shown->multiCatchBadges.size()); ++i)
            EXPECT_EQ(shown->multiCatchBadges[static_cast<std::size_t>(i)]->isVisible(), i == row.badge) << "badge " << i;
        shown->removeFromParent();
    }
}

TEST_F(IndicatorsTest, TheCrosshairFadesGhostsAndPulsesWhenFull)
{
    auto crosshair = onStage(Crosshair::create());
    // Hiding at once puts the ratio at 0, so three frames of 0.15 give exactly the 0.45 checked
    // below.
    crosshair->hideCrosshair(true);
    crosshair->showCrosshair();
    frames(3);
    EXPECT_NEAR(crosshair->opacityRatio, 0.45f, 1e-4f) << "0.15 a frame";
    crosshair->showCrosshairGhost();
    // Far more frames than the short way from 0.45 down to 0.4 needs, so the check reads the
    // settled ghost value, not a point on the way.
    frames(40);
    EXPECT_NEAR(crosshair->opacityRatio, 0.4f, 0.01f);
    crosshair->showCrosshair();
    EXPECT_FALSE(crosshair->isGhost) << "showing ends the ghost look";
    // Ratios outside 0 to 1 are clamped for the ring: 1.3 fills it to 100 percent and -0.2 empties
    // it to 0. The highlight goes on and off with the same calls.
    crosshair->updateRatio(1.3f);
    EXPECT_TRUE(crosshair->isHighlighted);
    EXPECT_FLOAT_EQ(crosshair->chargeRing->getPercentage(), 100.0f);
    crosshair->updateRatio(-0.2f);
    EXPECT_FALSE(crosshair->isHighlighted);
    EXPECT_FLOAT_EQ(crosshair->chargeRing->getPercentage(), 0.0f);
}

TEST_F(IndicatorsTest, TheCrosshairsPicturesFollowTheSchemeAndTheLevelsTheme)
{
    struct Case {
        bool experimental;
        WorldThemes theme;
        const char* base;
        const char* ring;
    };
    // The first level of each theme in the catalogue.
    const auto levelOfTheme = [](WorldThemes theme) {
        // Numbers without level info are skipped by the null check. A result of 0 means no level
        // below 400 has the theme, which the assertion in the loop below turns into a failure.
        for (int number = 1; number < 400; ++number)
            if (const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(number)); info && info->theme == theme)
                return number;
        return 0;
    };
    auto state = GameState::sharedState();
    const int kept = state->levelNumber;
    // With the experimental scheme off, the base is white in the city and the lagoon and plain in
    // the swamp, while the ring stays the same. With it on, the theme makes no difference.
    for (const Case& c : {Case{false, WorldThemeSwamp, "crosshair_bg_50.png", "crosshair_full_50.png"},
                          Case{false, WorldThemeCity, "crosshair_bg_50_white.png", "crosshair_full_50.png"},
                          Case{false, WorldThemeLagoon, "crosshair_bg_50_white.png", "crosshair_full_50.png"},
                          Case{true, WorldThemeCity, "crosshair_bg.png", "crosshair_full.png"},
                          Case{true, WorldThemeSwamp, "crosshair_bg.png", "crosshair_full.png"}}) {
        // Both settings have to be in place before create(), since the pictures are checked on the
        // fresh crosshair with no frame in between.
        DebugVariables::sharedVariables()->experimentalControls = c.experimental;
        state->levelNumber = levelOfTheme(c.theme);
        ASSERT_NE(state->levelNumber, 0) << c.theme;
        auto crosshair = onStage(Crosshair::create());
        ASSERT_TRUE(crosshair && crosshair->crosshairBase && crosshair->ringSprite);
        EXPECT_EQ(crosshair->crosshairBase->getSpriteFrame()->getName(), c.base) << c.experimental << " " << c.theme;
        EXPECT_EQ(crosshair->ringSprite->getSpriteFrame()->getName(), c.ring) << c.experimental << " " << c.theme;
    }
    // The game state and the debug variables are shared objects, so values left here would reach
    // whatever reads them next.
    state->levelNumber = kept;
    DebugVariables::sharedVariables()->experimentalControls = false;
}

TEST_F(IndicatorsTest, HealthDotsLayOutInRowsAndFollowTheHealth)
{
    struct Case {
        int health;
        int dotsInFirstRow;
        float firstScale;
    };
    // Five dots split 4 and 1, six split 3 and 3, nine start with a row of 3. From ten dots on the
    // scale drops from 0.75 to 0.6.
    for (const Case& c : {Case{5, 4, 0.75f}, Case{6, 3, 0.75f}, Case{8, 4, 0.75f}, Case{9, 3, 0.75f}, Case{10, 4, 0.6f},
                          Case{12, 4, 0.6f}, Case{13, 4, 0.6f}, Case{16, 4, 0.6f}}) {
        auto bar = onStage(HealthBar::create());
        bar->createHealhBarWithMaxHealth(c.health, false);
        ASSERT_EQ(static_cast<int>(bar->healthDots.size()), c.health);
        int firstRow = 0;
        for (const auto& dot : bar->healthDots)
            firstRow += dot->getPositionY() == 0.0f ? 1 : 0;
        // Dots past the twelfth lie on top of the first row and would be counted twice. With 16
        // health, 8 dots have y 0; taking off 16 - 12 = 4 leaves the 4 real places.
        if (c.health > 12)
            firstRow -= c.health - 12;
        EXPECT_EQ(firstRow, c.dotsInFirstRow) << c.health;
        EXPECT_FLOAT_EQ(bar->healthDots[0]->getScale(), c.firstScale) << c.health;
    }
    // The first twelve dots are orange; more go over them, darker.
    auto thirteen = onStage(HealthBar::create());
    thirteen->createHealhBarWithMaxHealth(13, false);
    EXPECT_EQ(thirteen->healthDots[11]->getColor(), (engine::Color3B{255, 150, 0}));
    EXPECT_EQ(thirteen->healthDots[12]->getColor(), (engine::Color3B{255, 75, 0}));
    EXPECT_EQ(thirteen->healthDots[12]->getPosition(), thirteen->healthDots[0]->getPosition());
    auto five = onStage(HealthBar::create());
    five->createHealhBarWithMaxHealth(5, false);
    EXPECT_FLOAT_EQ(five->healthDots[4]->getPositionX(), 0.0f) << "the fifth dot centred below";
    // Dot indexes start at 0, so with health 2 the dots 0 and 1 stay and index 2 is the first to
    // shrink away. Twelve frames let the scaling finish.
    five->updateCurrentHealthWithHealth(2);
    frames(12);
    EXPECT_FLOAT_EQ(five->healthDots[2]->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(five->healthDots[1]->getScale(), 0.75f);
    five->updateCurrentHealthWithHealth(3);
    frames(12);
    EXPECT_FLOAT_EQ(five->healthDots[2]->getScale(), 0.75f);
    // A regained dot returns in green, not in the orange it was created with.
    EXPECT_EQ(five->healthDots[2]->getColor(), (engine::Color3B{40, 220, 44}));
    // A second set-up call is ignored, even with another maximum: the bar keeps its 5 dots instead
    // of growing to 8.
    five->createHealhBarWithMaxHealth(8, true);
    EXPECT_EQ(five->healthDots.size(), 5u) << "set up once";
    five->removeHealthBar();
    five->updateCurrentHealthWithHealth(1);
    EXPECT_EQ(five->currentHealth, 3) << "ignored after removal";
}

TEST_F(IndicatorsTest, TheWeaponChangeSignSkipsItsFirstChangeAndClearsForNoWeapon)
{
    auto sign = onStage(WeaponChangeIndicator::create());
    sign->weaponChanged(EquipmentIdNetGun);
    EXPECT_FALSE(sign->weaponIcon) << "the first change shows nothing";
    // The same gun again now shows an icon, so what is skipped is the first call, not a repeated
    // gun.
    sign->weaponChanged(EquipmentIdNetGun);
    ASSERT_TRUE(sign->weaponIcon);
    // Keeps hold of the old icon, to compare it with its successor and to ask for its parent after
    // the sign has dropped it.
    const auto first = sign->weaponIcon;
    sign->weaponChanged(EquipmentIdTeslaGun);
    EXPECT_NE(sign->weaponIcon, first);
    EXPECT_EQ(first->getParent(), nullptr) << "the old icon goes at once";
    sign->weaponChanged(EquipmentIdNoWeapon);
    EXPECT_FALSE(sign->weaponIcon);
    auto pickUps = onStage(PickUpIndicator::create());
    pickUps->addPickedUpItemWithId(99);
    pickUps->addPickedUpItemWithId(EquipmentIdGroundTrap);
    // Each pick-up adds an icon and a sign, and the second does not replace the first: 2 x 2 = 4
    // children until the animations end.
    EXPECT_EQ(pickUps->getChildrenCount(), 4u) << "two icons and two signs overlap";
    seconds(1.0f);
    EXPECT_EQ(pickUps->getChildrenCount(), 0u);
}
