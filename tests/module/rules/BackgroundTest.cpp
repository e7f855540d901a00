// Leaving and returning to the game before and after a game-server session, and the reminders worked
// out on leaving.

#include "tests/support/PlayerDataFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "module/app/GameApplication.h"
#include "module/app/LocalNotificationHandler.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/DebugVariables.h"
#include "module/util/PauseManager.h"

namespace {

// Counts the two events that tell the rest of the game about leaving and returning. The tests set
// the session flag themselves and call the application's callbacks directly.
class BackgroundTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        auto* dispatcher = engine::Director::instance().getEventDispatcher();
        // The dispatcher belongs to the shared director and outlives the fixture, while the
        // lambdas hold this. The listeners are kept in a list so that TearDown() can remove them;
        // one left behind would write into a destroyed fixture.
        _listeners.push_back(dispatcher->addCustomEventListener("DID_ENTER_BACKGROUND", [this](engine::EventCustom*) { ++backgrounds; }));
        _listeners.push_back(dispatcher->addCustomEventListener("DID_ENTER_FOREGROUND", [this](engine::EventCustom*) { ++foregrounds; }));
    }
    void TearDown() override
    {
        for (auto* listener : _listeners)
            engine::Director::instance().getEventDispatcher()->removeEventListener(listener);
        // The session flag and the director's pause are shared by all tests of the program, so
        // both go back before the base class tidies up.
        QVStorageCloud::sharedUtil()->userInfo.sessionOpened = false;
        engine::Director::instance().resume();
        RulesTest::TearDown();
    }

    GameApplication application;
    int backgrounds = 0;
    int foregrounds = 0;

private:
    std::vector<engine::EventListenerCustom*> _listeners;
};

// Without a session the engine and the pause manager stop, but no event is sent, and neither
// GameState nor the player record learns that the game is away.
TEST_F(BackgroundTest, BeforeASessionOnlyTheEnginePauses)
{
    QVStorageCloud::sharedUtil()->userInfo.sessionOpened = false;
    application.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::instance().isPaused());
    EXPECT_TRUE(PauseManager::sharedManager()->isGamePaused());
    EXPECT_FALSE(GameState::sharedState()->appInBackground);
    EXPECT_EQ(backgrounds, 0);
    EXPECT_FALSE(data->isInBackground());
    // Returning undoes both pauses and stays just as silent as leaving did.
    application.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_FALSE(PauseManager::sharedManager()->isGamePaused());
    EXPECT_EQ(foregrounds, 0);
}

TEST_F(BackgroundTest, WithASessionTheGameIsToldOnce)
{
    QVStorageCloud::sharedUtil()->userInfo.sessionOpened = true;
    application.applicationDidEnterBackground();
    EXPECT_EQ(backgrounds, 1);
    EXPECT_TRUE(GameState::sharedState()->appInBackground);
    // The player record heard it: the pending batch went out and it knows it is away.
    EXPECT_TRUE(data->isInBackground());
    EXPECT_TRUE(saved().empty());

    application.applicationWillEnterForeground();
    EXPECT_EQ(foregrounds, 1);
    // Returning sends its own event and does not repeat the one for leaving.
    EXPECT_EQ(backgrounds, 1);
    EXPECT_FALSE(GameState::sharedState()->appInBackground);
    EXPECT_FALSE(data->isInBackground());
    EXPECT_FALSE(engine::Director::instance().isPaused());
}

// The popup's pause and the one for leaving are kept apart. Returning lifts its own and restarts
// the director, but the game counts as paused until popupResumed() is called.
TEST_F(BackgroundTest, ReturningResumesTheDirectorWhileAPopupStillPauses)
{
    PauseManager::sharedManager()->popupPaused();
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::instance().isPaused());
    EXPECT_TRUE(PauseManager::sharedManager()->isGamePaused());
    PauseManager::sharedManager()->popupResumed();
    EXPECT_FALSE(PauseManager::sharedManager()->isGamePaused());
}

