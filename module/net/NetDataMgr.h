#pragma once
// The game-server client: JSON requests posted by path, their replies matched by message id, and the
// one pending upload batch of save sections. The request families live in files by concern
// (NetDataMgrSession, NetDataMgrSaves, NetDataMgrSpending, NetDataMgrAccount, NetDataMgrEvents,
// NetDataMgrBoss, NetDataMgrService); this file's .cpp holds the frame.

#include <functional>
#include <map>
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
    using Completion = NetDataTelegram::Completion;
    using Telegram = std::shared_ptr<NetDataTelegram>;
    /// The server's refusal code for a session token it does not know (or no longer): no answer about
    /// the request itself.
    static constexpr int kSessionEndedCode = 1002;

    /// The client, made on first use with the error texts of "neterror.json".
    static NetDataMgr* getInstance();

    /// Reads the server error texts.
    void initNet();
    /// The server address the paths are appended to; ends with "/".
    void setBaseUrl(std::string baseUrl) { _baseUrl = std::move(baseUrl); }
    const std::string& baseUrl() const { return _baseUrl; }
    /// Replaces the transport; an empty sender restores the engine's HTTP client.
    void setSender(Sender sender) { _sender = std::move(sender); }
    /// The alphabet premium grants are encoded in; it must be the server's (64 distinct characters).
    void setGrantAlphabet(std::string alphabet);
    const std::string& grantAlphabet() const { return _grantAlphabet; }

    /// Hears the path of every request as it is posted (the host's run prints them).
    void setRequestObserver(std::function<void(const std::string& path)> observer) { _requestObserver = std::move(observer); }
    /// Hears each save section put into the upload batch (the host's run digest).
    void setSectionObserver(std::function<void(const std::string& key, const std::string& text)> observer)
    {
        _sectionObserver = std::move(observer);
    }
    /// Posts the telegram and keeps it pending until its reply.
    void sendHttpPostTelegram(const Telegram& telegram);
    /// The reply callback of every request: runs the telegram's handlers in order.
    void httpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    /// The requests waiting for their replies, oldest first.
    const std::vector<Telegram>& pendingTelegrams() const { return _telegrams; }

    // Login session.
    /// Opens a session with the device's identity; the reply restores the server's copy of the player.
    void newSession(Completion completion);
    /// The session request's body.
    json11::Json sessionInfoJson() const;
    void newSessionSucceed(const json11::Json& reply, const Telegram& telegram);
    bool newSessionFail(const ErrorNetMsg& error, const Telegram& telegram);

    // Save sections and the long-range record.
    /// Puts a section text into the pending upload batch, replacing an older text of the same key.
    void dataUpload(const std::string& text, const std::string& key);
    /// Sends the pending batch, if any, and any grant whose reply was lost.
    void Uploaddata();
    /// The batch waiting to be sent, or empty.
    const Telegram& pendingUploadBatch() const { return _uploadBatch; }
    void dataUploadSucceed(const json11::Json& reply, const Telegram& telegram);
    /// Puts the failed batch's sections back for the next send, where a newer text of a key wins.
    bool dataUploadFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Downloads every section and restores the player from them.
    void dataDownload(Completion completion);
    void dataDownloadSucceed(const json11::Json& reply, const Telegram& telegram);
    bool dataDownloadFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Uploads the long-range record as JSON.
    void longeUpload();
    void longeUploadSucceed(const json11::Json& reply, const Telegram& telegram);
    /// Downloads the long-range record into the player's.
    void longeDownload();
    void longeDownloaducceed(const json11::Json& reply, const Telegram& telegram);

    // Premium-currency orders.
    /// Asks the server to carry out a pending order. An order for the running hunt only (`forHunt`) is marked so
    /// on the server, which gives its premium back once when the client asks (`productOrderRefund`).
    void productBuy(const std::string& productId, const std::string& orderId, Completion completion, int price,
                    bool forHunt = false);
    void productBuySucceed(const json11::Json& reply, const Telegram& telegram);
    /// Removes the order when the server refused it (kind 1); a lost reply keeps it pending.
    bool productBuyFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Asks about a pending order; without a completion a confirmed order is delivered here.
    void productOrderQuery(const std::string& orderId, Completion completion);
    void productOrderQuerySucceed(const json11::Json& reply, const Telegram& telegram);
    bool productOrderQueryFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Asks the premium of a charged order for the running hunt back; the reply settles the pending order,
    /// a lost one keeps it for the next start.
    void productOrderRefund(const std::string& orderId, Completion completion);
    void productOrderRefundSucceed(const json11::Json& reply, const Telegram& telegram);
    bool productOrderRefundFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Spends a bare premium amount on the server; an amount below 1 succeeds at once without a request.
    void accountJewelConsume(int amount, const std::string& orderId, Completion completion, bool forHunt = false);
    void accountJewelConsumeSucceed(const json11::Json& reply, const Telegram& telegram);
    /// Keeps no order: a failure only reaches the completion.
    bool accountJewelConsumeFail(const ErrorNetMsg& error, const Telegram& telegram);

    // Account.
    /// Binds the device's account to an e-mail login (or finds the login's other account).
    void accountBind(const std::string& email, const std::string& password, Completion completion);
    void accountBindSucceed(const json11::Json& reply, const Telegram& telegram);
    bool accountBindFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// The password's digest as the bind sends it (32 upper-case hexadecimal characters); remembers the
    /// e-mail and the digest as the pending bind credentials.
    std::string passwordToMd5(const std::string& email, const std::string& password);
    const std::string& pendingBindEmail() const { return _pendingBindEmail; }
    const std::string& pendingBindPassword() const { return _pendingBindPassword; }
    void accountRename(const std::string& newName, Completion completion);
    void accountRenameSucceed(const json11::Json& reply, const Telegram& telegram);
    bool accountRenameFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Reports a perfect hunt.
    void accountPerfect(Completion completion);
    void accountPerfectSucceed(const json11::Json& reply, const Telegram& telegram);
    bool accountPerfectFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Claims the award of ten perfect hunts.
    void accountTenAward(Completion completion);
    void accountTenAwardSucceed(const json11::Json& reply, const Telegram& telegram);
    bool accountTenAwardFail(const ErrorNetMsg& error, const Telegram& telegram);

    // Events, titles and pieces.
    void eventlist();
    void eventlistSucceed(const json11::Json& reply, const Telegram& telegram);
    bool eventlistFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Claims an activity event; the id and index are remembered for the reply.
    void eventFinish(const std::string& eventId, int eventIndex, bool ad, Completion completion);
    void eventFinishSucceed(const json11::Json& reply, const Telegram& telegram);
    bool eventFinishFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Claims the league title of the index (0 to 29); "_AD" is appended to the id after a video.
    void designationFinish(int designationIndex, Completion completion, bool ad);
    void designationFinishSucceed(const json11::Json& reply, const Telegram& telegram);
    bool designationFinishFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Asks the server to grant pieces for an item id (6, 7, 8 give pieces 2 to 4, any other piece 1).
    void pieceGet(int itemId, int count, Completion completion);
    /// The same, with the item's source (not sent).
    void pieceGet(int itemId, int count, int from, Completion completion);
    /// Asks the server to grant pieces by piece index (0 to 3), as the black market does.
    void pieceGet2(int pieceIndex, int count, Completion completion);
    void pieceGetSucceed(const json11::Json& reply, const Telegram& telegram);
    /// A refusal ends the grant; a lost reply keeps it for sending again, so no award is lost.
    bool pieceGetFail(const ErrorNetMsg& error, const Telegram& telegram);
    void pieceExchange(const std::string& pieceId, Completion completion);
    void pieceExchangeSucceed(const json11::Json& reply, const Telegram& telegram);
    bool pieceExchangeFail(const ErrorNetMsg& error, const Telegram& telegram);
    void pieceInfo();
    void pieceInfoSucceed(const json11::Json& reply, const Telegram& telegram);
    bool pieceInfoFail(const ErrorNetMsg& error, const Telegram& telegram);

    // Boss challenges and premium grants.
    /// Starts the boss challenge of an area (0 to 4).
    void bossXChallenge(int areaIndex, Completion completion);
    void bossXChallengeSucceed(const json11::Json& reply, const Telegram& telegram);
    bool bossXChallengeFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Reports a best time (milliseconds) of the challenge with the ranking code (map x 100 + boss).
    void bossCommit(int rankingCode, int time);
    void bossCommitSucceed(const json11::Json& reply, const Telegram& telegram);
    bool bossCommitFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Asks for ranks `start` to `end` of a challenge; the code is remembered for the reply.
    void bossRanking(int rankingCode, int start, int end, Completion completion);
    void bossRankingSucceed(const json11::Json& reply, const Telegram& telegram);
    bool bossRankingFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Reads the premium balance.
    void titanHades();
    void titanHadesSucceed(const json11::Json& reply, const Telegram& telegram);
    /// Asks the server to grant premium currency, naming the kind of reward the amount comes from ("reward",
    /// `premium_kinds`), which the server checks it against; the caller adds nothing locally. A grant that
    /// stands for one thing the player may claim once names it by `grantId`, so claimed again it pays nothing;
    /// without one every grant gets a new id.
    void titanHermes(Completion completion, int amount, const std::string& rewardKind, const std::string& grantId = {});
    void titanHermesSucceed(const json11::Json& reply, const Telegram& telegram);
    /// A refusal ends the grant; a lost reply keeps it for sending again, so no award is lost.
    bool titanHermesFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// The grant code of an amount: characters whose positions in the alphabet sum to it.
    std::string grantCode(int amount) const;
    /// Takes up, in place of any kept in memory, the grants sent without an answer before the process ended
    /// (their file); they go out with the next `Uploaddata`, with no caller to tell.
    void loadUnsettledGrants();

    // Time, version, announcement and settings.
    /// Asks for the server clock (the clock check and the play-time limit).
    void sysTime();
    void getCurrentSystime();
    void sysTimeSucceed(const json11::Json& reply, const Telegram& telegram);
    void getVersionName();
    void getVersionNameSucceed(const json11::Json& reply, const Telegram& telegram);
    void noticeFetch();
    void noticeFetchSucceed(const json11::Json& reply, const Telegram& telegram);
    bool noticeFetchFail(const ErrorNetMsg& error, const Telegram& telegram);
    /// Asks for the server settings, which feed the long-range configuration.
    void GameConfig();
    void ConfigSucceed(const json11::Json& reply, const Telegram& telegram);

    /// The server time of a "%Y%m%d%H%M%S" text in seconds: the local-time conversion minus eight hours.
    static int64_t serverSecondsOf(const std::string& text);

