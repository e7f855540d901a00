#pragma once
// The challenge popups' bench: the popup fixture's scene, clock, new player and fake server, with helpers to
// find a popup's buttons by kind, tell what is on screen and count the unsuffixed events the popups send.

#include "tests/module/popups/PopupFixture.h"

#include "module/data/GameDataRecords.h"
#include "engine/render/Sprite.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/GameDataNew.h"

#include <functional>
#include <string>
#include <vector>

class ChallengePopupTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The challenge day starts now, so no day end runs while a test looks at its challenge.
        data->timeLeftForCompetitionToday();
        GameDataNew::sharedData()->clearRankings();
    }

    /// Shown on screen: the node and every parent up to the scene are visible.
    static bool onScreen(const engine::Node* node)
    {
        if (!node)
            return false;
        for (const engine::Node* at = node; at; at = at->getParent())
            if (!at->isVisible())
                return false;
        return true;
    }
    template <typename Node>
    static bool onScreen(const std::shared_ptr<Node>& node)
    {
        return onScreen(static_cast<const engine::Node*>(node.get()));
    }

    static std::shared_ptr<ButtonData> buttonOfKind(const std::shared_ptr<PopupController>& popup, int32_t kind)
    {
        for (const auto& button : popup->buttons)
            if (button->buttonKind == kind)
                return button;
        return nullptr;
    }
    void pressKind(const std::shared_ptr<PopupController>& popup, int32_t kind)
    {
        const auto button = buttonOfKind(popup, kind);
        ASSERT_TRUE(button) << "no button of kind " << kind;
        tapButton(button);
    }
    void press(const std::shared_ptr<PopupController>& popup, int32_t buttonId)
    {
        const auto button = popup->buttonWithId(buttonId);
        ASSERT_TRUE(button) << "no button " << buttonId;
        tapButton(button);
    }
    /// Counts an event by its full name.
    int& counted(const std::string& name)
    {
        if (!plainCounts.count(name))
            listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(name, [this, name](engine::EventCustom*) { ++plainCounts[name]; }));
        return plainCounts[name];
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

    std::map<std::string, int> plainCounts;
    std::shared_ptr<TutorialLayer> layer = TutorialLayer::create();
};
