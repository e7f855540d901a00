// The factory's first opening of a run asks the host for the player's real-name verification; its answer
// decides whether the play-time limit applies, which the upload replies and the server time then follow.

#include "tests/module/app/HostWindowFixture.h"

#include "engine/scene/Director.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/MiscWrapper.h"
#include "module/scenes/factory/KioskScene.h"
#include "module/util/QVAllocator.h"

#include <gtest/gtest.h>

namespace {

class Verification : public HostWindowTest {
protected:
    void TearDown() override
    {
        factory.reset();
        HostWindowTest::TearDown();
        // After the director's reset, so nothing the factory leaves behind as it goes reaches the next test.
        qv::MiscWrapper::firstTimeToGame = false;
        QVStorageCloud::sharedUtil()->userInfo = QVStorageCloud::userData{};
    }
    /// Opens the factory with the host answering the verification with this level.
    void openFactoryAnswering(const std::string& level)
    {
        hosttest::scriptReply(activity, "doVerify", {level});
        KioskScene* scene = KioskScene::create();
        ASSERT_NE(scene, nullptr);
        factory = qv_adopt(scene);
        engine::Director::instance().replaceScene(scene);
        engine::Director::instance().stepFrames(2);
        hosttest::awaitAnswers(activity);
        hosttest::drainMainThread();
    }

    std::shared_ptr<KioskScene> factory;
};

TEST_F(Verification, TheFirstFactoryOfARunLimitsPlayTimeExactlyWhenTheHostAnswersALevel)
{
    const struct {
        const char* level;
        bool limited;
    } answers[] = {{"0", false}, {"1", true}, {"2", true}, {"0", false}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.level);
        qv::MiscWrapper::firstTimeToGame = true;
        QVStorageCloud::sharedUtil()->userInfo.playTimeLimited = !answer.limited;
        openFactoryAnswering(answer.level);
        EXPECT_FALSE(qv::MiscWrapper::firstTimeToGame);
        EXPECT_EQ(QVStorageCloud::sharedUtil()->userInfo.playTimeLimited, answer.limited);
    }
    // A later opening in the same run does not ask again, so the flag stays as the first answer left it.
    QVStorageCloud::sharedUtil()->userInfo.playTimeLimited = true;
    openFactoryAnswering("0");
    EXPECT_TRUE(QVStorageCloud::sharedUtil()->userInfo.playTimeLimited);
}

} // namespace
