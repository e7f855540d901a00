#pragma once
// Rating prompts and the rich text's links.

#include <string>

/// All static; main thread only.
class AppiraterWrapper {
public:
    /// Opens the address through the host.
    static void openUrl(const std::string& address);
    /// Does nothing on this platform.
    static void AppiraterWrapperShow();
    /// Does nothing on this platform.
    static void jumptoAppStore(int store);
};
