#pragma once
// Helpers shared by the render tests: captured log lines and the project's placeholder assets.

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace engine::test {

/// Captures log lines while it lives.
class LogCapture {
public:
    LogCapture()
    {
        setLogSink([this](const std::string& tag, const std::string& line) { lines.push_back(tag + ": " + line); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Number of captured lines that contain the text.
    std::size_t count(const std::string& text) const
    {
        std::size_t n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;
};

/// The folder of the project's placeholder assets.
inline std::string placeholderFolder() { return std::string(ZH_SOURCE_DIR) + "/assets/placeholder"; }

} // namespace engine::test