private:
    NetDataMgr() = default;

    /// A telegram with the login fields and the request's own members.
    Telegram makeTelegram(const std::string& path, json11::Json::object members);
    using ReplyHandler = void (NetDataMgr::*)(const json11::Json&, const Telegram&);
    using FailureHandler = bool (NetDataMgr::*)(const ErrorNetMsg&, const Telegram&);
    /// A telegram of the request, its handlers bound, and the reply members its handler cannot do without.
    Telegram request(const std::string& path, json11::Json::object members, ReplyHandler onSucceed,
                     FailureHandler onFail, Completion completion, std::vector<NetDataTelegram::Need> needs = {});
    /// Removes the first pending telegram with the message id.
    void removeTelegram(int mid);
    /// The premium balance and cumulative spending of an order reply.
    void applyOrderReply(const json11::Json& reply);
    /// The order id a telegram's body carries.
    static std::string orderIdOf(const Telegram& telegram);
    /// Whether a spending request or an order query of the order, other than `except`, still waits for its reply.
    bool orderRequestWaiting(const std::string& orderId, const Telegram& except = nullptr) const;
    /// The server refused the order itself (not the session): it is settled and leaves the pending list.
    static void removeRefusedOrder(const ErrorNetMsg& error, const Telegram& telegram);
    /// Sends a grant again whose reply was lost: a fresh message id, the same body and grant id.
    void resendLostGrants();
    /// Keeps a grant whose reply was lost for `resendLostGrants`; false (keep) for kinds 2 and 3.
    bool keepGrantForResend(const ErrorNetMsg& error, const Telegram& telegram);
    /// A new "grant_id" so the server pays a repeated grant once.
    std::string newGrantId();
    /// A premium or piece grant ("titan/zeus", "piece/get") with its handlers, kept in the grants' file until
    /// the server answers it.
    Telegram grantTelegram(const std::string& path, json11::Json::object members, Completion completion);
    /// The server answered the grant (paid or refused): it leaves the grants' file.
    void settleGrant(const Telegram& telegram);
    void saveUnsettledGrants() const;
    /// Sends a piece grant of a piece index.
    void sendPieceGrant(int pieceIndex, int count, json11::Json::object extra, Completion completion);

    const json11::Json& errorTexts();

    std::string _baseUrl = "http://127.0.0.1:8080/";
    std::string _grantAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Sender _sender;
    std::function<void(const std::string&)> _requestObserver;
    std::function<void(const std::string&, const std::string&)> _sectionObserver;
    std::vector<Telegram> _telegrams;
    json11::Json _errorTexts;
    bool _errorTextsRead = false;
    Telegram _uploadBatch;
    /// The last text each section handed to the batch: a failed batch sends again only the texts no later
    /// batch (pending, in flight or answered) has replaced.
    std::map<std::string, std::string> _latestSectionTexts;
    /// Settled orders by the message id of the upload batch that carries their deliveries.
    std::map<int, std::vector<std::string>> _ordersInBatches;
    std::vector<Telegram> _lostGrants;
    /// Grants sent and not yet answered, by grant id: their path and body without the session token.
    std::map<std::string, json11::Json> _unsettledGrants;
    /// The grants' file missed its last write; the upload tick writes it again.
    mutable bool _grantsFileUnwritten = false;
    std::string _pendingBindEmail;
    std::string _pendingBindPassword;
    int _designationIndex = 0;
    std::string _finishedEventId;
    int _finishedEventIndex = 0;
    int _rankingCode = 0;
    int _grantCount = 0;
};