class NotificationsTest : public RulesTest {
protected:
    void TearDown() override
    {
        // The switch is shared, so a test that turns it on would otherwise change the delays in
        // later tests.
        DebugVariables::sharedVariables()->notificationsBeforeTutorial = false;
        RulesTest::TearDown();
    }
    // Status 4 is a running challenge. The start is set back so that the wished time remains: for
    // 1000 seconds left of 3600 it began 2600 seconds ago. A figure above 3600 puts the start in
    // the future.
    void startChallenge(int32_t secondsLeft)
    {
        auto challenge = data->getCurrentChallengeData();
        challenge->status = 4;
        challenge->timeLimit = 3600;
        challenge->startTime = now - (3600 - secondsLeft);
    }
};

TEST_F(NotificationsTest, ZombiesFoundAndTheDailyReminder)
{
    // Tutorial 'G' not completed: no zombies-found notice, a reminder after one day.
    auto notices = LocalNotificationHandler::notificationsForPlayerData();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].delaySeconds, 86400u);
    EXPECT_EQ(notices[0].repeatInterval, 1);
    EXPECT_EQ(notices[0].message, "TEXT_NOTIFICATION_REMINDER");

    // With the tutorial done and every drone already found: after 900 s, the reminder after two days.
    data->updateTutorialAsCompleted('G');
    // The record is changed between calls and the notices are asked for again, since each call
    // works out a new list from the present state.
    data->normalDroids()[0]->hasFoundZombies = true;
    notices = LocalNotificationHandler::notificationsForPlayerData();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].delaySeconds, 900u);
    EXPECT_EQ(notices[0].action, "catch");
    EXPECT_EQ(notices[0].repeatInterval, 0);
    EXPECT_EQ(notices[1].delaySeconds, 172800u);

    // A searching drone: its time with a minute's margin, and the reminder after one day.
    data->normalDroids()[0]->hasFoundZombies = false;
    notices = LocalNotificationHandler::notificationsForPlayerData();
    EXPECT_EQ(notices[0].delaySeconds, static_cast<unsigned>(data->timeUntilAllZombiesFound(true)));
    // The notice includes a minute's margin, so more than 60 shows that real searching time is
    // still left.
    EXPECT_GT(notices[0].delaySeconds, 60u);
    EXPECT_EQ(notices[1].delaySeconds, 86400u);

    // The switch overrides the drone's time: the first notice comes after 15 seconds although the
    // search is still going on.
    DebugVariables::sharedVariables()->notificationsBeforeTutorial = true;
    EXPECT_EQ(LocalNotificationHandler::notificationsForPlayerData()[0].delaySeconds, 15u);
}

TEST_F(NotificationsTest, ChallengeReminderBeforeItsEnd)
{
    struct Case {
        int32_t secondsLeft;
        unsigned delay;
    };
    // The figures fit a reminder 900 seconds before the end, but no sooner than 120 seconds from
    // now. 4000 - 900 gives 3100; 1000 - 900 would be 100 and is raised to 120; 700 - 900 is
    // negative and also becomes 120.
    for (const Case c : {Case{1000, 120}, Case{700, 120}, Case{4000, 3100}}) {
        startChallenge(c.secondsLeft);
        const auto notices = LocalNotificationHandler::notificationsForPlayerData();
        // The tutorial is not completed here, so the list holds the daily reminder first and the
        // challenge's notice second.
        ASSERT_EQ(notices.size(), 2u) << c.secondsLeft;
        EXPECT_EQ(notices[1].delaySeconds, c.delay) << c.secondsLeft;
        EXPECT_EQ(notices[1].repeatInterval, 0);
    }
    // With 600 seconds left the challenge gets no notice at all, and the daily reminder stands
    // alone.
    startChallenge(600);
    EXPECT_EQ(LocalNotificationHandler::notificationsForPlayerData().size(), 1u);
    // Without a host nothing is scheduled, and nothing breaks.
    LocalNotificationHandler::scheduleNotifications();
    LocalNotificationHandler::cancelAllNotifications();
}

} // namespace
