// What the factory does as its popups close or a shortage is met: the popup it tracked is let go (and only that
// one), and a first storage shortage in the shop starts the storage tutorial.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/scenes/menu/FrontPopups.h"
#include "module/scenes/shop/ShopScreen.h"

namespace {

class PopupClosing : public FactoryTest {};

TEST_F(PopupClosing, EachAccountPopupLetsGoOfItselfOnlyOverTheShop)
{
    ASSERT_TRUE(enter());
    factory->openShop();
    seconds(0.5);
    const auto shop = std::static_pointer_cast<PopupController>(factory->shopScreen);
    ASSERT_TRUE(shop);
    const auto ask = [&shop](const char* word) { QVUtils::dispatchCustomEvent(shop->eventName(word), shop.get()); };
    ask("EVENT_ProfilePopupBind");
    ask("EVENT__NicknameSet");
    seconds(0.5);
    const auto bind = factory->profileBindPopup;
    const auto nickname = factory->nicknamePopup;
    ASSERT_TRUE(std::dynamic_pointer_cast<ProfilePopupBind>(bind));
    ASSERT_TRUE(std::dynamic_pointer_cast<PopupNicknameSet>(nickname));
    closePopup(nickname);
    EXPECT_FALSE(factory->nicknamePopup);
    EXPECT_EQ(factory->profileBindPopup, bind) << "the other one stays";
    closePopup(bind);
    EXPECT_FALSE(factory->profileBindPopup);
    EXPECT_TRUE(factory->shopScreen);
    closePopup(shop);
    EXPECT_FALSE(factory->shopScreen);
    EXPECT_TRUE(factory->uiTouchEnabled);
    EXPECT_TRUE(factory->bgTouchEnabled);
}

// The first shortage of storage room met in the shop starts the storage tutorial instead of the shortage
// popup; any other shortage, or one after that tutorial, opens the popup.
TEST_F(PopupClosing, AStorageShortageInTheShopStartsTheStorageTutorialOnce)
{
    const struct {
        int32_t currency;
        bool tutorialDone;
        bool tutorial;
    } cases[] = {{9, false, true}, {0, false, false}, {1, false, false}, {9, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "currency " << c.currency << ", tutorial done " << c.tutorialDone);
        if (c.tutorialDone)
            data->updateTutorialAsCompleted('2');
        else
            data->removeCompletedTutorial('2');
        ASSERT_TRUE(enter());
        factory->openShop();
        seconds(0.5);
        ASSERT_TRUE(factory->shopScreen);
        PopupController::NotEnoughResourcesInfo info;
        info.currencyType = c.currency;
        info.amount = 50;
        factory->notEnoughResources(info);
        EXPECT_EQ(TutorialLayer::isCurrentTutorial('2'), c.tutorial);
        EXPECT_EQ(static_cast<bool>(factory->notEnoughResourcesPopup), !c.tutorial);
        factory.reset();
        TutorialLayer::setCurrentTutorial(0);
    }
}

} // namespace
