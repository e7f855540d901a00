#pragma once
// The scenes later work fills in: each is built by its id, shows its name and can be left again through
// the scene changer, so every change of scene runs end to end.

#include "engine/scene/Scene.h"
#include "module/util/QVUtils.h"

#include <memory>
#include <string>
#include <vector>

class TutorialLayer;

/// A scene that only names itself and logs its arrival and departure.
class SceneStandIn : public engine::Scene {
public:
    bool initWithTitle(const std::string& name, const std::string& title);
    void onEnter() override;
    void onExit() override;

protected:
    SceneStandIn() = default;
};

/// The factory: reads and clears the main menu's first-entry flag on arrival, and runs the first-time road's
/// factory tutorials: the introduction before the first hunt, the stored-zombie tips after it.
class KioskScene : public SceneStandIn {
public:
    static KioskScene* create();
    /// Marks the introduction done once the first hunt is over.
    void kioskIntroFinished();
    /// A conversation of the factory's overlay has closed: the road goes on.
    void tutorialLayerAnimatedOut();

    /// The first-entry flag this factory found (tests read it).
    bool arrivedFromMenu = false;
    std::shared_ptr<TutorialLayer> tutorialLayer;

private:
    void initTutorials();

    std::vector<CustomListenerHandle> listeners;
    void addDronesButton();
    ListenerHandle touchListener;
};

/// Stands for the hunt when the hunt scene cannot be built for the level in the game state.
class HuntStandIn : public SceneStandIn {
public:
    static HuntStandIn* create();
};
