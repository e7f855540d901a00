// The products the machines make count toward the player's total, which an event's "make N products"
// condition reads, once per batch and kept in the saved record.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/SaveImage.h"
#include "module/data/SectionPacking.h"
#include "module/net/ActivityData.h"
#include "module/net/GameDataNew.h"

namespace {

/// The products-made count as last saved.
int32_t savedProductsMade()
{
    const auto pairs = support::SavedSections::pairs();
    const auto found = pairs.find(GameData::kGeneralInfoKey);
    if (found == pairs.end())
        return -1;
    const auto image = unpackSectionText(found->second.string_value(), 0, GameData::kGeneralInfoKey);
    if (!image)
        return -1;
    GameDataForGeneralInfo general;
    SaveImageReader reader(*image);
    general.readImage(reader);
    return general.totalProductsMade;
}

using ProductsMade = FactoryTest;

TEST_F(ProductsMade, EachBatchStartedCountsItsProductsOnceTowardTheMakeProductsEvent)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    auto first = machine(1);
    ASSERT_TRUE(first);
    const int n = first->getMachineInfo()->productAmount;
    ASSERT_GT(n, 0);
    const int32_t before = data->getGeneralInfo()->totalProductsMade;

    auto event = std::make_shared<ActivityEventData>();
    event->type = 11;
    event->standard = before + n;
    GameDataNew::sharedData()->judgeActivityCondition(event);
    EXPECT_EQ(event->current, before);

    support::SavedSections::mark();
    fill(*first);
    ASSERT_TRUE(first->isMachineRunning());
    EXPECT_EQ(data->getGeneralInfo()->totalProductsMade, before + n);
    EXPECT_EQ(savedProductsMade(), before + n) << "saved with the general record";
    GameDataNew::sharedData()->judgeActivityCondition(event);
    EXPECT_EQ(event->current, event->standard) << "the event's condition is met";

    // The running batch is not counted again when the factory is built anew, nor as it runs.
    factory.reset();
    ASSERT_TRUE(enter());
    seconds(2);
    EXPECT_EQ(data->getGeneralInfo()->totalProductsMade, before + n);
}

} // namespace
