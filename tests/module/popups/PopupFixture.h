#pragma once
// A running scene with placeholder art, frames stepped with the clock, a new player, a fake game server
// answered by hand, and a popup that records what the base class calls on it.

#include "engine/events/EventCustom.h"
#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/data/GameDOrder.h"
#include "module/data/ProductOrderData.h"
#include "module/net/GameDataNew.h"
#include "module/net/QVStorageCloud.h"
#include "module/popups/PopupController.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/BuyButton.h"
#include "module/util/FPSManager.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextManager.h"
#include "tests/support/PlayerDataFixture.h"
#include "tests/support/ServerRequests.h"

#include <map>
#include <string>
#include <vector>

/// The screen code the recording popup's orders carry.
inline constexpr int32_t kTestScreenCode = 21;

/// A popup of a chosen type that remembers the hooks the base calls.
class RecordingPopup : public PopupController {
public:
    static std::shared_ptr<RecordingPopup> create(int32_t type, const engine::Size& size = engine::Size(0, 0))
    {
        return createWith(type, size, [](PopupController&) {});
    }
    /// The popup with what a derived class sets before `init`.
    template <typename Setup>
    static std::shared_ptr<RecordingPopup> createWith(int32_t type, const engine::Size& size, Setup&& setup)
    {
        return qv_engine_allocator<RecordingPopup>::allocWith([&](RecordingPopup& popup) {
            popup.popupType = type;
            popup.popupSize = size;
            popup.popupScale = 1.0f;
            setup(popup);
            return popup.init();
        });
    }

    void itemBought(int32_t buttonId) override { bought.push_back(buttonId); }
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t buttonId) override
    {
        return GameDOrder::getProductOrderData(buttonId, kTestScreenCode);
    }
    void buttonClicked(int32_t buttonId) override { clicked.push_back(buttonId); }
    void popupMaximized() override { ++maximized; }
    void animateInComplete() override
    {
        PopupController::animateInComplete();
        ++openCompleted;
    }
    void touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>&) override { ++plainTouches; }

    std::vector<int32_t> bought;
    std::vector<int32_t> clicked;
    int maximized = 0;
    int openCompleted = 0;
    int plainTouches = 0;

protected:
    RecordingPopup() = default;
};

class PopupTest : public NewPlayerTest {
protected:
    void SetUp() override
    {
        NewPlayerTest::SetUp();
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().reset();
        engine::FileUtils::instance().setSearchPaths({ZH_SOURCE_DIR "/assets/placeholder", ZH_SOURCE_DIR "/assets/values"});
        TextManager::sharedManager()->setLanguage("en");
        engine::Director::instance().setAnimationInterval(1.0 / 60);
        for (int i = 0; i < 2000 && std::fabs(FPSManager::sharedManager()->FPSRatio() - 1.0f) > 0.0001f; ++i)
            FPSManager::sharedManager()->update(1.0f / 60.0f);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().stepFrames(1);

        QVStorageCloud::sharedUtil()->userInfo = QVStorageCloud::userData{};
        QVStorageCloud::sharedUtil()->userInfo.sessionToken = "token";
        QVStorageCloud::sharedUtil()->userInfo.mineuserid = "u1";
        GameDataNew::sharedData()->clearPlayerData();
        data->clearOrderData();
        GameDOrder::resetRunState();
    }
    void TearDown() override
    {
        GameDOrder::setDeliveryHook(kTestScreenCode, nullptr);
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().reset();
        NewPlayerTest::TearDown();
    }

    engine::InputInjector& input() { return *engine::Director::instance().getInputInjector(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 60.0;
            engine::Director::instance().stepFrames(1);
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    /// Adds the popup to the scene and opens it; stepped until it is open when asked.
    template <typename Popup>
    void open(const std::shared_ptr<Popup>& popup, bool wait = true)
    {
        scene->addChild(popup.get(), 800);
        popup->animateIn();
        if (wait)
            seconds(0.35);
    }

    /// Where the node's origin lies on the screen.
    static engine::Vec2 screenPoint(const std::shared_ptr<engine::Node>& node)
    {
        return node->convertToWorldSpace(engine::Vec2(0, 0));
    }
    /// Down and up with a finger of its own, so fingers a test holds down stay down.
    void tap(const engine::Vec2& point)
    {
        input().touchBegan(kTapFinger, point);
        frames(1);
        input().touchEnded(kTapFinger, point);
        frames(1);
    }
    static constexpr int kTapFinger = 9;
    void tapButton(const std::shared_ptr<ButtonData>& button) { tap(screenPoint(button->getContainerNode())); }

    /// Counts the popup's events by word, and keeps the last shortage record.
    void listen(const std::shared_ptr<PopupController>& popup,
                const std::vector<std::string>& words = {"START_ANIMATING_OUT", "ANIMATED_OUT", "CASH_AMOUNT_UPDATED",
                                                         "NOT_ENOUGH_RESOURCES", "OPEN_SHOP_TO_BUY_RESOURCES"})
    {
        for (const std::string& word : words) {
            const bool carriesInfo = word == "NOT_ENOUGH_RESOURCES" || word == "OPEN_SHOP_TO_BUY_RESOURCES";
            listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
                popup->eventName(word), [this, word, carriesInfo](engine::EventCustom* event) {
                    ++events[word];
                    if (carriesInfo)
                        shortage = *static_cast<PopupController::NotEnoughResourcesInfo*>(event->getUserData());
                }));
        }
    }

    /// How many requests the fake server had for the path.
    std::size_t requestsOf(const std::string& path) const
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < server->count(); ++i)
            n += server->path(i) == path;
        return n;
    }
    /// The index of the server's last request for the path (a failure when there is none).
    std::size_t lastRequestOf(const std::string& path) const { return ::lastRequestOf(*server, path); }
    static void setPremium(int32_t amount) { GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(amount); }

    engine::Scene* scene = nullptr;
    std::map<std::string, int> events;
    PopupController::NotEnoughResourcesInfo shortage;
    std::vector<CustomListenerHandle> listeners;
};
