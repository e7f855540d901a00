// A popup over the factory dims every machine's sounds, the tapped machine's own popup as much as any other,
// and the last popup's closing brings them back.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/scenes/factory/PopupMachine.h"

namespace {

using FactoryPopupDim = FactoryTest;

TEST_F(FactoryPopupDim, TheTappedMachinesPopupDimsEveryMachineUntilItCloses)
{
    data->setPlayerLevel(5);
    ASSERT_TRUE(enter());
    data->getKioskInfo()->factoryHintFlag = false;
    auto first = runningMachineInView();
    for (const auto& each : factory->machines)
        ASSERT_FALSE(each->soundsDimmed);

    tapAt(first->convertToWorldSpace({0.0f, 40.0f}));
    seconds(0.5);
    ASSERT_TRUE(factory->machinePopup) << "a tap on a running machine offers its boost";
    for (const auto& each : factory->machines)
        EXPECT_TRUE(each->soundsDimmed) << "machine " << each->machineId;

    closePopup(factory->machinePopup);
    ASSERT_FALSE(factory->popupOpen);
    for (const auto& each : factory->machines)
        EXPECT_FALSE(each->soundsDimmed) << "machine " << each->machineId;
}

} // namespace
