// Play on a channel with its own login: the host's SDK login comes first, its strings go into the account
// record and the session request; a failed or empty login sends nothing; a later Play skips the login.

#include "tests/module/app/HostWindowFixture.h"

#include "engine/events/InputInjector.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/platform/MiscWrapper.h"
#include "module/scenes/MainMenu.h"
#include "module/util/QVAllocator.h"

#include <gtest/gtest.h>

namespace {

class ChannelLogin : public HostWindowTest {
protected:
    void SetUp() override
    {
        HostWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        NetDataMgr::getInstance()->setSender([this](engine::HttpRequest* request) {
            const std::string url = request->getUrl();
            paths.push_back(url.substr(NetDataMgr::getInstance()->baseUrl().size()));
        });
        QVStorageCloud::sharedUtil()->userInfo.hasAcceptPrivacy = true;
        qv::MiscWrapper::logedIn = false;
        hosttest::scriptAnswer(activity, "useSdkLogin", "true");
        menu = apptest::runMainMenu();
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        hosttest::scriptAnswer(activity, "useSdkLogin", "false");
        NetDataMgr::getInstance()->setSender({});
        menu.reset();
        HostWindowTest::TearDown();
    }
    void pressPlay()
    {
        engine::Vec2 at;
        ASSERT_TRUE(MainMenu::controlWorldPosition("play", at));
        engine::Director::instance().getInputInjector()->tap(1, at);
        hosttest::awaitAnswers(activity);
        hosttest::drainMainThread();
    }
    bool sent(const std::string& path) const { return std::find(paths.begin(), paths.end(), path) != paths.end(); }

    std::shared_ptr<MainMenu> menu;
    std::vector<std::string> paths;
};

TEST_F(ChannelLogin, TheSdkLoginComesBeforeTheSession)
{
    hosttest::scriptReply(activity, "doSdkLogin", {"true", "sdk-id-9", "sdk-token-1", "extra"});
    pressPlay();
    const auto& account = QVStorageCloud::sharedUtil()->userInfo;
    EXPECT_TRUE(qv::MiscWrapper::logedIn);
    EXPECT_EQ(account.sdkId, "sdk-id-9");
    EXPECT_EQ(account.sdkToken, "sdk-token-1");
    EXPECT_EQ(account.extraStr, "extra");
    EXPECT_TRUE(sent("newSessionSDK"));

    // Logged in once in the run: Play goes to the session at once.
    hosttest::clearCalls(activity);
    menu->touchEnabled = true;
    pressPlay();
    for (const std::string& call : hosttest::calls(activity))
        EXPECT_EQ(call.find("doSdkLogin"), std::string::npos) << call;
}

TEST_F(ChannelLogin, AFailedOrEmptyLoginSendsNothing)
{
    hosttest::scriptReply(activity, "doSdkLogin", {"false", "", "", ""});
    pressPlay();
    EXPECT_FALSE(qv::MiscWrapper::logedIn);
    EXPECT_TRUE(paths.empty() || !sent("newSessionSDK"));

    // A reported success without the channel's id and token is a failed login too.
    hosttest::scriptReply(activity, "doSdkLogin", {"true", "", "", ""});
    pressPlay();
    EXPECT_FALSE(qv::MiscWrapper::logedIn);
    EXPECT_FALSE(sent("newSessionSDK"));
    EXPECT_TRUE(QVStorageCloud::sharedUtil()->userInfo.sdkToken.empty());
}

} // namespace
