#pragma once
// The scene between any two scenes: silences the sounds, frees memory, loads the target's atlases, builds
// the target by its id and fades into it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

/// The loading scene. Only the scene changer makes it.
class LoaderScene : public engine::Scene {
public:
    /// The purges of a full clean-up happen every this many frames; it ends one frame after the third.
    static constexpr int32_t kPurgeInterval = 10;
    static constexpr int32_t kPurgeFrames = 31;
    static constexpr float kHandOverDelay = 0.05f;

    ~LoaderScene() override = default;
    /// A new loading scene in the release pool, or null when its set-up fails.
    static LoaderScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    /// The tasks before the target is built, its atlases, and the scheduling of the hand-over.
    void prepareAndProceedToNextScene();
    /// The hand-over: effects resume, the target is built and faded into.
    void changeScene();
    /// Starts the target's track and fades through black into the scene.
    void transitionWithScene(engine::Scene* scene);

    /// The scene of the id, in the release pool; null when its set-up fails.
    static engine::Scene* createSceneFromSceneType(int32_t sceneId);

    /// Adds the frames of each name + ".plist" to the sprite-frame cache, in order.
    static void loadTexturesToCache(const std::vector<std::string>& atlases);
    /// Drops each atlas's frames and its ".png" texture, then each named texture.
    static void removeTexturesFromCache(const std::vector<std::string>& atlases, const std::vector<std::string>& textures);
    static void loadTexturesForMainMenu();

    /// The fixed lists of a target (empty for one without lists).
    static const std::vector<std::string>& atlasesToDropFor(int32_t sceneId);
    static const std::vector<std::string>& texturesToDropFor(int32_t sceneId);
    /// What the preparation loads for the target, the hunt's list built from the level in the game state.
    static std::vector<std::string> atlasesToLoadFor(int32_t sceneId);

    /// The tip number for the text of "TEXT_LOADING_TIPS_MAX" and r in [0, 1): a whole number from 1 to m
    /// both included (from m up to 1 when m is below 1).
    static int tipNumber(int tipsMax, double r);

    /// The picture and tip drawn this time (tests read them).
    std::string pictureName;
    std::string tipKey;

    bool cleanupFinished = false;
    bool fullPurge = false;
    bool proceedPending = false;
    int32_t purgeFrameCount = 0;

protected:
    LoaderScene() = default;
};
