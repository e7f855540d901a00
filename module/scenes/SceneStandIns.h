#pragma once
// The hunt's fallback: a scene that only names itself, built when the hunt of the level in the game state
// cannot be, so a change of scene still ends in a scene that can be left through the scene changer.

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
