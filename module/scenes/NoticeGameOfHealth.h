#pragma once
// The first scene: the health-gaming advice shown before the main menu.

#include "engine/scene/Scene.h"

/// The health-notice scene.
class NoticeGameOfHealth : public engine::Scene {
public:
    /// A new scene in the release pool, or null when its initialisation fails.
    static NoticeGameOfHealth* create();
    bool init() override;

protected:
    NoticeGameOfHealth() = default;
};
