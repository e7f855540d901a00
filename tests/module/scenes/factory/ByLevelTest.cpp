// What the factory gains with the player level: the buttons that open later and the counter's pictures, each
// checked on the last level before the change and on the level it comes.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/scenes/factory/KioskGraphics.h"

#include <string>

namespace {

// Compares the factory at chosen player levels with tables of what it should show. The button test
// enters a new factory for each level, while the counter test stays in one and has the counter
// redraw itself.
class FactoryByLevel : public FactoryTest {
protected:
    // A missing sprite gives an empty name, so "" in the table below means that no picture is
    // shown.
    static std::string frameOf(const std::shared_ptr<engine::Sprite>& sprite)
    {
        return sprite ? sprite->getDrawName() : std::string();
    }
};

TEST_F(FactoryByLevel, EachButtonOpensOnTheLevelAfterItsLast)
{
    struct Case {
        int32_t id;
        const char* name;
        int last; // the last level without it
        bool built; // below its level it is not built at all (rather than hidden)
    };
    const Case cases[] = {
        {KioskScene::kLevelPackageButton, "level package", 2, true},
        {KioskScene::kCommunityButton, "community", 4, true},
        {KioskScene::kHomeButton, "home base", 3, false},
        {KioskScene::kRegisterButton, "sign-in", 3, false},
        {KioskScene::kBlackMarketButton, "black market", 10, false},
    };
    // Each button's last level and the one after it are in this list: 2 and 3 for the level
    // package, 3 and 4 for home base and sign-in, 4 and 5 for community, 10 and 11 for the black
    // market.
    for (const int level : {2, 3, 4, 5, 10, 11}) {
        // The level must be set before entering, since some buttons are not built at all below
        // theirs.
        data->setPlayerLevel(level);
        ASSERT_TRUE(enter()) << "level " << level;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(level));
            const bool open = level > c.last;
            const auto found = factory->uiButtons.find(c.id);
            if (c.built) {
                EXPECT_EQ(found != factory->uiButtons.end(), open);
                continue;
            }
            // A hidden button still has its entry in uiButtons, so a missing one is an error here
            // and not a closed button.
            ASSERT_NE(found, factory->uiButtons.end());
            EXPECT_EQ(found->second->isVisible(), open);
        }
        // Drops this factory and clears the current tutorial, so that the next level starts
        // without either.
        factory.reset();
        TutorialLayer::setCurrentTutorial(0);
    }
}

TEST_F(FactoryByLevel, TheCounterTakesThePicturesOfItsLevelsTier)
{
    struct Row {
        int level;
        const char* front;
        const char* sign;
        const char* middle;
        const char* web;
    };
    // The rows hold the first and last level of each tier. The parts change at different levels:
    // level 7 brings a new front but keeps the sign of level 4.
    const Row rows[] = {
        {1, "kiosk_front_1.png", "kiosk_sign_1.png", "", ""},
        {3, "kiosk_front_1.png", "kiosk_sign_1.png", "", ""},
        {4, "kiosk_front_2.png", "kiosk_sign_2.png", "", ""},
        {6, "kiosk_front_2.png", "kiosk_sign_2.png", "", ""},
        {7, "kiosk_front_3.png", "kiosk_sign_2.png", "", ""},
        {9, "kiosk_front_3.png", "kiosk_sign_2.png", "", ""},
        {10, "kiosk_front_4.png", "kiosk_sign_3.png", "kiosk_middle_left_1.png", ""},
        {13, "kiosk_front_4.png", "kiosk_sign_3.png", "kiosk_middle_left_1.png", ""},
        {14, "kiosk_front_5.png", "kiosk_sign_4.png", "kiosk_middle_left_1.png", "kiosk_web_2.png"},
        {60, "kiosk_front_5.png", "kiosk_sign_4.png", "kiosk_middle_left_1.png", "kiosk_web_2.png"},
    };
    ASSERT_TRUE(enter());
    const auto counter = factory->kioskGraphics;
    ASSERT_TRUE(counter);
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        data->setPlayerLevel(row.level);
        counter->updateGraphics();
        EXPECT_EQ(frameOf(counter->frontSprite), row.front);
        EXPECT_EQ(frameOf(counter->signSprite), row.sign);
        EXPECT_EQ(frameOf(counter->middleLeftSprite), row.middle);
        EXPECT_EQ(frameOf(counter->middleRightSprite), row.middle) << "the mirrored twin";
        EXPECT_EQ(frameOf(counter->webLeftSprite), row.web);
        // The right web has a picture of its own, unlike the middle parts, and is there only when
        // the left one is.
        EXPECT_EQ(frameOf(counter->webRightSprite), std::string(row.web).empty() ? "" : "kiosk_web_3.png");
    }
}

} // namespace
