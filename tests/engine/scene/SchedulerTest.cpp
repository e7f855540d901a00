#include "tests/engine/scene/DirectorFixture.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Node;
using enginetest::RunningSceneTest;

class SchedulerTest : public RunningSceneTest {
protected:
    Node* addNode()
    {
        auto* node = Node::create();
        scene->addChild(node);
        return node;
    }

};

TEST_F(SchedulerTest, UpdatesRunByPriorityLowerFirstThenKeyedCallbacks)
{
    std::vector<int> order;
    int targets[6];
    engine::Scheduler& scheduler = *director().getScheduler();
    // Scheduled out of order on purpose; equal priorities keep the order they were scheduled in.
    const int priorities[] = {1, -1, 0, -10, -2, 0};
    for (int i = 0; i < 6; ++i)
        scheduler.scheduleUpdate(&targets[i], priorities[i], false, [&order, i, &priorities](float) {
            order.push_back(priorities[i] * 10 + i);
        });
    Node* node = addNode();
    node->schedule([&order](float) { order.push_back(1000); }, "keyed");

    director().stepFrames(2); // keyed callbacks start counting in the frame after they were scheduled
    EXPECT_EQ(order, (std::vector<int>{-97, -16, -9, 2, 5, 10, -97, -16, -9, 2, 5, 10, 1000}));
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay)
{
    director().setAnimationInterval(0.25);
    Node* node = addNode();
    std::vector<std::pair<std::uint64_t, float>> fired;
    node->schedule([&](float dt) { fired.push_back({director().getTotalFrames() + 1, dt}); }, 1.0f, 2, 0.5f, "tick");
    director().stepFrames(20);
    // Frame 1 starts the count; the delay ends at frame 3, then one second (4 frames) per repeat.
    EXPECT_EQ(fired, (std::vector<std::pair<std::uint64_t, float>>{{3, 0.5f}, {7, 1.0f}, {11, 1.0f}}));
    EXPECT_FALSE(node->isScheduled("tick"));

    int once = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    director().stepFrames(10);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, ShortIntervalsCatchUpWithinALongFrame)
{
    director().setAnimationInterval(0.5);
    int fired = 0;
    addNode()->schedule([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.125f);
        ++fired;
    }, 0.125f, "fast");
    director().stepFrames(3);
    EXPECT_EQ(fired, 8);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyReplacesIntervalAndCallback)
{
    director().setAnimationInterval(0.25);
    Node* node = addNode();
    int oldCalls = 0, newCalls = 0;
    node->schedule([&](float) { ++oldCalls; }, 1.0f, "key");
    director().stepFrames(1);
    node->schedule([&](float) { ++newCalls; }, 0.5f, "key");
    director().stepFrames(8); // 2 s
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 4);
    node->unschedule("key");
    director().stepFrames(4);
    EXPECT_EQ(newCalls, 4);
}

TEST_F(SchedulerTest, ACallbackOnItsLastCallCanScheduleItsOwnKeyAgain)
{
    director().setAnimationInterval(0.5);
    Node* node = addNode();
    std::vector<std::uint64_t> onceFrames, repeatFrames;
    // A one-shot that re-arms itself, as a sound repeated every second does.
    std::function<void(float)> rearm = [&](float) {
        onceFrames.push_back(director().getTotalFrames() + 1);
        node->scheduleOnce(rearm, 1.0f, "again");
    };
    node->scheduleOnce(rearm, 1.0f, "again");
    // A timer with repeats that schedules its key again on its last call starts over.
    std::function<void(float)> restart = [&](float) {
        repeatFrames.push_back(director().getTotalFrames() + 1);
        if (repeatFrames.size() == 2)
            node->schedule(restart, 0.5f, 1, 0.0f, "burst");
    };
    node->schedule(restart, 0.5f, 1, 0.0f, "burst");
    director().stepFrames(12);
    // Each new timer counts from the frame after its scheduling frame, as every new timer does.
    EXPECT_EQ(onceFrames, (std::vector<std::uint64_t>{3, 6, 9, 12}));
    EXPECT_EQ(repeatFrames, (std::vector<std::uint64_t>{2, 3, 5, 6}));
    EXPECT_TRUE(node->isScheduled("again"));
    EXPECT_FALSE(node->isScheduled("burst"));
}

