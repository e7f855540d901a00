#include "module/scenes/ScreenRegistration.h"

#include "module/data/PlayerDataScreens.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/HomelandPlantViews.h"
#include "module/scenes/MainMenu.h"

namespace {

HomelandPlantView* plantView(int32_t plant)
{
    switch (plant) {
    case 0: return Homeland_PowerPlant::Instance();
    case 1: return Homeland_SmelterPlant::Instance();
    case 2: return Homeland_LaboratoryPlant::Instance();
    case 3: return Homeland_waterPlant::Instance();
    case 4: return Homeland_WeaponsPlant::Instance();
    default: return nullptr;
    }
}

} // namespace

void registerScreensWithPlayerData()
{
    PlayerDataScreens& screens = PlayerDataScreens::shared();
    screens.isCurrentTutorial = TutorialLayer::isCurrentTutorial;
    screens.setfirstTime = MainMenu::setfirstTime;
    screens.viewOfPlant = plantView;
}
