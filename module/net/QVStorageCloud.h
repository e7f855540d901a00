#pragma once
// The local account record: who the player is on the game server, kept in "s_userDataFile".

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "module/util/Json.h"

/// The single account record of the device.
class QVStorageCloud {
public:
    /// The account fields; the saved ones travel in the account file.
    struct userData {
        std::string sdkId;
        std::string sdkToken;
        std::string extraStr;
        std::string sessionToken;
        std::string mineuserid;
        std::string pendingUserId;
        std::string pendingAccessToken;
        std::string accessToken;
        std::string accountEmail;
        /// The bind password's digest; the password itself is never stored.
        std::string password;
        /// 0 no session yet, 1 a session was opened, 2 bound to an e-mail login.
        int32_t userCloudStatus = 0;
        std::string locaTimegame;
        std::string nickname;
        bool changeName = false;
        bool switchPending = false;
        /// A session reply arrived in this run; not saved.
        bool sessionOpened = false;
        bool hasAcceptPrivacy = false;
        bool playTimeLimited = false;
        bool resetRequested = false;

        /// Fills the saved fields from the file's object; a missing or mistyped key gives empty, 0 or false.
        void jsonTo(const json11::Json& json);
        /// The object of the ten saved keys.
        json11::Json to_json() const;
        /// Empties the record for a new player; `pendingAccessToken`, `changeName` and `playTimeLimited` stay.
        void Clear();
    };

    /// The shared record, read from the account file on first use; never empty.
    static std::shared_ptr<QVStorageCloud> sharedUtil();

    /// Reads the account file when it exists; always true.
    bool init();
    /// Writes the saved fields to the account file; false when the write failed.
    bool saveUserDataToFile() const;
    /// Writes the account file again if its last write failed (a read-only folder); the upload tick calls
    /// it, as no later change may come before the next start reads the file.
    void saveUnwrittenFile() const;

    /// Stamps the local time of this return to the game, unless the clock stands more than a second
    /// before the stamp already kept (a clock set back stays caught).
    void saveLocaTime();
    /// The return-to-game checks: a blocked account, no network or a clock set back by more than a day stop
    /// the game behind a notice (true); an account with a session asks for the server's clock.
    bool checkTimeForGame();
    /// The return-to-game hook the player record calls on every return to the foreground.
    void enteredForeground() { checkTimeForGame(); }
    void enteredBackground() {}

    /// No session was ever opened on this device.
    bool checkNeedNewSession() const { return userInfo.userCloudStatus == 0; }
    /// The account is not bound to a login.
    bool checkNeedBind() const { return userInfo.userCloudStatus < 2; }
    bool checkCouldLoginGame() const { return true; }
    bool checkNeedProfileManual() const { return false; }
    bool isCloudAvailable() const { return false; }
    bool isSaveDelayRunning() const { return false; }
    int timePlayedFromDictionary(const json11::Json&) const { return 1; }
    int playerLevelFromDictionary(const json11::Json&) const { return 1; }
    /// No cloud copy exists on this platform: the request is only counted.
    void tryToprofileUploadToCloud() { ++profileUploadRequests; }

    /// A time as the stamp text ("%d-%d-%d-%d-%d-%d" of the local time, no leading zeros).
    static std::string stampOf(std::time_t time);
    /// The time of a stamp text, or -1 when it does not convert.
    static std::time_t timeOfStamp(const std::string& stamp);

    /// The account fields of this device.
    userData userInfo;
    /// Profile uploads asked for in this run.
    int profileUploadRequests = 0;

private:
    QVStorageCloud() = default;

    mutable bool _accountFileUnwritten = false;
};