TEST_F(SchedulerTest, CallbacksCanUnscheduleAndScheduleWhileAFrameRuns)
{
    Node* node = addNode();
    int selfRemoving = 0, added = 0;
    node->schedule([&](float) {
        ++selfRemoving;
        node->unschedule("self");
        node->schedule([&](float) { ++added; }, "added");
    }, "self");
    director().stepFrames(2);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(added, 0); // counts from the next frame
    director().stepFrames(2);
    EXPECT_EQ(added, 1);
}

TEST_F(SchedulerTest, RemovingWithCleanupCancelsCallbacksWithoutCleanupKeepsThem)
{
    Node* kept = addNode();
    Node* cleaned = addNode();
    kept->retain();
    cleaned->retain();
    int keptCalls = 0, cleanedCalls = 0;
    kept->schedule([&](float) { ++keptCalls; }, "k");
    cleaned->schedule([&](float) { ++cleanedCalls; }, "c");
    cleaned->scheduleUpdate();
    director().stepFrames(2);
    ASSERT_EQ(keptCalls, 1);

    kept->removeFromParentAndCleanup(false);
    cleaned->removeFromParentAndCleanup(true);
    EXPECT_TRUE(kept->isScheduled("k"));
    EXPECT_FALSE(cleaned->isScheduled("c"));
    director().stepFrames(2);
    EXPECT_EQ(keptCalls, 1); // off the stage it is paused...
    scene->addChild(kept);
    scene->addChild(cleaned);
    director().stepFrames(2);
    EXPECT_EQ(keptCalls, 3); // ...and runs again once back
    EXPECT_EQ(cleanedCalls, 1);
    kept->release();
    cleaned->release();
}

TEST_F(SchedulerTest, NodePauseHoldsOnlyThatNode)
{
    Node* parent = addNode();
    auto* child = Node::create();
    parent->addChild(child);
    int parentCalls = 0, childCalls = 0;
    parent->schedule([&](float) { ++parentCalls; }, "p");
    child->schedule([&](float) { ++childCalls; }, "c");
    director().stepFrames(1);
    parent->pause();
    director().stepFrames(3);
    EXPECT_EQ(parentCalls, 0);
    EXPECT_EQ(childCalls, 3);
    // Callbacks scheduled while paused start paused.
    parent->schedule([&](float) { ++parentCalls; }, "later");
    director().stepFrames(2);
    EXPECT_EQ(parentCalls, 0);
    parent->resume();
    director().stepFrames(2);
    EXPECT_EQ(parentCalls, 3); // "p" twice, "later" once after its first counting frame
}

TEST_F(SchedulerTest, DirectorPauseStopsUpdatesButTheMainThreadQueueStillDrains)
{
    Node* node = addNode();
    int updates = 0, posted = 0;
    node->schedule([&](float) { ++updates; }, "u");
    director().stepFrames(2);
    ASSERT_EQ(updates, 1);

    director().pause();
    engine::performInMainThread([&] { ++posted; });
    director().stepFrames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(posted, 1);
    director().resume();
    director().stepFrames(1);
    EXPECT_EQ(updates, 2);
}

TEST_F(SchedulerTest, PlainObjectTargetsAndTimeScale)
{
    engine::Scheduler& scheduler = *director().getScheduler();
    int target = 0;
    float total = 0.0f;
    scheduler.scheduleUpdate(&target, 0, false, [&](float dt) { total += dt; });
    scheduler.setTimeScale(2.0f);
    director().setAnimationInterval(0.25);
    director().stepFrames(2);
    EXPECT_FLOAT_EQ(total, 1.0f);
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    director().stepFrames(2);
    EXPECT_FLOAT_EQ(total, 1.0f);
    scheduler.unscheduleAllForTarget(&target);
    EXPECT_FALSE(scheduler.isTargetPaused(&target));
}

