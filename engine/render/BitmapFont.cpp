/*
 * Reads text .fnt files line by line into glyph metrics and shares the parsed fonts through a
 * cache. load looks in the cache first, then finds the file, hands its text to parse and stores
 * the result as a shared constant object. parse splits each line into a tag and key=value pairs
 * and gives up at the first bad value in a tag it knows, so a font is either complete or absent.
 * The cache is a plain map without a lock, so calls to load and purgeCache must not overlap
 * between threads.
 */
#include "engine/render/BitmapFont.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

#include <charconv>
#include <map>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kTag = "BitmapFont";
// Larger than any font is drawn at; a negative size (as generators write it) means the same size.
constexpr long kMaxFontSize = 4096;

/// The key=value pairs of one .fnt line after its tag; values may be quoted.
std::unordered_map<std::string, std::string> readPairs(const std::string& line, std::size_t pos)
{
    // A key repeated on one line keeps its last value.
    std::unordered_map<std::string, std::string> pairs;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r'))
            ++pos;
        const std::size_t equals = line.find('=', pos);
        // Without another equals sign the rest of the line holds no pair and is ignored.
        if (equals == std::string::npos)
            break;
        const std::string key = line.substr(pos, equals - pos);
        pos = equals + 1;
        std::string value;
        if (pos < line.size() && line[pos] == '"') {
            // A quoted value runs to the next quote, so it may hold blanks and equals signs:
            // face="My Font" size=32 gives "My Font" and then "32". If the closing quote is
            // missing, the value runs to the end of the line.
            const std::size_t close = line.find('"', pos + 1);
            const std::size_t end = close == std::string::npos ? line.size() : close;
            value = line.substr(pos + 1, end - pos - 1);
            pos = end + 1;
        } else {
            const std::size_t end = line.find_first_of(" \t\r", pos);
            value = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? line.size() : end;
        }
        pairs[key] = value;
    }
    return pairs;
}

/// Reads an integer field; absent fields give the fallback, unreadable ones fail.
bool readNumber(const std::unordered_map<std::string, std::string>& pairs, const char* key, long fallback, long& out)
{
    // An absent key succeeds with the fallback, so a caller that needs the key passes a fallback
    // its own range check refuses, such as -1 for a character id.
    const auto found = pairs.find(key);
    if (found == pairs.end()) {
        out = fallback;
        return true;
    }
    const std::string& text = found->second;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, out);
    // The whole text has to be one integer: "12" passes, while "12px", "12.5" and an empty value
    // fail.
    return error == std::errc() && end == last && !text.empty();
}

// The function-local statics are built on first use, which is also when the purger is registered,
// exactly once. All access to the cache goes through here, so a font cannot be cached without the
// purger being in place.
std::map<std::string, std::shared_ptr<const BitmapFont>>& fontCache()
{
    static std::map<std::string, std::shared_ptr<const BitmapFont>> cache;
    // Labels hold their fonts, so a purge only drops what no label uses any more.
    static const bool purgeRegistered = (Director::instance().addCachePurger(&BitmapFont::purgeCache), true);
    (void)purgeRegistered;
    return cache;
}

} // namespace

std::optional<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& fileName)
{
    BitmapFont font;
    bool sawCommon = false;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const std::size_t tagEnd = line.find_first_of(" \t\r");
        const std::string tag = line.substr(0, tagEnd);
        // Blank lines and lines that start with a blank have an empty tag and are skipped. This
        // also covers the lone carriage return that an empty line leaves in a file with Windows
        // line ends.
        if (tag.empty())
            continue;
        const auto pairs = readPairs(line, tagEnd == std::string::npos ? line.size() : tagEnd);
        bool ok = true;
        if (tag == "info") {
            long size = 0;
            // A size of -32 is stored as 32. The range check comes before the negation, so that
            // cannot overflow.
            ok = readNumber(pairs, "size", 0, size) && size >= -kMaxFontSize && size <= kMaxFontSize;
            font._fontSize = ok ? static_cast<float>(size < 0 ? -size : size) : 0.0f;
        } else if (tag == "common") {
            long lineHeight = 0, base = 0;
            // lineHeight falls back to 0 and must be positive, so a common line without it is
            // malformed. A missing base is accepted as 0.
            ok = readNumber(pairs, "lineHeight", 0, lineHeight) && readNumber(pairs, "base", 0, base) && lineHeight > 0;
            font._lineHeight = static_cast<float>(lineHeight);
            font._base = static_cast<float>(base);
            sawCommon = ok;
        } else if (tag == "page") {
            long id = 0;
            ok = readNumber(pairs, "id", 0, id);
            // Only page 0 is kept; other pages are read for a valid id and then dropped.
            if (ok && id == 0 && pairs.count("file"))
                font._pageFile = pairs.at("file");
        } else if (tag == "char") {
            long id = -1, advance = 0, width = 0, height = 0, xOffset = 0, yOffset = 0;
            // The id is required and must lie in the Unicode range up to 0x10FFFF, which makes the
            // cast to char32_t below exact. The other fields default to 0.
            ok = readNumber(pairs, "id", -1, id) && id >= 0 && id <= 0x10FFFF &&
                 readNumber(pairs, "xadvance", 0, advance) && readNumber(pairs, "width", 0, width) &&
                 readNumber(pairs, "height", 0, height) && readNumber(pairs, "xoffset", 0, xOffset) &&
                 readNumber(pairs, "yoffset", 0, yOffset);
            if (ok) {
                // If an id appears twice, the later line wins.
                font._glyphs[static_cast<char32_t>(id)] =
                    BitmapGlyph{static_cast<float>(advance), static_cast<float>(width), static_cast<float>(height),
                                static_cast<float>(xOffset), static_cast<float>(yOffset)};
            }
        }
        // "chars", "kernings" and "kerning" lines carry nothing the layout uses.
        if (!ok) {
            logMessage(kTag, "malformed font %s: line %d: %s", fileName.c_str(), lineNumber, line.c_str());
            return std::nullopt;
        }
    }
    // Lines with unknown tags pass without complaint, so text that is not a font at all is caught
    // here.
    if (!sawCommon || font._glyphs.empty()) {
        logMessage(kTag, "malformed font %s: %s", fileName.c_str(), sawCommon ? "no characters" : "no common line");
        return std::nullopt;
    }
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& fileName)
{
    auto& cache = fontCache();
    // The key is the name as the caller wrote it, not the resolved path, so two names for one file
    // give two entries.
    if (const auto found = cache.find(fileName); found != cache.end())
        return found->second;
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(fileName);
    if (path.empty()) {
        logMessage(kTag, "font file not found: %s", fileName.c_str());
        return nullptr;
    }
    std::optional<BitmapFont> font = parse(files.getStringFromFile(path), fileName);
    // Failures are not cached: the next load of the same name searches, parses and logs again.
    if (!font)
        return nullptr;
    auto shared = std::make_shared<const BitmapFont>(std::move(*font));
    cache[fileName] = shared;
    return shared;
}

void BitmapFont::purgeCache() { fontCache().clear(); }

std::size_t BitmapFont::cacheSize() { return fontCache().size(); }

float BitmapFont::advance(char32_t codePoint) const
{
    const BitmapGlyph* found = glyph(codePoint);
    return found ? found->xAdvance : 0.0f;
}

// The pointer leads into this font's own table and is valid only as long as the font lives, so
// keep the shared pointer from load while using it.
const BitmapGlyph* BitmapFont::glyph(char32_t codePoint) const
{
    const auto found = _glyphs.find(codePoint);
    return found == _glyphs.end() ? nullptr : &found->second;
}

} // namespace engine
