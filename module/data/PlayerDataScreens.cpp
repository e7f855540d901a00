/*
 * Holds the one set of screen answers and sends plant view lookups through its registered
 * function.
 */
#include "module/data/PlayerDataScreens.h"

#include "module/data/HomelandPlantView.h"

PlayerDataScreens& PlayerDataScreens::shared()
{
    static PlayerDataScreens screens;
    return screens;
}

HomelandPlantView* HomelandPlantView::viewOfPlant(int32_t plant)
{
    return PlayerDataScreens::shared().viewOfPlant(plant);
}
