#pragma once
// The game-server client: JSON requests posted by path, their replies matched by message id, and the
// one pending upload batch of save sections.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "module/net/NetDataTelegram.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace engine

/// The single client of the game server (main thread only).
class NetDataMgr {
public:
    /// Where requests go instead of the engine's HTTP client (tests capture them here).
    using Sender = std::function<void(engine::HttpRequest*)>;

    /// The client, made on first use with the error texts of "neterror.json".
    static NetDataMgr* getInstance();

    /// Reads the server error texts.
    void initNet();
    /// The server address the paths are appended to; ends with "/".
    void setBaseUrl(std::string baseUrl) { _baseUrl = std::move(baseUrl); }
    const std::string& baseUrl() const { return _baseUrl; }
    /// Replaces the transport; an empty sender restores the engine's HTTP client.
    void setSender(Sender sender) { _sender = std::move(sender); }

    /// Posts the telegram and keeps it pending until its reply.
    void sendHttpPostTelegram(const std::shared_ptr<NetDataTelegram>& telegram);
    /// The reply callback of every request: runs the telegram's handlers in order.
    void httpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    /// The requests waiting for their replies, oldest first.
    const std::vector<std::shared_ptr<NetDataTelegram>>& pendingTelegrams() const { return _telegrams; }

    // Save sections.
    /// Puts a section text into the pending upload batch, replacing an older text of the same key.
    void dataUpload(const std::string& text, const std::string& key);
    /// Sends the pending batch, if any.
    void Uploaddata();
    /// The batch waiting to be sent, or empty.
    const std::shared_ptr<NetDataTelegram>& pendingUploadBatch() const { return _uploadBatch; }
    void dataUploadSucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>& telegram);
    /// Puts the failed batch's sections back for the next send, where a newer text of a key wins.
    bool dataUploadFail(const ErrorNetMsg& error, const std::shared_ptr<NetDataTelegram>& telegram);
    /// Uploads the long-range record as JSON.
    void longeUpload();

    // Server settings.
    /// Asks for the server settings, which feed the long-range configuration.
    void GameConfig();
    void GameConfigSucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>& telegram);

    // Premium-currency orders.
    /// Asks the server to carry out a pending order.
    void productBuy(const std::string& productId, const std::string& orderId, NetDataTelegram::Completion completion,
                    int price);
    void productBuySucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>& telegram);
    /// Removes the order when the server refused it (kind 1); a lost reply keeps it pending.
    bool productBuyFail(const ErrorNetMsg& error, const std::shared_ptr<NetDataTelegram>& telegram);
    /// Asks about a pending order; without a completion a confirmed order is delivered here.
    void productOrderQuery(const std::string& orderId, NetDataTelegram::Completion completion);
    void productOrderQuerySucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>& telegram);
    bool productOrderQueryFail(const ErrorNetMsg& error, const std::shared_ptr<NetDataTelegram>& telegram);

    /// Spends a bare premium amount on the server; an amount below 1 succeeds at once without a request.
    void accountJewelConsume(int amount, const std::string& orderId, NetDataTelegram::Completion completion);
    void accountJewelConsumeSucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>& telegram);
    /// Keeps no order: a failure only reaches the completion.
    bool accountJewelConsumeFail(const ErrorNetMsg& error, const std::shared_ptr<NetDataTelegram>& telegram);

    // Grants.
    /// Asks the server to grant special-zombie parts (part ids 5 to 8).
    void pieceGet(int partId, int count, int from, NetDataTelegram::Completion completion);
    void pieceGetSucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>& telegram);
    /// Asks the server to grant premium currency.
    void titanHermes(NetDataTelegram::Completion completion, int amount);
    void titanHermesSucceed(const json11::Json& reply, const std::shared_ptr<NetDataTelegram>& telegram);

private:
    NetDataMgr() = default;

    /// A telegram with the login fields and the request's own members, bound to its handlers.
    std::shared_ptr<NetDataTelegram> makeTelegram(const std::string& path, json11::Json::object members);
    /// Removes the first pending telegram with the message id.
    void removeTelegram(int mid);
    /// The premium balance and cumulative spending of an order reply.
    void applyOrderReply(const json11::Json& reply);
    /// The order id a telegram's body carries.
    static std::string orderIdOf(const std::shared_ptr<NetDataTelegram>& telegram);

    std::string _baseUrl = "http://127.0.0.1:8080/";
    Sender _sender;
    std::vector<std::shared_ptr<NetDataTelegram>> _telegrams;
    json11::Json _errorTexts;
    std::shared_ptr<NetDataTelegram> _uploadBatch;
};
