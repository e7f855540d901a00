/*
 * Runs the debug overlay of a hunt from creation to closing. createDebugScreen builds it and
 * listens for its two closing events; debugScreenOpened pauses the hunt and hides the controls,
 * and either event resumes the hunt and shows them again. Accepting also passes the new settings
 * on to the debug drawing, the level and its actors, while cancelling changes no setting. In a
 * release build neither the overlay nor its listeners come from here.
 */
#include "module/hunt/scene/GameScene.h"

#include "engine/base/Value.h"
#include "engine/events/EventCustom.h"
#include "module/data/tables/ActorTemplates.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Actor.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/HuntDebugDraw.h"
#include "module/popups/rewards/DebugScreen.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"

namespace {

/// The release switch keeps the overlay out of a hunt; the lock also keeps an existing one closed.
bool overlayAllowed() { return !DebugVariables::sharedVariables()->releaseBuild; }

// Asked anew at each opening, so a lock set after createDebugScreen still holds.
bool overlayOpens() { return overlayAllowed() && !DebugVariables::sharedVariables()->debugOverlayLocked; }

/// Every player's controls hidden while the overlay is open, shown again once it closes.
void showEveryPlayersControls(const std::vector<std::shared_ptr<Player>>& players, bool shown)
{
    for (const auto& each : players)
        if (each)
            if (const auto input = each->getControls()) {
                if (shown)
                    input->showAndEnableEverything();
                else
                    input->hideAndDisableEverything();
            }
}

} // namespace

void GameScene::createDebugScreen()
{
    if (!overlayAllowed())
        return;
    // A build without the overlay answers empty; its Accept and Cancel are still heard.
    debugScreen = DebugScreen::create();
    if (debugScreen)
        addChild(debugScreen, 1000);
    // Both callbacks capture the bare scene pointer, so they must not outlive the scene;
    // sceneListeners keeps their handles.
    sceneListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        "DEBUG_SETTINGS_ACCEPTED", [this](engine::EventCustom* event) {
            // User data is untyped: the sender must pass a pointer to exactly this map type, or
            // null.
            debugSettingsAccepted(static_cast<const std::map<std::string, engine::Value>*>(event->getUserData()));
        }));
    sceneListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("DEBUG_SETTINGS_CANCELED", [this] { debugSettingsCanceled(); }));
}

void GameScene::debugScreenOpened()
{
    if (!overlayOpens() || !debugScreen)
        return;
    pauseGame();
    debugScreen->animateIn();
    showEveryPlayersControls(players, false);
}

// Null values, or a map without "DEBUG DRAW", leave the drawing as it was; everything from the
// resume on still runs.
void GameScene::debugSettingsAccepted(const std::map<std::string, engine::Value>* values)
{
    if (values)
        if (const auto found = values->find("DEBUG DRAW"); found != values->end()) {
            debugDrawEnabled = found->second.asBool();
            if (debugDraw)
                debugDraw->SetFlags(debugDrawEnabled ? b2Draw::e_shapeBit | b2Draw::e_jointBit : 0);
            if (level)
                level->drawActionAreas(debugDrawEnabled);
        }
    resumeGame();
    if (level) {
        level->updateDebugVariables();
        for (const auto& actor : level->actors)
            if (actor)
                actor->updateDebugVariables();
    }
    showEveryPlayersControls(players, true);
    // With this switch on, each accept adds one more zombie at the origin.
    if (DebugVariables::sharedVariables()->spawnTestZombie)
        addZombieWithCoords({0.0f, 0.0f}, ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplateLastMysterious));
}

void GameScene::debugSettingsCanceled()
{
    resumeGame();
    showEveryPlayersControls(players, true);
}
