/*
 * Puts the shared game state into a known condition before each popup test, clears most of it
 * afterwards, and records what the popup under test announces. A test fills in a hunt with
 * huntCaught, opens a popup through show or showType, presses its buttons, and then reads the
 * event counters and reward amounts that the listeners collected. The game state is one shared
 * object that outlives a test, so it is cleaned at both ends.
 */
#pragma once
// A running scene, a new player and a fake server (the popup fixture), a finished hunt written into the running
// state, and the level-end popup's events counted by name.

#include "tests/module/popups/PopupFixture.h"

#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/popups/gameplay/GameplayPopup.h"
#include "module/popups/gameplay/PlutoniumProgressBar.h"

#include <map>
#include <string>
#include <vector>

class GameplayPopupTest : public PopupTest {
protected:
    // Also the filler id for the zombies that huntCaught spawns but does not catch.
    static constexpr ZombieIds kUnlockedZombie = static_cast<ZombieIds>(1);
    /// Unlocks at player level 7.
    static constexpr ZombieIds kLockedZombie = static_cast<ZombieIds>(3);

    // The base goes first, because the player data and scene used here come from it. Level number
    // 3 is the same number that plainLevel looks up, so state and level agree unless a test
    // changes one.
    void SetUp() override
    {
        PopupTest::SetUp();
        auto state = GameState::sharedState();
        state->resetZombieArrays();
        state->spawnedZombies.clear();
        state->zombieWaveRewards.clear();
        state->bossHunt = state->zombieWaveHunt = false;
        state->levelKind = 0;
        state->levelNumber = 3;
        data->updateTutorialAsCompleted('H');
        // Each lambda keeps a copy of the pointer to a string literal, which stays valid after the
        // loop ends.
        for (const char* name : {"GAMEPLAY_POPUP_LEAVE_TO_MAP", "GAMEPLAY_POPUP_LEAVE_TO_KIOSK", "PLAY_POPUP_LEAVE_TO_LONG",
                                 "GAMEPLAY_POPUP_LEAVE_TO_NEXT_WAVE", "GAMEPLAY_POPUP_RETRY_LEVEL", "GAMEPLAY_POPUP_ANIMATED_OUT",
                                 "GAMEPLAY_POPUP_Resurrection"})
            popupEvents.push_back(QVUtils::addCustomEventListenerCallWithVoid(name, [this, name] { ++sent[name]; }));
        popupEvents.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
            "ADD_ONE_PLUTONIUM_TO_PLAYER", [this](engine::EventCustom* event) {
                // The amount arrives as a pointer, so it is copied at once and the record does not
                // depend on how long the sender's int lives.
                plutoniumSent.push_back(*static_cast<const int*>(event->getUserData()));
            }));
    }
    // The listener handles go first, since their lambdas write into this fixture's members.
    void TearDown() override
    {
        popupEvents.clear();
        auto state = GameState::sharedState();
        state->resetZombieArrays();
        state->spawnedZombies.clear();
        state->zombieWaveRewards.clear();
        state->zombieWaveHunt = false;
        state->levelKind = 0;
        PopupTest::TearDown();
    }

    /// The hunt caught these zombies (and spawned them, with `extraSpawned` more that got away).
    static void huntCaught(const std::vector<ZombieIds>& ids, int extraSpawned = 0)
    {
        // One object goes into both lists. Calls add to what is already there: huntCaught({}, 1)
        // on a reset state leaves one spawned and none caught, a failed hunt, while two ids leave
        // two of each. A test that loops must reset the arrays itself.
        auto state = GameState::sharedState();
        for (ZombieIds id : ids) {
            auto zombie = ZombieInfoForGameplay::createWithZombieId(id);
            state->addSpawnedZombie(zombie);
            state->addCaughtZombie(zombie);
        }
        for (int i = 0; i < extraSpawned; ++i)
            state->addSpawnedZombie(ZombieInfoForGameplay::createWithZombieId(kUnlockedZombie));
    }
    static std::shared_ptr<LevelInfo> plainLevel() { return LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(3)); }
    /// A copy of a level marked mysterious.
    static std::shared_ptr<LevelInfo> mysteriousLevel()
    {
        // Copies the level itself, not the pointer, so the mark stays off the object the lookup
        // returned.
        auto level = std::make_shared<LevelInfo>(*plainLevel());
        level->mysteriousLevel = 1;
        return level;
    }

    /// Adds the popup as the hunt scene does, at the window's origin.
    std::shared_ptr<GameplayPopup> show(const std::shared_ptr<GameplayPopup>& popup)
    {
        // A null popup passes through unadded, so the caller's own assertion reports it.
        if (popup) {
            scene->addChild(popup.get(), 1);
            shown.push_back(popup);
        }
        return popup;
    }
    std::shared_ptr<GameplayPopup> showType(int type, const std::shared_ptr<LevelInfo>& level = nullptr)
    {
        return show(GameplayPopup::createWithGameplayPopupType(type, level));
    }

    /// The ids of the buttons a player can see and press.
    static std::vector<int32_t> pressableIds(const GameplayPopup& popup)
    {
        std::vector<int32_t> ids;
        for (const auto& button : popup.buttons)
            if (!button->isDisabled() && button->getContainerNode()->isVisible())
                ids.push_back(button->buttonId);
        return ids;
    }
    void tapId(const GameplayPopup& popup, int32_t id)
    {
        // A missing button ends only this helper, and the test that called it carries on with the
        // failure recorded.
        auto button = popup.buttonWithId(id);
        ASSERT_TRUE(button) << "no button " << id;
        tapButton(button);
    }
    int storedCount() const { return GameplayPopup::totalZombiesCount(); }

    // Reading a name that was never sent gives 0 and adds an entry of 0, which leaves totals
    // unchanged.
    std::map<std::string, int> sent;
    std::vector<int> plutoniumSent;
    std::vector<CustomListenerHandle> popupEvents;
    // Holds a reference to each popup, so a test can still inspect one that has closed and left
    // the scene.
    std::vector<std::shared_ptr<GameplayPopup>> shown;
};
