#include "module/util/SaveLoadWrapper.h"

#include "engine/platform/FileUtils.h"
#include "module/util/QVLog.h"

#include <span>

namespace qv {

std::string SaveLoadWrapper::fullPath(const std::string& fileName)
{
    return engine::FileUtils::instance().getWritablePath() + fileName;
}

bool SaveLoadWrapper::writeDictionary(const engine::ValueMap& dictionary, const std::string& fileName)
{
    const bool written = engine::FileUtils::instance().writeValueMapToFile(dictionary, fullPath(fileName));
    if (!written)
        qv::log("could not write the dictionary file %s", fileName.c_str());
    return written;
}

engine::ValueMap SaveLoadWrapper::loadDictionary(const std::string& fileName)
{
    const std::string path = fullPath(fileName);
    const engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.isFileExist(path))
        return {};
    return files.getValueMapFromFile(path);
}

bool SaveLoadWrapper::writeStringToFile(const std::string& text, const std::string& fileName)
{
    const bool written = engine::FileUtils::instance().writeStringToFile(text, fullPath(fileName));
    if (!written)
        qv::log("could not write the text file %s", fileName.c_str());
    return written;
}

bool SaveLoadWrapper::loadStringFromFile(std::string& text, const std::string& fileName)
{
    const std::string path = fullPath(fileName);
    const engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.isFileExist(path))
        return false;
    bool found = false;
    std::string content = files.getStringFromFile(path, &found);
    if (!found)
        return false;
    text = std::move(content);
    return true;
}

bool SaveLoadWrapper::writeDataToFile(const unsigned char* bytes, std::size_t length, const std::string& fileName)
{
    if (!bytes && length > 0)
        return false;
    const bool written = engine::FileUtils::instance().writeDataToFile(std::span<const uint8_t>(bytes, length),
                                                                         fullPath(fileName));
    if (!written)
        qv::log("could not write the data file %s", fileName.c_str());
    return written;
}

bool SaveLoadWrapper::createUserDefaultDictionary(json11::Json& value, const std::string& fileName)
{
    std::string text;
    if (!loadStringFromFile(text, fileName))
        return false;
    std::string error;
    value = json11::Json::parse(text, error);
    if (!error.empty())
        qv::log("%s is not JSON: %s", fileName.c_str(), error.c_str());
    return false;
}

bool SaveLoadWrapper::getUploadFilestorageData(const std::vector<uint8_t>&)
{
    return true;
}

bool SaveLoadWrapper::getDownloadFilesTOGame(const std::string&)
{
    return true;
}

bool SaveLoadWrapper::getDownloadDict(const std::string&, engine::ValueMap&)
{
    return true;
}

} // namespace qv