TEST_F(SchedulerTest, UpdatesScheduledBetweenFramesCanBePausedReplacedAndRemovedBeforeTheyFirstRun)
{
    engine::Scheduler& scheduler = *director().getScheduler();
    std::vector<int> order;
    int targets[5];
    const auto record = [&order](int id) { return [&order, id](float) { order.push_back(id); }; };
    for (int i = 0; i < 5; ++i)
        scheduler.scheduleUpdate(&targets[i], i % 2, false, record(i));
    scheduler.pauseTarget(&targets[0]);
    scheduler.unscheduleUpdate(&targets[1]);
    scheduler.scheduleUpdate(&targets[2], 0, false, record(20)); // same priority: the callback is replaced
    scheduler.scheduleUpdate(&targets[3], -1, false, record(3)); // new priority: it moves ahead
    director().stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{3, 20, 4}));

    scheduler.resumeTarget(&targets[0]);
    scheduler.scheduleUpdate(&targets[1], 0, false, record(1));
    order.clear();
    director().stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{3, 0, 20, 4, 1}));
}

TEST_F(SchedulerTest, AnUpdateThatReplacesOrMovesItselfFinishesItsRunAndTheNewOneTakesOverNextFrame)
{
    engine::Scheduler& scheduler = *director().getScheduler();
    std::vector<std::string> calls;
    int target = 0, other = 0;
    scheduler.scheduleUpdate(&other, 0, false, [&](float) { calls.push_back("other"); });
    // The running callback's captures must stay valid after it schedules its own replacement.
    const std::string first = "first";
    scheduler.scheduleUpdate(&target, 0, false, [&calls, &scheduler, &target, name = first](float) {
        scheduler.scheduleUpdate(&target, 0, false, [&calls, &scheduler, &target](float) {
            calls.push_back("second");
            scheduler.scheduleUpdate(&target, -5, false, [&calls](float) { calls.push_back("moved"); });
            calls.push_back("second done");
        });
        calls.push_back(name + " done");
    });
    director().stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "first done"}));
    calls.clear();
    director().stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "second", "second done"}));
    calls.clear();
    director().stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"moved", "other"}));
}

TEST_F(SchedulerTest, PlainFunctionUpdatesGetTheirTargetAndTakeTurnsWithTheOthersByPriority)
{
    engine::Scheduler& scheduler = *director().getScheduler();
    struct Counter {
        std::vector<std::string>* calls;
        std::string name;
        float time = 0.0f;
    };
    std::vector<std::string> calls;
    Counter early{&calls, "early"}, late{&calls, "late"};
    const auto count = [](void* target, float dt) {
        auto* counter = static_cast<Counter*>(target);
        counter->calls->push_back(counter->name);
        counter->time += dt;
    };
    int middle = 0;
    scheduler.scheduleUpdate(&late, 5, false, count);
    scheduler.scheduleUpdate(&middle, 0, false, [&](float) { calls.push_back("middle"); });
    scheduler.scheduleUpdate(&early, -5, false, count);
    scheduler.scheduleUpdate(&middle, 1, false, static_cast<void (*)(void*, float)>(nullptr)); // refused
    director().setAnimationInterval(0.5);
    director().stepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "middle", "late", "early", "middle", "late"}));
    EXPECT_FLOAT_EQ(early.time, 1.0f);

    // A plain update replaced by a std::function one in its own call, and the other way round.
    calls.clear();
    struct Swapper {
        engine::Scheduler* scheduler;
        std::vector<std::string>* calls;
    } swapper{&scheduler, &calls};
    scheduler.unscheduleAllForTarget(&early);
    scheduler.unscheduleAllForTarget(&late);
    scheduler.scheduleUpdate(&swapper, 0, false, [](void* target, float) {
        auto* self = static_cast<Swapper*>(target);
        self->calls->push_back("plain");
        self->scheduler->scheduleUpdate(self, 0, false, [self](float) {
            self->calls->push_back("function");
            self->scheduler->scheduleUpdate(self, 0, false, [](void* again, float) {
                static_cast<Swapper*>(again)->calls->push_back("plain again");
            });
        });
    });
    director().stepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "plain", "middle", "function", "middle", "plain again"}));
}

