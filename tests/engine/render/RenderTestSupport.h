#pragma once
// Helpers shared by the render tests: captured log lines and the project's placeholder assets.

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

/// Captures log lines while it lives.
class LogCapture {
public:
    LogCapture()
    {
        setLogSink([this](const std::string& tag, const std::string& line) { lines.push_back(tag + ": " + line); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Number of captured lines that contain the text.
    std::size_t count(const std::string& text) const
    {
        std::size_t n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;
};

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
        folder = std::filesystem::path(::testing::TempDir()) /
                 (std::string("render_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        FileUtils::instance().setSearchPaths({folder.string(), placeholderFolder()});
    }

    void TearDown() override
    {
        ReleasePool::shared().clear();
        Director::instance().reset();
        resetCaches();
        FileUtils::instance().setSearchPaths({});
        std::filesystem::remove_all(folder);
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
};

} // namespace engine::test
