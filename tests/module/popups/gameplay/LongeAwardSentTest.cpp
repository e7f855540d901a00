// The long-range ending's awards reach the server with the ending: a game ended before the periodic send comes
// back holding them, while the screen that only shows the coming awards grants and sends nothing.

#include "tests/module/popups/gameplay/GameplayPopupFixture.h"

#include "module/data/GameConfig.h"
#include "module/data/GameDataLonge.h"
#include "tests/support/SavedSections.h"

namespace {

using LongeAwardSent = GameplayPopupTest;

TEST_F(LongeAwardSent, TheEndingsAwardsAreKeptOverARestartAndTheLevelScreenGrantsNone)
{
    // One award column of power; stage 2 pays 300 over ten levels.
    auto config = GameConfig::sharedData();
    config->resetForNewRun();
    config->parseConfig(json11::Json::object{{"longeAward", "h,h,h,0\nh,h,h,0\nh,h,h,0\n0,0,10,100\n1,0,10,300\n"}});
    struct Case {
        const char* name;
        int type;
        int32_t granted;
    };
    for (const Case& c : {Case{"a level won shows the awards to come", GameplayPopup::kLongeLevelWon, 0},
                          Case{"a stage complete hands them over", GameplayPopup::kLongeStageComplete, 300}}) {
        SCOPED_TRACE(c.name);
        data->loadLongData();
        data->longData()->recordedStage = 2;
        data->longData()->recordedLevel = 12;
        const int32_t power = data->currentMachinePart1Amount();
        const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
        const std::size_t from = server->count();

        auto popup = showType(c.type, plainLevel());
        ASSERT_TRUE(popup);
        EXPECT_EQ(data->currentMachinePart1Amount(), power + c.granted);
        support::SavedSections::restartFromTheServer(*data, *server, sections, from);
        EXPECT_EQ(data->currentMachinePart1Amount(), power + c.granted) << "the server holds what the ending granted";
        popup->removeFromParentAndCleanup(true);
    }
    config->resetForNewRun();
}

} // namespace
