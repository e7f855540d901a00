#pragma once
// Helpers shared by the render tests: a fresh engine and scratch folder per test, and the project's
// placeholder assets.

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

using support::LogCapture;

/// The folder of the project's placeholder assets.
inline std::string placeholderFolder() { return std::string(ZH_SOURCE_DIR) + "/assets/placeholder"; }

/// A fresh engine for each test: director, caches and placeholder mode reset, and a scratch asset folder
/// searched before the project's placeholder assets.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::instance().reset();
        resetCaches();
        _scratch.emplace();
        folder = std::filesystem::path(_scratch->path()).parent_path();
        FileUtils::instance().setSearchPaths({folder.string(), placeholderFolder()});
    }

    void TearDown() override
    {
        ReleasePool::shared().clear();
        Director::instance().reset();
        resetCaches();
        FileUtils::instance().setSearchPaths({});
        _scratch.reset();
    }

    /// Writes a file into the scratch folder.
    void writeAsset(const std::string& name, const std::string& content) const
    {
        std::ofstream(folder / name, std::ios::binary) << content;
    }

    static void resetCaches()
    {
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        BitmapFont::purgeCache();
        PlaceholderAssets::instance().reset();
    }

    std::filesystem::path folder;

private:
    std::optional<support::TempFolder> _scratch;
};

} // namespace engine::test
