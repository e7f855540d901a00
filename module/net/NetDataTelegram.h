#pragma once
// One request to the game server: path, JSON body and the three callables run on its outcome.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "module/data/ErrorNetMsg.h"
#include "module/util/Json.h"

/// A request to the game server, shared by the request that built it, the pending list and the handlers.
class NetDataTelegram {
public:
    using SucceedHandler = std::function<void(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>&)>;
    /// Answers whether the caller's completion callback is told and the telegram dropped.
    using FailHandler = std::function<bool(const ErrorNetMsg&, const std::shared_ptr<NetDataTelegram>&)>;
    using Completion = std::function<void(const ErrorNetMsg&)>;
    /// A reply member the reply handler cannot do without, and its JSON type.
    struct Need {
        std::string member;
        json11::Json::Type type;
    };

    /// Draws the next message id of the run (the first telegram has id 1).
    NetDataTelegram();
    /// Gives the telegram a fresh message id.
    void updeteMid();

    int mid = -1;
    std::string path;
    json11::Json body;
    SucceedHandler onSucceed;
    FailHandler onFail;
    Completion onComplete;
    /// A good reply lacking one of these is a failed transfer: nothing is settled on it.
    std::vector<Need> needs;
};
