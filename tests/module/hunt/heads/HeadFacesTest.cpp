/*
 * Plays facial expressions on a head and checks which face slots are visible over time, along with
 * the state the head keeps while an expression runs. One parameterised test covers the timetable
 * of the expressions at two frame rates; the single tests cover repeats, interruptions, default
 * face changes, stopped actions, missing faces and stripping. Each test takes a head from the
 * fixture, starts an expression, steps the director and compares the visible slots as one string.
 * Time passes only through those steps, so the order of calls and steps decides the result.
 */
#include "tests/module/hunt/heads/HeadFixture.h"

#include "tests/support/LogCapture.h"

#include <cmath>
#include <vector>

using heads_test::HeadTest;

namespace {

using Slot = std::shared_ptr<engine::Sprite> ZombieHead::*;

struct NamedSlot {
    Slot slot;
    const char* name;
};
// Table order fixes the order of names in a joined result. `defaultFace` is not listed because it
// points at one of these same sprites and would be counted twice.
constexpr NamedSlot kSlots[] = {
    {&ZombieHead::faceA1, "A1"},       {&ZombieHead::faceA2, "A2"},       {&ZombieHead::faceD1, "D1"},
    {&ZombieHead::faceD2, "D2"},       {&ZombieHead::faceE1, "E1"},       {&ZombieHead::faceC1, "C1"},
    {&ZombieHead::faceC2, "C2"},       {&ZombieHead::faceC3, "C3"},       {&ZombieHead::faceLoop1, "Loop1"},
    {&ZombieHead::faceLoop2, "Loop2"}, {&ZombieHead::faceLoop3, "Loop3"}, {&ZombieHead::faceB1, "B1"},
    {&ZombieHead::faceB2, "B2"},       {&ZombieHead::faceF1, "F1"},       {&ZombieHead::faceF2, "F2"},
};

/// The visible face slots, joined by '+'; "" when no face shows.
std::string shownFaces(const ZombieHead& head)
{
    std::string shown;
    for (const NamedSlot& named : kSlots) {
        // A slot may be null, since some heads lack certain faces; such a slot counts as hidden.
        // Two faces left on together would read "A1+D1", so comparing with a single name also
        // proves that the other slots are hidden.
        const std::shared_ptr<engine::Sprite>& face = head.*named.slot;
        if (face && face->isVisible())
            shown.append(shown.empty() ? "" : "+").append(named.name);
    }
    return shown;
}

/// Steps the director to an absolute time since the clock's start at the frame rate.
class Clock {
public:
    explicit Clock(int fps) : _fps(fps) { engine::Director::instance().setAnimationInterval(1.0 / fps); }
    void runTo(float seconds)
    {
        // The target is counted from zero rather than added up from intervals, so rounding errors
        // do not pile up: 0.5 s is frame 30 at 60 fps and frame 15 at 30 fps. Times must not
        // decrease, because the difference is what gets stepped.
        const int target = static_cast<int>(std::lround(seconds * _fps));
        engine::Director::instance().stepFrames(target - _frames);
        _frames = target;
    }

private:
    int _fps;
    int _frames = 0;
};

struct Checkpoint {
    float at;
    const char* shown;
};
struct ExpressionCase {
    int face;
    std::vector<Checkpoint> checkpoints; // the last one is after the hold: the default face is back
    int defaultFace = FaceTypeE1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `ExpressionCase`.
void PrintTo(const ExpressionCase& c, std::ostream* os)
{
    *os << "face " << c.face;
}

} // namespace

// The fixture itself takes no parameter, so the interface is mixed in here. The tuple holds the
// expression and the frame rate.
class HeadExpressionTest : public HeadTest, public ::testing::WithParamInterface<std::tuple<ExpressionCase, int>> {};

// Each expression shows its faces for their times, then the default face (E1 here) comes back by itself.
// Expression 13 runs with its own default face, as the zombie runs it: its hold ends when the last frame is due.
TEST_P(HeadExpressionTest, PlaysItsFramesAndReturnsToTheDefaultFace)
{
    const auto& [c, fps] = GetParam();
    std::shared_ptr<ZombieHead> made = headOnStage(12);
    made->changeDefaultFace(static_cast<FaceTypes>(c.defaultFace));
    // No frame is stepped between this and `makeFace`, so checkpoint times count from the start of
    // the expression.
    Clock clock(fps);
    made->makeFace(static_cast<FaceTypes>(c.face));
    EXPECT_TRUE(made->isMakingFace);
    EXPECT_EQ(made->currentFaceType, c.face);
    for (const Checkpoint& point : c.checkpoints) {
        clock.runTo(point.at);
        EXPECT_EQ(shownFaces(*made), point.shown) << "at " << point.at << " s";
    }
    // These last checks rely on the final checkpoint lying past the hold. For expression 13 they
    // alone show the end, since F1 is visible both before it and after it.
    EXPECT_FALSE(made->isMakingFace);
    EXPECT_EQ(made->currentFaceType, 0);
    EXPECT_FALSE(made->getActionByTag(20002)) << "no frame run goes on";
}

// Checkpoints mostly sit 0.05 s either side of a change: 0.95 and 1.05 enclose an end at 1.0 s. An
// empty string means that no face shows while the hold still runs. Expression 0 plays only because
// each case builds a new head; once an expression has ended, the same request is ignored.
INSTANTIATE_TEST_SUITE_P(
    Faces, HeadExpressionTest,
    ::testing::Combine(
        ::testing::Values(
            ExpressionCase{0, {{0.5f, "A1"}, {0.95f, "A1"}, {1.05f, "E1"}}},
            ExpressionCase{2, {{0.05f, "Loop1"}, {0.15f, "Loop2"}, {0.65f, "Loop3"}, {0.75f, "E1"}}},
            ExpressionCase{3, {{0.075f, "C1"}, {0.225f, "C2"}, {0.65f, "C3"}, {0.75f, "E1"}}},
            ExpressionCase{5, {{0.95f, "D1"}, {1.05f, "E1"}}},
            ExpressionCase{6, {{0.95f, "A2"}, {1.05f, "E1"}}},
            ExpressionCase{8, {{0.65f, "D2"}, {0.75f, "E1"}}},
            ExpressionCase{9, {{0.5f, ""}, {1.05f, "E1"}}},
            ExpressionCase{12, {{0.15f, "B2"}, {0.45f, "B1"}, {0.75f, "B2"}, {1.05f, "B1"}, {1.35f, "B2"},
                                {1.65f, "B1"}, {2.45f, "B2"}, {2.55f, "E1"}}},
            ExpressionCase{13, {{0.5f, "F2"}, {1.5f, "F1"}, {2.5f, "F2"}, {3.5f, "F1"}, {4.5f, "F2"},
                                {5.5f, "F1"}, {6.05f, "F1"}}, FaceTypeF},
            ExpressionCase{14, {{1.15f, "D2"}, {1.25f, "E1"}}},
            ExpressionCase{15, {{0.15f, "D1"}, {0.45f, "D2"}, {0.95f, "D1"}, {1.05f, "E1"}}},
            ExpressionCase{16, {{0.15f, "A1"}, {0.45f, "C2"}, {0.95f, "A1"}, {1.05f, "E1"}}},
            ExpressionCase{7, {{0.5f, ""}, {1.05f, "E1"}}},
            ExpressionCase{40, {{0.5f, ""}, {1.05f, "E1"}}}),
        ::testing::Values(60, 30)));

TEST_F(HeadTest, RepeatedExpressionIsNotRestarted)
{
    std::shared_ptr<ZombieHead> made = headOnStage(12);
    made->changeDefaultFace(FaceTypeNormal);
    made->makeFace(FaceTypeLaugh);
    runSeconds(1.0f);
    made->makeFace(FaceTypeLaugh);
    // This reaches 2.45 s and the next step 2.55 s. Had the second request restarted the laugh at
    // 1.0 s, it would run until 3.5 s and still be active at the last check.
    runSeconds(1.45f);
    EXPECT_TRUE(made->isMakingFace);
    runSeconds(0.1f);
    EXPECT_FALSE(made->isMakingFace) << "the first laugh ends at 2.5 s";
    EXPECT_EQ(shownFaces(*made), "A1");

    // After any expression has ended, the current type is 0: asking for the normal face does nothing.
    made->makeFace(FaceTypeNormal);
    EXPECT_FALSE(made->isMakingFace);
}

TEST_F(HeadTest, NormalFaceOnANewHeadShowsForASecond)
{
    std::shared_ptr<ZombieHead> made = headOnStage(20);
    // Unlike a head that has finished an expression, a new one does not yet have 0 as its current
    // type, so this request is played.
    made->makeFace(FaceTypeNormal);
    EXPECT_EQ(shownFaces(*made), "A1");
    runSeconds(1.05f);
    EXPECT_EQ(shownFaces(*made), "") << "no default face has been picked yet";
    EXPECT_FALSE(made->isMakingFace);
}

TEST_F(HeadTest, NewExpressionCutsTheRunningOneOff)
{
    std::shared_ptr<ZombieHead> made = headOnStage(12);
    made->changeDefaultFace(FaceTypeNormal);
    made->makeFace(FaceTypeLaugh);
    runSeconds(1.0f);
    made->makeFace(FaceTypeC);
    EXPECT_EQ(shownFaces(*made), "C1");
    // The laugh changes faces every 0.3 s, at 1.2 s and 1.5 s here, so a surviving frame run would
    // be caught within these 0.6 s. The further 0.15 s passes the new expression's end at 0.7 s.
    for (int step = 0; step < 6; ++step) {
        runSeconds(0.1f);
        EXPECT_EQ(shownFaces(*made).find('B'), std::string::npos) << "no laugh frame comes back";
    }
    runSeconds(0.15f);
    EXPECT_EQ(shownFaces(*made), "A1");
    EXPECT_FALSE(made->isMakingFace);
}

TEST_F(HeadTest, DefaultFaceChangedDuringAnExpressionShowsWhenItEnds)
{
    std::shared_ptr<ZombieHead> made = headOnStage(12);
    made->changeDefaultFace(FaceTypeNormal);
    made->makeFace(FaceTypeD1);
    made->changeDefaultFace(FaceTypeE1);
    EXPECT_EQ(shownFaces(*made), "D1");
    // The pointer moves to the new default at once; only its visibility waits for the expression
    // to end.
    EXPECT_EQ(made->defaultFace, made->faceE1);
    runSeconds(1.05f);
    EXPECT_EQ(shownFaces(*made), "E1");

    // The value already in place changes nothing, also while an expression hides the default face.
    made->makeFace(FaceTypeA2);
    made->changeDefaultFace(FaceTypeE1);
    EXPECT_EQ(shownFaces(*made), "A2");

    // A value with no default face of its own is stored and keeps the face.
    support::LogCapture log;
    // The A2 expression has to run out first, so that the following changes act on a head whose
    // default face is on show.
    runSeconds(1.05f);
    made->changeDefaultFace(FaceTypeLoop);
    EXPECT_EQ(made->defaultFaceType, 2);
    EXPECT_EQ(made->defaultFace, made->faceE1);
    EXPECT_EQ(shownFaces(*made), "E1");
    made->changeDefaultFace(static_cast<FaceTypes>(44));
    EXPECT_TRUE(log.contains("face type 44 is unknown"));
    EXPECT_EQ(shownFaces(*made), "E1");
}

// Stopping an expression's actions by their tags never runs their pending callbacks.
TEST_F(HeadTest, StoppingByTagRunsNoPendingStep)
{
    std::shared_ptr<ZombieHead> made = headOnStage(12);
    made->changeDefaultFace(FaceTypeNormal);
    made->makeFace(FaceTypeLaugh);
    runSeconds(0.45f);
    ASSERT_EQ(shownFaces(*made), "B1");
    // Tag 20002 is the frame run and 20001 the hold that ends the expression. The 3 s that follow
    // outlast the laugh's 2.5 s, so a step still pending would have shown itself.
    made->stopActionByTag(20002);
    made->stopActionByTag(20001);
    runSeconds(3.0f);
    EXPECT_EQ(shownFaces(*made), "B1") << "the frame run stopped where it was";
    EXPECT_TRUE(made->isMakingFace) << "the hold's end step never ran";
    EXPECT_EQ(made->currentFaceType, 12);

    // The end step by hand does what the hold would have done.
    made->finishedMakingFace(made->faceB1);
    EXPECT_EQ(shownFaces(*made), "A1");
    EXPECT_FALSE(made->isMakingFace);
    EXPECT_EQ(made->currentFaceType, 0);
}

TEST_F(HeadTest, FrameRunNeedsTwoFrames)
{
    std::shared_ptr<ZombieHead> made = headOnStage(12);
    made->makeFaceAnimation({});
    made->makeFaceAnimation({made->faceC1});
    EXPECT_FALSE(made->getActionByTag(20002));
    EXPECT_EQ(shownFaces(*made), "");

    // The first sprite of a run is expected to be on show already: the call itself makes the first
    // switch, from C1 to C2, without waiting for a frame.
    made->faceC1->setVisible(true);
    made->makeFaceAnimation({made->faceC1, made->faceC2});
    EXPECT_EQ(shownFaces(*made), "C2");
    EXPECT_TRUE(made->getActionByTag(20002));
    runSeconds(0.2f);
    EXPECT_EQ(shownFaces(*made), "C2") << "the last step has one frame left and does nothing";
    EXPECT_FALSE(made->getActionByTag(20002));
}

TEST_F(HeadTest, LaughOnAHeadWithoutLaughFacesShowsNothingThenTheDefault)
{
    for (int actorTemplate : {4, 8}) {
        std::shared_ptr<ZombieHead> made = headOnStage(actorTemplate);
        made->changeDefaultFace(FaceTypeLaugh);
        EXPECT_FALSE(made->defaultFace);
        made->changeDefaultFace(FaceTypeNormal);
        made->makeFace(FaceTypeLaugh);
        runSeconds(1.0f);
        EXPECT_EQ(shownFaces(*made), "");
        // The total is 2.55 s, just past the usual laugh hold, so the hold keeps its length even
        // with no face to show.
        runSeconds(1.55f);
        EXPECT_EQ(shownFaces(*made), "A1");
    }
}

TEST_F(HeadTest, ClearAllFaceStripsTheHeadButKeepsItsState)
{
    std::shared_ptr<ZombieHead> made = headOnStage(28, 0);
    made->changeDefaultFace(FaceTypeNormal);
    made->makeFace(FaceTypeLaugh);
    std::shared_ptr<ZombieHead> masked = ZombieHead::createWithZombieInfo(heads_test::recordFor(28, 0, true), false);
    masked->clearAllFace();
    EXPECT_TRUE(masked->halloweenMask1) << "the masks are handed over, not cleared";

    made->clearAllFace();
    EXPECT_EQ(made->getChildrenCount(), 0u);
    EXPECT_FALSE(made->defaultFace);
    EXPECT_FALSE(made->faceA1);
    EXPECT_FALSE(made->faceLoop3);
    EXPECT_TRUE(made->isMakingFace);
    EXPECT_EQ(made->defaultFaceType, 0);
    // Three seconds outlast the laugh's hold, so anything still scheduled meets the emptied slots
    // before the next expression starts. That one must also end by itself after its second, with
    // no sprites to show.
    runSeconds(3.0f);
    made->makeFace(FaceTypeD1);
    runSeconds(1.1f);
    EXPECT_FALSE(made->isMakingFace);
}
