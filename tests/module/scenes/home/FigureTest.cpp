// Worker figures: the body rig of each kind, the key-frame table, and the motion between poses.

#include "tests/module/scenes/home/HomeFixture.h"

#include <cmath>

#include "engine/render/SpriteFrame.h"
#include "module/scenes/home/PlantZombie.h"

namespace {

class FigureTest : public HomeTest {
protected:
    std::shared_ptr<PlantZombie> figureOf(int32_t kind)
    {
        auto figure = PlantZombie::createZombieID(kind);
        director().getRunningScene()->addChild(figure.get());
        return figure;
    }
    static float normalised(float angle)
    {
        float a = std::fmod(angle, 360.0f);
        return a < 0 ? a + 360.0f : a;
    }
};

TEST_F(FigureTest, TheKeyFrameTableHoldsEveryPoseInItsOrder)
{
    const auto& table = PlantZombie::actionConfigTable();
    ASSERT_EQ(table.size(), 246u);
    int perPose[5] = {};
    for (std::size_t i = 0; i < table.size(); ++i) {
        ++perPose[table[i].action];
        if (i == 0)
            continue;
        const auto& before = table[i - 1];
        // Grouped by pose, within a pose by part from slot 9 down, within a part by frame.
        const bool ordered = before.action < table[i].action
                             || (before.action == table[i].action
                                 && (before.component > table[i].component || (before.component == table[i].component && before.frame < table[i].frame)));
        EXPECT_TRUE(ordered) << "entry " << i;
    }
    EXPECT_EQ(perPose[0], 36);
    EXPECT_EQ(perPose[1], 30);
    EXPECT_EQ(perPose[2], 60);
    EXPECT_EQ(perPose[3], 60);
    EXPECT_EQ(perPose[4], 60);
    for (int pose = 0; pose < 5; ++pose) {
        for (int part = 0; part < 10; ++part) {
            const auto& keys = PlantZombie::keyFramesOf(pose, part);
            ASSERT_FALSE(keys.empty()) << pose << "/" << part;
            EXPECT_EQ(keys.front().frame, 0);
            // A part's loop lasts as long as its pose's cycle, so parts and figure stay in step.
            if (keys.size() >= 3) {
                EXPECT_FLOAT_EQ(static_cast<float>(keys.back().frame) * 0.1f, PlantZombie::cycleSecondsOf(pose)) << pose << "/" << part;
            }
        }
    }
}

TEST_F(FigureTest, EachKindBuildsItsOwnRig)
{
    struct Case {
        int32_t kind;
        std::vector<int> emptySlots;
        const char* torsoFrame;
    };
    const Case cases[] = {
        {1, {}, "zombie_1_2_torso.png"},
        {21, {8, 9}, "zombie_21_torso.png"},
        {17, {}, "zombie_17_wings_left.png"},
        {19, {}, "zombie_19_jetpack.png"},
        {26, {}, "zombie_101Y_torso.png"},
        {37, {}, "5szombie_3_2_torso.png"},
    };
    for (const Case& c : cases) {
        auto figure = figureOf(c.kind);
        ASSERT_TRUE(figure) << c.kind;
        for (int slot = 0; slot < 10; ++slot) {
            const bool empty = std::find(c.emptySlots.begin(), c.emptySlots.end(), slot) != c.emptySlots.end();
            EXPECT_EQ(figure->parts[static_cast<std::size_t>(slot)] == nullptr, empty) << c.kind << " slot " << slot;
        }
        EXPECT_EQ(figure->parts[1]->getSpriteFrame()->getName(), c.torsoFrame) << c.kind;
        // Forearms and feet turn with their upper arm or leg.
        EXPECT_EQ(figure->parts[3]->getParent(), figure->parts[2].get()) << c.kind;
        EXPECT_EQ(figure->parts[7]->getParent(), figure->parts[6].get()) << c.kind;
        figure->removeFromParentAndCleanup(true);
    }
    // The clothes of kind 37 hang on the figure, not on the torso.
    auto dressed = figureOf(37);
    bool clothesOnFigure = false;
    for (const auto& extra : dressed->extras)
        clothesOnFigure = clothesOnFigure || (extra->getSpriteFrame()->getName() == "5szombie_3_clothes.png" && extra->getParent() == dressed.get());
    EXPECT_TRUE(clothesOnFigure);
    // A mysterious kind has no rig: only the shadow, and the poses still run.
    auto mystery = figureOf(33);
    for (const auto& part : mystery->parts)
        EXPECT_EQ(part, nullptr);
    EXPECT_EQ(mystery->getChildrenCount(), 1u);
    step(200);
    EXPECT_GE(mystery->actionType, 0);
}

TEST_F(FigureTest, AWalkPastTheBoundHeadingOutAlwaysTurnsOrStops)
{
    int stops = 0;
    int turns = 0;
    for (int seed = 0; seed < 60; ++seed) {
        srand48(seed);
        auto figure = figureOf(1);
        figure->runActionType(2);
        figure->setPositionX(200.0f);
        figure->direction = 1;
        figure->actionWaalkEnd();
        if (PlantZombie::isWalkingPose(figure->actionType)) {
            EXPECT_EQ(figure->actionType, 2);
            EXPECT_EQ(figure->direction, -1);
            EXPECT_FLOAT_EQ(figure->getScaleX(), -1.0f);
            ++turns;
        } else {
            // A stand keeps the facing; the next walk turns it inwards.
            EXPECT_EQ(figure->direction, 1);
            ++stops;
        }
        figure->removeFromParentAndCleanup(true);
    }
    EXPECT_GT(stops, 0);
    EXPECT_GT(turns, 0);

    // Facing inwards past the bound, or standing on it, the change stays a chance of one in five.
    int changes = 0;
    for (int seed = 0; seed < 200; ++seed) {
        srand48(seed);
        auto figure = figureOf(1);
        figure->runActionType(3);
        figure->setPositionX(seed % 2 ? 200.0f : 180.0f);
        figure->direction = seed % 2 ? -1 : 1;
        figure->actionWaalkEnd();
        changes += figure->actionType != 3 || figure->direction != (seed % 2 ? -1 : 1);
        figure->removeFromParentAndCleanup(true);
    }
    EXPECT_LT(changes, 90);
}

TEST_F(FigureTest, PosesFollowTheTableAtBothFrameRates)
{
    for (const double interval : {1.0 / 60, 1.0 / 30}) {
        director().setAnimationInterval(interval);
        const int perTenth = static_cast<int>(std::lround(0.1 / interval));
        auto figure = figureOf(1);
        figure->runActionType(2);
        // The 0.1 s blend brings the first leg to its first key frame (446.99, drawn as 86.99).
        step(perTenth);
        EXPECT_NEAR(normalised(figure->parts[6]->getRotation()), 86.99f, 0.5f);
        // Halfway through the loop's first step (0.2 s to 477.89) the angle lies between.
        step(perTenth);
        EXPECT_NEAR(normalised(figure->parts[6]->getRotation()), normalised(462.44f), 0.5f);
        step(perTenth);
        EXPECT_NEAR(normalised(figure->parts[6]->getRotation()), normalised(477.89f), 0.5f);
        // A walk moves the figure 40 points per 1.6 s cycle.
        const float x = figure->getPositionX();
        step(8 * perTenth);
        EXPECT_NEAR(figure->getPositionX() - x, 20.0f, 2.0f);
        figure->removeFromParentAndCleanup(true);
    }
    director().setAnimationInterval(1.0 / 60);
}

} // namespace
