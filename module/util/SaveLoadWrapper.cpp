/*
 * Reads and writes whole files by bare name in the engine's writable folder. The three write
 * methods pass the engine's answer through noteWrite(), which counts consecutive failures per file
 * under a mutex, thins out the log and hands the answer back unchanged. The loads check that the
 * file exists before they read it and share no state.
 */
#include "module/util/SaveLoadWrapper.h"

#include "engine/platform/FileUtils.h"
#include "module/util/QVLog.h"

#include <map>
#include <mutex>
#include <span>

namespace qv {

namespace {

/// Refused writes in a row, by file. A read-only folder refuses every retry (the upload tick retries every
/// 10 s): the log says so when writing first fails, then after 2, 4, 8... refusals, and once when it works again.
struct RefusedWrites {
    // Guards inARow. noteWrite() holds it while counting and logging, so the number in a message
    // belongs to the write that caused it.
    std::mutex mutex;
    std::map<std::string, int64_t> inARow;
};

RefusedWrites& refusedWrites()
{
    static RefusedWrites refused;
    return refused;
}

// A power of two has a single bit set, so n & (n - 1) clears it to 0: 8 & 7 is 0, but 6 & 5 is 4.
// The n > 0 test keeps out 0, which would pass the mask.
bool isPowerOfTwo(int64_t n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

/// Logs a write's outcome for its file as above; answers `written`.
bool noteWrite(bool written, const char* kind, const std::string& fileName)
{
    RefusedWrites& refused = refusedWrites();
    std::lock_guard lock(refused.mutex);
    if (written) {
        const auto found = refused.inARow.find(fileName);
        if (found != refused.inARow.end()) {
            qv::log("the %s file %s is written again after %lld refused writes", kind, fileName.c_str(),
                    static_cast<long long>(found->second));
            // Dropping the entry restarts the count, so the next failure is logged at once as a
            // first one.
            refused.inARow.erase(found);
        }
        return true;
    }
    // A new file starts at 0, so its first refusal counts 1. Five refusals log at 1, 2 and 4, and
    // a success after them reports 5.
    const int64_t count = ++refused.inARow[fileName];
    if (count == 1)
        qv::log("the %s file %s could not be written; its data is kept and written again later", kind, fileName.c_str());
    else if (isPowerOfTwo(count))
        qv::log("the %s file %s could not be written, %lld times in a row; its data is kept and written again later", kind,
                fileName.c_str(), static_cast<long long>(count));
    return false;
}

} // namespace

std::string SaveLoadWrapper::fullPath(const std::string& fileName)
{
    // No separator is added, so the writable path has to end with one.
    return engine::FileUtils::instance().getWritablePath() + fileName;
}

bool SaveLoadWrapper::writeDictionary(const engine::ValueMap& dictionary, const std::string& fileName)
{
    return noteWrite(engine::FileUtils::instance().writeValueMapToFile(dictionary, fullPath(fileName)), "dictionary",
                     fileName);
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
    return noteWrite(engine::FileUtils::instance().writeStringToFile(text, fullPath(fileName)), "text", fileName);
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
    // Assigned only after both checks, which keeps the caller's text intact on failure. The flag
    // decides, not the length, so empty content can still be a success.
    text = std::move(content);
    return true;
}

bool SaveLoadWrapper::writeDataToFile(const unsigned char* bytes, std::size_t length, const std::string& fileName)
{
    // A null pointer is accepted only with length 0, as an empty span. This refusal skips
    // noteWrite(), so it is neither counted nor logged.
    if (!bytes && length > 0)
        return false;
    return noteWrite(engine::FileUtils::instance().writeDataToFile(std::span<const uint8_t>(bytes, length), fullPath(fileName)),
                     "data", fileName);
}

bool SaveLoadWrapper::createUserDefaultDictionary(json11::Json& value, const std::string& fileName)
{
    std::string text;
    if (!loadStringFromFile(text, fileName))
        return false;
    std::string error;
    // Overwrites the value even when parsing fails; a missing file returned earlier and left it as
    // it was.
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
