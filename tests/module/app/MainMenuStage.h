#pragma once
// The main menu of a later run (no splash) on a 1366 x 768 window, for tests that drive it as the host does.

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/scenes/MainMenu.h"
#include "module/util/QVAllocator.h"

#include <memory>

namespace apptest {

/// A fresh director on the window, running an empty scene.
inline void showWindow()
{
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.getOpenGLView()->setFrameSize(1366, 768);
    director.getOpenGLView()->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
    director.runWithScene(engine::Scene::create());
}

/// The main menu in place of the running scene after its first frame; empty if it could not be built.
inline std::shared_ptr<MainMenu> runMainMenu()
{
    MainMenu::menuShownOnce = true;
    MainMenu* built = MainMenu::create();
    if (!built)
        return nullptr;
    std::shared_ptr<MainMenu> menu = qv_adopt(built);
    engine::Director::instance().replaceScene(built);
    engine::Director::instance().stepFrames(1);
    return menu;
}

} // namespace apptest
