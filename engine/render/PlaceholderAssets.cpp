/*
 * Keeps a table of sizes by asset name, filled from manifest text, and answers lookups for assets
 * that have no file. The default manifest is read by the first lookup rather than at construction,
 * so its rows replace rows of the same name added earlier by hand. One shared instance holds the
 * table and the set of names already logged until reset clears both.
 */
#include "engine/render/PlaceholderAssets.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sstream>

namespace engine {

namespace {

constexpr const char* kTag = "Placeholder";

} // namespace

PlaceholderAssets& PlaceholderAssets::instance()
{
    static PlaceholderAssets assets;
    return assets;
}

bool PlaceholderAssets::loadManifest(const std::string& file)
{
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(file);
    if (path.empty())
        return false;
    addManifestRows(files.getStringFromFile(path), file);
    return true;
}

int PlaceholderAssets::addManifestRows(const std::string& text, const std::string& sourceName)
{
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    int added = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Cut before parsing, so a row may end in a comment, and a line holding only a comment
        // becomes blank and is passed over silently.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        std::string name;
        if (!(fields >> name))
            continue;
        float width = 0.0f, height = 0.0f;
        std::string extra;
        // A fourth field makes a row malformed, so a name containing spaces is refused. Sizes must
        // be above 0 and at most 16384 on each side.
        if (!(fields >> width >> height) || (fields >> extra) || !(width > 0.0f) || !(height > 0.0f) ||
            width > 16384.0f || height > 16384.0f) {
            logMessage(kTag, "%s:%d: skipped malformed row: %s", sourceName.c_str(), lineNumber, line.c_str());
            continue;
        }
        // Overwrites an earlier row, and a replacement still counts as added.
        _sizes[name] = Size(width, height);
        ++added;
    }
    return added;
}

void PlaceholderAssets::loadDefaultManifestOnce()
{
    // Until the search paths reach the manifest, each new name tries again.
    if (!_defaultManifestLoaded)
        _defaultManifestLoaded = loadManifest(kManifestFile);
}

bool PlaceholderAssets::isListed(const std::string& name)
{
    loadDefaultManifestOnce();
    return _sizes.count(name) != 0;
}

Size PlaceholderAssets::sizeFor(const std::string& name)
{
    loadDefaultManifestOnce();
    const auto found = _sizes.find(name);
    return found == _sizes.end() ? kDefaultSize : found->second;
}

void PlaceholderAssets::noteSupplied(const std::string& kind, const std::string& name, const Size& size)
{
    // The newline keeps kind and name apart in the key, so one name is logged once for each kind.
    if (!_logged.insert(kind + '\n' + name).second)
        return;
    // Fonts have no size of their own: their metrics come from the label's font size.
    if (size.width > 0.0f && size.height > 0.0f)
        logMessage(kTag, "placeholder %s %s (%g x %g)", kind.c_str(), name.c_str(), size.width, size.height);
    else
        logMessage(kTag, "placeholder %s %s", kind.c_str(), name.c_str());
}

Vec2 PlaceholderAssets::frameOrigin(const std::string& name)
{
    const uint32_t hash = stableHash(name);
    // Uses the low 12 bits of the hash for x and the next 12 for y: a hash of 10000 gives (1808,
    // 2).
    return Vec2(static_cast<float>(hash % 4096u), static_cast<float>((hash / 4096u) % 4096u));
}

uint32_t PlaceholderAssets::stableHash(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast makes bytes above 127 hash alike whether char is signed or not.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

void PlaceholderAssets::reset()
{
    _enabled = true;
    _defaultManifestLoaded = false;
    _sizes.clear();
    _logged.clear();
}

} // namespace engine
