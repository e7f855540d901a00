// The player record's life: one shared instance, tutorials, machine ids, the per-frame upload pacing
// and the application's background and foreground.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameData.h"
#include "module/data/PlayerDataServer.h"
#include "module/net/ServerClientRegistration.h"

#include "engine/scene/Director.h"

namespace {

class GameDataLife : public NewPlayerTest {
protected:
    void SetUp() override
    {
        NewPlayerTest::SetUp();
        data->enteredForeground();
        // Spend what earlier tests left in the accumulators, so each later update of more than
        // ten seconds makes exactly one tick and one countdown step.
        for (int i = 0; i < 100; ++i)
            data->update(0);
        // Sections still waiting from earlier cases go out now, so they are neither counted after
        // sentBefore nor mixed into the first batch a case examines.
        NetDataMgr::getInstance()->Uploaddata();
        sentBefore = server->count();
    }
    bool pending(const char* key) const { return support::SavedSections::has(key); }
    /// One update after a little more than ten seconds.
    void tick()
    {
        now += 10.5;
        // The frame length passed here is far below ten seconds, so it is the jump of the clock
        // that makes the tick due.
        data->update(1.0f / 60);
    }

    // Requests are numbered from zero, so this count is also the index of the first request a case
    // causes.
    std::size_t sentBefore = 0;
};

} // namespace

TEST_F(GameDataLife, OneSharedRecord)
{
    EXPECT_EQ(GameData::sharedData(), GameData::sharedData());
    EXPECT_EQ(GameData::sharedData().get(), data.get());
    EXPECT_EQ(data->challengeChoiceCount(), 5);
    EXPECT_TRUE(data->shortagePopupAllowed());
}

TEST_F(GameDataLife, TutorialsSaveOnlyWhenTheyChange)
{
    data->updateTutorialAsCompleted('k');
    EXPECT_TRUE(pending(GameData::kTutorialsKey));
    // Without this new baseline the first completion would still show as pending and hide whether
    // the repeated calls save.
    support::SavedSections::mark();
    data->updateTutorialAsCompleted('k');
    data->removeCompletedTutorial('z');
    EXPECT_FALSE(pending(GameData::kTutorialsKey));
    EXPECT_TRUE(data->isTutorialCompleted('k'));
    data->removeCompletedTutorial('k');
    EXPECT_TRUE(pending(GameData::kTutorialsKey));
    EXPECT_FALSE(data->isTutorialCompleted('k'));
}

TEST_F(GameDataLife, MachineIdTable)
{
    struct Case {
        int32_t id;
        const char* text;
    };
    // Ids 1 to 26 map to A to Z and 27 to 50 to a to x, so 50 is the 24th small letter. 51 has no
    // text, which is why "my" is invalid below, and 52 is the tilde. Empty texts are not converted
    // back.
    for (const Case& c : std::vector<Case>{{1, "mA"}, {26, "mZ"}, {27, "ma"}, {50, "mx"}, {52, "m~"}, {51, ""}, {0, ""}}) {
        EXPECT_EQ(data->machineIdStringWithIdNumber(c.id), c.text) << c.id;
        if (*c.text) {
            EXPECT_EQ(data->machineIdNumberWithString(c.text), c.id);
        }
    }
    EXPECT_FALSE(data->isValidMachineIdString("my"));
    EXPECT_TRUE(data->isValidMachineIdString("m~"));
    EXPECT_FALSE(data->machineDataWithIdString("zz"));
}