TEST_F(SchedulerTest, AnUpdateCancelledInItsOwnCallRunsNoMoreAndDropsTheReplacementItHadScheduled)
{
    engine::Scheduler& scheduler = *director().getScheduler();
    struct Self {
        engine::Scheduler* scheduler;
        std::vector<std::string>* calls;
    };
    std::vector<std::string> calls;
    Self plain{&scheduler, &calls}, replaced{&scheduler, &calls}, again{&scheduler, &calls};
    // A plain function that cancels itself.
    scheduler.scheduleUpdate(&plain, 0, false, [](void* target, float) {
        auto* self = static_cast<Self*>(target);
        self->calls->push_back("plain");
        self->scheduler->unscheduleUpdate(self);
    });
    // A function that schedules a plain replacement, cancels itself, and still reads its captures.
    const std::string name = "replaced";
    scheduler.scheduleUpdate(&replaced, 0, false, [&scheduler, &calls, &replaced, name](float) {
        scheduler.scheduleUpdate(&replaced, 0, false, [](void* target, float) {
            static_cast<Self*>(target)->calls->push_back("replacement");
        });
        scheduler.unscheduleUpdate(&replaced);
        calls.push_back(name);
    });
    // A function that cancels itself and then schedules its successor: the successor runs from the next frame.
    scheduler.scheduleUpdate(&again, 0, false, [&scheduler, &calls, &again](float) {
        scheduler.unscheduleUpdate(&again);
        scheduler.scheduleUpdate(&again, 0, false, [](void* target, float) {
            static_cast<Self*>(target)->calls->push_back("successor");
        });
        calls.push_back("again");
    });
    director().stepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "replaced", "again", "successor", "successor"}));
}

// Targets come and go every frame in a hunt; the keyed callbacks left must keep their order and their timing.
TEST_F(SchedulerTest, KeyedCallbacksKeepTheirTargetsOrderWhileTargetsComeAndGoEveryFrame)
{
    engine::Scheduler& scheduler = *director().getScheduler();
    constexpr int kTargets = 40;
    int targets[kTargets];
    struct Model {
        bool scheduled = false;
        std::uint64_t entry = 0;    // when the target got its entry: keyed callbacks run in this order
        int firstFrame = 0;         // counts in the frame after scheduling, runs from the one after that
        unsigned callsLeft = 0;     // kRepeatForever: no end
    };
    Model model[kTargets];
    std::uint64_t entries = 0;
    std::vector<int> calls;
    std::mt19937 random(7);
    for (int frame = 1; frame <= 300; ++frame) {
        for (int op = 0; op < 5; ++op) {
            const int t = static_cast<int>(random() % kTargets);
            if (model[t].scheduled) {
                scheduler.unschedule("k", &targets[t]);
                model[t].scheduled = false;
                continue;
            }
            const unsigned repeats[] = {0, 1, 3, engine::kRepeatForever};
            const unsigned repeat = repeats[random() % 4];
            scheduler.schedule([&calls, t](float) { calls.push_back(t); }, &targets[t], 0.0f, repeat, 0.0f, false, "k");
            model[t] = {true, entries++, frame + 1, repeat == engine::kRepeatForever ? repeat : repeat + 1};
        }
        std::vector<std::pair<std::uint64_t, int>> due;
        for (int t = 0; t < kTargets; ++t)
            if (model[t].scheduled && frame >= model[t].firstFrame)
                due.emplace_back(model[t].entry, t);
        std::sort(due.begin(), due.end());
        std::vector<int> expected;
        for (const auto& [entry, t] : due) {
            expected.push_back(t);
            if (model[t].callsLeft != engine::kRepeatForever && --model[t].callsLeft == 0)
                model[t].scheduled = false;
        }
        calls.clear();
        director().stepFrames(1);
        ASSERT_EQ(calls, expected) << "frame " << frame;
        for (int t = 0; t < kTargets; ++t)
            ASSERT_EQ(scheduler.isScheduled("k", &targets[t]), model[t].scheduled) << "frame " << frame << ", target " << t;
    }
}

