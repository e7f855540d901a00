#include "engine/render/DescriptionFile.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"

namespace engine {

std::optional<ValueMap> readDescriptionFile(const std::string& file, std::string& error)
{
    // Parsed here rather than through getValueMapFromFile, so a bad file gives the caller one reason to log.
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(file);
    if (path.empty()) {
        error = "not found";
        return std::nullopt;
    }
    Value root;
    if (!parsePlist(files.getStringFromFile(path), root, error)) {
        error = "not a plist: " + error;
        return std::nullopt;
    }
    if (root.getType() != Value::Type::MAP) {
        error = "the root is not a dictionary";
        return std::nullopt;
    }
    return root.asValueMap();
}

} // namespace engine
