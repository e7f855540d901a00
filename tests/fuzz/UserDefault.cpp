// The stored settings file: a damaged file must load as something, and what the store writes must
// load and write back to the same file.

#include "tests/fuzz/FuzzTarget.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <fstream>

namespace {

std::string settingsPath() { return fuzz::scratchFolder() + engine::UserDefault::kFileName; }

void writeFile(const std::string& text)
{
    std::ofstream file(settingsPath(), std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

/// Loads the file, marks the store changed with one fixed key and flushes it; the text written.
std::string loadAndFlush()
{
    engine::UserDefault::destroyInstance();
    engine::UserDefault& settings = engine::UserDefault::instance();
    // Every getter on every key would be too slow; these are the kinds the game reads.
    (void)settings.getIntegerForKey("FirstStart");
    (void)settings.getDoubleForKey("lastTime");
    (void)settings.getStringForKey("language");
    settings.setIntegerForKey("fuzz.touched", 1);
    fuzz::check(settings.flush(), "the store writes its file");
    return fuzz::fileContent(settingsPath());
}

} // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    engine::UserDefault::destroyInstance();
    std::remove(settingsPath().c_str());
    engine::UserDefault& settings = engine::UserDefault::instance();
    settings.setIntegerForKey("FirstStart", 3);
    settings.setDoubleForKey("lastTime", 1709634600.25);
    settings.setFloatForKey("volume", 0.7f);
    settings.setBoolForKey("music", true);
    settings.setStringForKey("language", "zh");
    settings.setStringForKey("bytes", std::string("\x01\xff\0", 3));
    settings.flush();
    return {fileContent(settingsPath())};
}

void setUp()
{
    silenceLogs();
    engine::FileUtils::instance().setWritablePath(scratchFolder());
}

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeFile(std::string(reinterpret_cast<const char*>(data), size));
    const std::string first = loadAndFlush();
    const std::string second = loadAndFlush();
    fuzz::check(first == second, "the settings read back as written", first + "\n---\n" + second);
    return 0;
}
