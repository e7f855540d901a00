#pragma once
// The log lines written while it lives, from any thread, each as "tag: line".

#include "engine/base/Log.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace support {

class LogCapture {
public:
    LogCapture()
    {
        engine::setLogSink([this](const std::string& tag, const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(tag + ": " + line);
        });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }
    /// The number of lines that contain the text.
    std::size_t count(const std::string& text) const
    {
        std::size_t found = 0;
        for (const std::string& line : lines())
            found += line.find(text) != std::string::npos ? 1 : 0;
        return found;
    }
    bool contains(const std::string& text) const { return count(text) > 0; }
    void clear()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

} // namespace support
