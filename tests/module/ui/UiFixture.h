#pragma once
// A fresh director running an empty scene, placeholder art, and a clock that advances with the frames.

#include "engine/platform/FileUtils.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/util/Clock.h"
#include "module/util/FPSManager.h"
#include "module/util/TextManager.h"

#include <gtest/gtest.h>

#include <cmath>

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().reset();
        qv::setClock([this] { return now; });
        engine::FileUtils::instance().setSearchPaths(
            {ZH_SOURCE_DIR "/assets/placeholder", ZH_SOURCE_DIR "/assets/values"});
        TextManager::sharedManager()->setLanguage("en");
        setFramesPerSecond(60);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().stepFrames(1);
    }
    void TearDown() override
    {
        engine::Director::instance().reset();
        engine::PlaceholderAssets::instance().reset();
        qv::setClock({});
    }

    /// The frame rate, and the frame-rate ratio the scroll areas read.
    void setFramesPerSecond(int fps)
    {
        engine::Director::instance().setAnimationInterval(1.0 / fps);
        framesPerSecond = fps;
        const float ratio = 60.0f / static_cast<float>(fps);
        // The tracker smooths over several frames; feed it steady frames until it settles.
        for (int i = 0; i < 2000 && std::fabs(FPSManager::sharedManager()->FPSRatio() - ratio) > 0.0001f; ++i)
            FPSManager::sharedManager()->update(1.0f / static_cast<float>(fps));
    }

    /// Steps n frames; the clock moves with them.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / framesPerSecond;
            engine::Director::instance().stepFrames(1);
        }
    }
    /// Steps the frames that make up the seconds at the current rate.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * framesPerSecond))); }

    engine::Scene* scene = nullptr;
    double now = 1'000'000.0;
    int framesPerSecond = 60;
};
