/*
 * Gives the time as fixed-width text, from the clock file when one is set and has a usable line,
 * otherwise from the machine.
 */
#include "server/ServerTime.h"

#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

namespace server {

namespace {

std::mutex clockMutex;
std::string clockFile;

std::time_t now()
{
    std::string path;
    {
        // Held only to copy the path, so reading the file does not block setClockFile.
        std::lock_guard<std::mutex> lock(clockMutex);
        path = clockFile;
    }
    if (!path.empty()) {
        std::ifstream file(path);
        std::string word;
        double seconds = 0;
        for (std::string line; std::getline(file, line);) {
            std::istringstream words(line);
            if (words >> word >> seconds && word == "clock" && seconds > 0)
                return static_cast<std::time_t>(seconds);
        }
    }
    return std::time(nullptr);
}

} // namespace

void setClockFile(std::string path)
{
    std::lock_guard<std::mutex> lock(clockMutex);
    clockFile = std::move(path);
}

std::string serverTimeText()
{
    // Shifting first and then formatting as UTC ignores the machine's time zone: 16:30 UTC prints
    // as 00:30 the next day.
    const std::time_t shifted = now() + 8 * 3600;
    std::tm fields{};
    gmtime_r(&shifted, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &fields);
    return text;
}

} // namespace server
