/*
 * Formats a printf-style line in two passes, one to measure and one to fill a string of that size,
 * then hands it to the engine's log.
 */
#include "module/util/QVLog.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace qv {

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        line.resize(static_cast<size_t>(length));
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    engine::logMessage(kLogTag, "%s", line.c_str());
}

} // namespace qv
