/*
 * Formats printf-style text and passes log lines to a replaceable sink, with one mutex guarding
 * both the sink and the writing.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::mutex& sinkMutex()
{
    // Built on first use, so logging already works while other static objects are being
    // constructed.
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

std::string vformat(const char* format, va_list args)
{
    va_list copy;
    // vsnprintf consumes its va_list, so the measuring pass runs on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

} // namespace

void setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

void logMessage(const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);

    // The sink runs with this non-recursive mutex held, so it must not call logMessage or
    // setLogSink itself.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink())
        currentSink()(tag, line);
    else
        std::fprintf(stderr, "%s: %s\n", tag, line.c_str());
}

std::string formatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

} // namespace engine
