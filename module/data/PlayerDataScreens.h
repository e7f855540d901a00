#pragma once
// What the player record asks of the screens above this folder (the tutorial overlay, the main menu,
// the home base's plant views). The scenes register their answers at start-up.

#include <cstdint>
#include <functional>

class HomelandPlantView;

/// The screens' answers; before a registration no tutorial runs, the main menu hears nothing and no
/// plant has a view. Main thread only.
struct PlayerDataScreens {
    /// The one set the record asks.
    static PlayerDataScreens& shared();

    /// `TutorialLayer::isCurrentTutorial`.
    std::function<bool(uint8_t tutorialId)> isCurrentTutorial = [](uint8_t) { return false; };
    /// `MainMenu::setfirstTime`.
    std::function<void()> setfirstTime = [] {};
    /// `HomelandPlantView::viewOfPlant`'s views, by plant 0 to 4.
    std::function<HomelandPlantView*(int32_t plant)> viewOfPlant = [](int32_t) -> HomelandPlantView* { return nullptr; };
    /// `LevelProgressionInfo::accessoryBought`: the player level's missions are rebuilt after an accessory
    /// was obtained outside the shop (an account-mirror grant). Nothing before the missions register.
    std::function<void(int32_t accessoryId)> accessoryBought = [](int32_t) {};
};