// What a cancelled callback holds is dropped after the frame, target by target in the order they were first
// scheduled, and may itself cancel other targets' callbacks.
TEST_F(SchedulerTest, ACancelledCallbacksHeldObjectsGoInTargetOrderAndMayCancelOthers)
{
    engine::Scheduler& scheduler = *director().getScheduler();
    std::vector<std::string> events;
    struct Held {
        Held(std::string name, std::vector<std::string>* events, engine::Scheduler* scheduler, void* cancels)
            : name(std::move(name)), events(events), scheduler(scheduler), cancels(cancels)
        {
        }
        Held(const Held&) = delete;
        std::string name;
        std::vector<std::string>* events;
        engine::Scheduler* scheduler;
        void* cancels;
        ~Held()
        {
            events->push_back("drop " + name);
            if (cancels)
                scheduler->unscheduleAllForTarget(cancels);
        }
    };
    int first = 0, second = 0, third = 0, other = 0;
    const auto holding = [&](const std::string& name, void* cancels) {
        auto held = std::make_shared<Held>(name, &events, &scheduler, cancels);
        return [held](float) { held->events->push_back("run " + held->name); };
    };
    scheduler.schedule(holding("first", nullptr), &first, 0.0f, false, "k");
    scheduler.schedule(holding("second", &other), &second, 0.0f, false, "k");
    scheduler.schedule(holding("third", nullptr), &third, 0.0f, false, "k");
    scheduler.schedule([&events](float) { events.push_back("run other"); }, &other, 0.0f, false, "k");
    scheduler.scheduleUpdate(&other, 0, false, [&events](float) { events.push_back("update other"); });
    director().stepFrames(2);
    ASSERT_EQ(events, (std::vector<std::string>{"update other", "update other", "run first", "run second", "run third",
                                                "run other"}));
    events.clear();
    // Cancelled in the reverse order; dropped after the next frame in the order of their targets.
    scheduler.unschedule("k", &third);
    scheduler.unschedule("k", &second);
    scheduler.unschedule("k", &first);
    director().stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"update other", "run other", "drop first", "drop second", "drop third"}));
    EXPECT_FALSE(scheduler.isScheduled("k", &other));
    events.clear();
    director().stepFrames(2);
    EXPECT_TRUE(events.empty());
}


// Finished particles and effects cancel their plain updates every frame, and the list is erased only once
// enough of them have gathered: a cancelled update must never run again meanwhile, a target scheduled again
// runs once a frame in its new place and can be cancelled again, and a cancelled closure still lets go of what
// it holds after its frame.
TEST_F(SchedulerTest, CancelledUpdatesNeverRunAgainWhileTheyWaitToBeErased)
{
    engine::Scheduler& scheduler = *director().getScheduler();
    struct Counter {
        std::vector<int>* calls;
        int id;
    };
    std::vector<int> calls;
    std::vector<Counter> counters;
    for (int i = 0; i < 100; ++i)
        counters.push_back(Counter{&calls, i});
    const auto count = [](void* target, float) {
        auto* counter = static_cast<Counter*>(target);
        counter->calls->push_back(counter->id);
    };
    for (Counter& counter : counters)
        scheduler.scheduleUpdate(&counter, 0, false, count);
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    int closureRuns = 0;
    scheduler.scheduleUpdate(&closureRuns, 1, false, [&closureRuns, held](float) { ++closureRuns; });
    held.reset();
    director().stepFrames(1);
    const auto frameCalls = [&] {
        calls.clear();
        director().stepFrames(1);
        return calls;
    };

    // Every tenth is cancelled, and every twentieth scheduled again at once, behind the others.
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i)
        if (i % 10 != 0)
            expected.push_back(i);
    for (int i = 0; i < 100; i += 10) {
        scheduler.unscheduleUpdate(&counters[i]);
        if (i % 20 == 0) {
            scheduler.scheduleUpdate(&counters[i], 0, false, count);
            expected.push_back(i);
        }
    }
    EXPECT_EQ(frameCalls(), expected);
    EXPECT_EQ(frameCalls(), expected);
    // The new entries are cancelled while the old ones of the same targets still wait.
    for (int i = 0; i < 100; i += 20)
        scheduler.unscheduleUpdate(&counters[i]);
    expected.resize(expected.size() - 5);
    EXPECT_EQ(frameCalls(), expected);

    scheduler.unscheduleUpdate(&closureRuns);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(frameCalls(), expected);
    EXPECT_TRUE(watch.expired()) << "dropped after the frame it was cancelled in";
    EXPECT_EQ(closureRuns, 4);

    // Enough cancelled at once to erase the list; the rest run on in their order.
    for (int i = 0; i < 80; ++i)
        if (i % 10 != 0)
            scheduler.unscheduleUpdate(&counters[i]);
    expected.erase(expected.begin(), expected.begin() + 72);
    EXPECT_EQ(expected.front(), 81);
    EXPECT_EQ(frameCalls(), expected);
    EXPECT_EQ(frameCalls(), expected);
}
} // namespace
