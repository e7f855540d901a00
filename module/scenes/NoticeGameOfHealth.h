#pragma once
// The first scene: the health-gaming advice and the edition's publication line, then the main menu.

#include "engine/scene/Scene.h"

/// The health-notice scene.
class NoticeGameOfHealth : public engine::Scene {
public:
    /// How long the notice shows before the main menu is built, and the fade into it.
    static constexpr float kShowTime = 0.8f;
    static constexpr float kFadeIntoMenu = 0.4f;

    /// A new scene in the release pool, or null when its initialisation fails.
    static NoticeGameOfHealth* create();
    bool init() override;

protected:
    NoticeGameOfHealth() = default;
};
