/*
 * Looks the variable up afresh on each call and returns a copy, so callers never hold getenv's own
 * buffer.
 */
#include "module/net/ServiceSettings.h"

#include <cstdlib>

namespace service_settings {

std::string fromEnvironment(const char* variable, const char* builtIn)
{
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : std::string(builtIn);
}

} // namespace service_settings
