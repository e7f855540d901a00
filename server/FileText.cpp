/*
 * Copies a whole file byte for byte; an empty file gives an empty text, not nothing.
 */
#include "server/FileText.h"

#include <fstream>
#include <sstream>

namespace server {

std::optional<std::string> fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace server
