#pragma once
// The reward popups' test bench: the popup fixture's running scene, stepped frames and fake server, with a
// rewarded-video service that is always ready and whose views the test ends by hand, and the day's view
// counts cleared.

#include "tests/module/popups/PopupFixture.h"
#include "tests/support/SavedSections.h"

#include "module/net/FyberHelper.h"
#include "module/net/GameDataNew.h"
#include "engine/render/Sprite.h"
#include "module/ui/ButtonData.h"

#include <algorithm>

#include <string>

class RewardPopupTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        FyberHelper::setVideoHost({[] {}, [] { return 4; }, [] {}, [this] { ++videosShown; }});
        FyberHelper::sharedHelper()->clearAdData();
        FyberHelper::sharedHelper()->forgetViewTimes();
        GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(0);
    }
    void TearDown() override
    {
        FyberHelper::setVideoHost({});
        PopupTest::TearDown();
    }

    /// The running video ends: 1 watched to the end, others closed early.
    static void endVideo(int endType) { FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(endType); }

    void press(const std::shared_ptr<PopupController>& popup, int32_t buttonId)
    {
        const std::shared_ptr<ButtonData> button = popup->buttonWithId(buttonId);
        ASSERT_TRUE(button) << "no button " << buttonId;
        tapButton(button);
    }

    /// Requests of the path sent since request `from`.
    std::vector<std::size_t> requestsOf(const std::string& path, std::size_t from = 0) const
    {
        std::vector<std::size_t> found;
        for (std::size_t i = from; i < server->count(); ++i)
            if (server->path(i) == path)
                found.push_back(i);
        return found;
    }
    /// The premium amount a grant request asks for, from its code.
    int grantAmount(std::size_t request) const
    {
        const std::string& alphabet = NetDataMgr::getInstance()->grantAlphabet();
        int amount = 0;
        const json11::Json body = server->body(request);
        const std::string code = body["code"].string_value();
        for (char c : code)
            amount += static_cast<int>(alphabet.find(c));
        return amount;
    }
    void payGrant(std::size_t request, int balance = 500)
    {
        server->reply(request, "{\"jewel_nums\":" + std::to_string(balance) + "}");
    }
    void refuseGrant(std::size_t request) { server->reply(request, R"({"error":{"code":"1007"}})"); }
    /// The record a game killed now would start again with: what the server was sent since request `from`
    /// (each section's newest text) over `before`, the record as it was at `from`. Nothing is sent here.
    void restartFromTheServer(const json11::Json::object& before, std::size_t from)
    {
        support::SavedSections::restartFromTheServer(*data, *server, before, from);
    }

    /// The frame names of the node's sprite children in the order they are drawn.
    static std::vector<std::string> drawnSprites(engine::Node& node)
    {
        node.sortAllChildren();
        std::vector<std::string> drawn;
        for (engine::Node* child : node.getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                drawn.push_back(sprite->getDrawName());
        return drawn;
    }
    /// 1 + where the name is drawn last among them; 0 when it is not drawn.
    static std::ptrdiff_t drawnPlace(const std::vector<std::string>& drawn, const std::string& name)
    {
        return std::find(drawn.rbegin(), drawn.rend(), name).base() - drawn.begin();
    }

    int videosShown = 0;
};
