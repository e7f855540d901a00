#pragma once
// Every change of scene goes through the changer by scene id; the shared scene record tells the rest of the
// game which scene runs.

#include <cstdint>
#include <functional>
#include <memory>

#include "module/util/SoundPlayer.h"

/// The scene ids (32-bit). Nothing requests another value; one is built as the world map.
enum SceneIds : int32_t {
    SCENE_MAIN_MENU = 1,
    SCENE_HUNT = 2,
    SCENE_FACTORY = 3,
    SCENE_WORLD_MAP = 4,
    SCENE_HOME_BASE = 5,
    SCENE_LONGE_MAP = 6,
};

/// The scene being changed to and the scene built last.
class SceneInfo {
public:
    static std::shared_ptr<SceneInfo> sharedInfo();

    int32_t targetScene = 0;
    int32_t currentScene = 0;
};

/// Starts scene changes; owns nothing but the procedure.
class SceneChanger {
public:
    static std::shared_ptr<SceneChanger> sharedChanger();

    void changeScene(int32_t sceneId) { changeScene(sceneId, false); }
    /// Records the target, stops music the target does not share, pauses effects and shows the loading
    /// scene: at once with `immediate`, else through a fade from black.
    void changeScene(int32_t sceneId, bool immediate);

    /// The background track of the target scene; for the hunt, by the level held in the game state.
    static MusicIds musicForTargetScene(int32_t sceneId);

    /// Hears every request before it runs (the host's run prints them).
    static void setObserver(std::function<void(int32_t sceneId, bool immediate)> observer);
};