TEST_F(GameDataLife, TheMiscSectionStopsAtTheEndOfTheOnlineCountdownButTheBatchGoesOn)
{
    // The step from -4 to -5 still uploads the section; the next one, to -6, does not, and there
    // the countdown rests.
    data->getMiscData()->onlineCountdown = -4;
    tick();
    EXPECT_EQ(data->getMiscData()->onlineCountdown, -5);
    ASSERT_EQ(server->count(), sentBefore + 1);
    EXPECT_TRUE(server->body(sentBefore)["pairs"][GameData::kMiscDataKey].is_string());

    // The misc section no longer fills the batch by itself, so another section must be unsaved to
    // show that uploads continue.
    data->saveGeneralData();
    tick();
    EXPECT_EQ(data->getMiscData()->onlineCountdown, -6);
    ASSERT_EQ(server->count(), sentBefore + 2);
    EXPECT_FALSE(server->body(sentBefore + 1)["pairs"][GameData::kMiscDataKey].is_string());
    EXPECT_TRUE(server->body(sentBefore + 1)["pairs"][GameData::kGeneralInfoKey].is_string());
    tick();
    EXPECT_EQ(data->getMiscData()->onlineCountdown, -6);
}

TEST_F(GameDataLife, TimeInTheBackgroundIsNotCounted)
{
    data->saveGeneralData();
    data->enteredBackground();
    EXPECT_TRUE(data->isInBackground());
    // The clock has not moved since the save, so going to the background uploads at once instead
    // of waiting for a tick.
    ASSERT_EQ(server->count(), sentBefore + 1);

    data->getMiscData()->onlineCountdown = 100;
    now += 3600;
    data->enteredForeground();
    EXPECT_FALSE(data->isInBackground());
    // Had the hour counted, this update would have lowered the countdown and could have sent a
    // batch.
    data->update(0);
    EXPECT_EQ(data->getMiscData()->onlineCountdown, 100);
    EXPECT_EQ(server->count(), sentBefore + 1);
}

TEST_F(GameDataLife, TheCityEventRunsFromTwentyFirstOctoberToThirdNovember2019)
{
    struct Case {
        double time;
        bool active;
    };
    // The times are UTC midnights and the seconds before them: the start belongs to the event, the
    // end, midnight opening 4 November, does not.
    for (const Case& c : std::vector<Case>{{1571615999, false}, {1571616000, true}, {1572825599, true}, {1572825600, false}}) {
        now = c.time;
        EXPECT_EQ(data->breltoEventIsActivating(), c.active) << c.time;
    }
    now = 1571700000;
    EXPECT_EQ(data->needShowBreltoEvent(), true);
    data->breltoEventShowed();
    EXPECT_FALSE(data->needShowBreltoEvent());
}

TEST_F(GameDataLife, TheDirectorsFramesPaceTheUploads)
{
    // The record is never added to a scene, yet its update must run with the engine's frames.
    data->saveGeneralData();
    now += 10.5;
    engine::Director::instance().mainLoop();
    ASSERT_EQ(server->count(), sentBefore + 1);
    EXPECT_TRUE(server->body(sentBefore)["pairs"][GameData::kGeneralInfoKey].is_string());
}

TEST_F(GameDataLife, BeforeTheServerClientRegistersRequestsFailAtOnceAndQuestionsAnswerNo)
{
    PlayerDataServer::registerServer(nullptr);
    PlayerDataServer& unregistered = PlayerDataServer::sharedServer();
    std::vector<int> kinds;
    const auto record = [&kinds](const ErrorNetMsg& outcome) { kinds.push_back(outcome.kind); };
    unregistered.productBuy("product", "order", record, 6);
    unregistered.productOrderQuery("order", record);
    unregistered.pieceGet(1, 2, 3, record);
    unregistered.titanHermes(record, 10, premium_kinds::kMachinePart);
    unregistered.dataUpload("{}", "MISC_DATA");
    // Four requests carry the callback and each reports kind 4 before returning; dataUpload takes
    // none, so it adds no entry.
    EXPECT_EQ(kinds, (std::vector<int>{4, 4, 4, 4}));
    EXPECT_FALSE(unregistered.findActidataFroid(1));
    EXPECT_EQ(unregistered.perfectCurrentScore(), 0);
    EXPECT_EQ(unregistered.mineuserid(), "");
    // The registration is shared by the whole process, so the real client must be back before
    // other cases run.
    registerServerClient();
    EXPECT_NE(&PlayerDataServer::sharedServer(), &unregistered);
}
