#pragma once
// Small HTTP requests outside the game server (the ad-limit settings, the score server): each is
// announced by "CONNECTION_REQUEST_FINISHED" with its result when it ends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

/// The custom event announcing a finished request; its data is the `ConnectionResult`.
inline constexpr const char* kConnectionRequestFinished = "CONNECTION_REQUEST_FINISHED";

/// The outcome of one small request, shared by the handler and the caller.
struct ConnectionResult {
    /// The request ended without a usable reply.
    bool failed = false;
    /// The reply's top-level JSON members: integers and strings; every other value is empty.
    engine::ValueMap values;
    /// Unique among the run's requests; listeners recognise their own request by it.
    uint32_t connectionId = 0;
    bool expectsJson = false;

    void init()
    {
        failed = false;
        values.clear();
    }
};
using ConnectionResultPtr = std::shared_ptr<ConnectionResult>;

/// The single handler of small requests (main thread only).
class ConnectionHandler {
public:
    /// Replies longer than this are not parsed: the request fails.
    static constexpr std::size_t kMostReplyBytes = 256 * 1024;

    static std::shared_ptr<ConnectionHandler> sharedHandler();

    /// Sends a POST (form-encoded) or a GET; non-empty data is the body either way. The time-out is
    /// accepted but the engine client's current time-outs apply. The result is filled when the request ends.
    ConnectionResultPtr sendRequestToAddress(const std::string& address, bool post, const std::string& data, double timeout,
                                             bool parseJson);
    /// The pending result with the number, or empty.
    ConnectionResultPtr connectionResultWithConnection(uint32_t number) const;
    /// The engine's completion of every request of this handler.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    /// The top-level members of a JSON object text; anything else gives an empty map.
    static engine::ValueMap parseJSON(const std::string& text);
    /// Copies the values into the pending result and finishes it as a success.
    void handleValuesFromJSON(const engine::ValueMap& values, uint32_t number);
    /// Finishes the pending request: sets its flag, announces it, then forgets it.
    void cleanUpConnectionAndShowError(bool failed, uint32_t number);
    /// The requests still in flight, in the order sent.
    const std::vector<ConnectionResultPtr>& pendingResults() const { return _pendingResults; }

private:
    ConnectionHandler() = default;

    std::vector<ConnectionResultPtr> _pendingResults;
    uint32_t _lastConnectionId = 0;
};
