#pragma once
// The outcome every completion callback of the server client receives.

#include <string>

/// Kind 0 success, 1 the server answered with an error object, 2 the transfer failed, 3 an HTTP status
/// other than 200, 4 no network; the code and message of the failure.
struct ErrorNetMsg {
    int kind = 0;
    int code = 0;
    std::string message;
};
