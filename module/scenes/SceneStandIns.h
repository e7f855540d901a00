#pragma once
// The scenes later work fills in: each is built by its id, shows its name and can be left again through
// the scene changer, so every change of scene runs end to end.

#include "engine/scene/Scene.h"
#include "module/util/QVUtils.h"

#include <memory>
#include <string>
#include <vector>

/// A scene that only names itself and logs its arrival and departure.
class SceneStandIn : public engine::Scene {
public:
    bool initWithTitle(const std::string& name, const std::string& title);
    void onEnter() override;
    void onExit() override;

protected:
    SceneStandIn() = default;
};

/// Stands for the hunt when the hunt scene cannot be built for the level in the game state.
class HuntStandIn : public SceneStandIn {
public:
    static HuntStandIn* create();
};
