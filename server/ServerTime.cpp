#include "server/ServerTime.h"

#include <ctime>

namespace server {

std::string serverTimeText()
{
    const std::time_t shifted = std::time(nullptr) + 8 * 3600;
    std::tm fields{};
    gmtime_r(&shifted, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &fields);
    return text;
}

} // namespace server
