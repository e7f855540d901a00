#include "module/net/QVStorageCloud.h"

#include "module/util/SaveLoadWrapper.h"

namespace {

constexpr const char* kAccountFileName = "s_userDataFile";

} // namespace

void QVStorageCloud::userData::jsonTo(const json11::Json& json)
{
    sessionToken = json["sessionToken"].string_value();
    mineuserid = json["mineuserid"].string_value();
    accountEmail = json["accountEmail"].string_value();
    password = json["password"].string_value();
    accessToken = json["accessToken"].string_value();
    locaTimegame = json["locaTimegame"].string_value();
    nickname = json["nickname"].string_value();
    userCloudStatus = json["userCloudStatus"].int_value();
    changeName = json["changeName"].bool_value();
    hasAcceptPrivacy = json["hasAcceptPrivacy"].bool_value();
}

json11::Json QVStorageCloud::userData::to_json() const
{
    return json11::Json::object{
        {"sessionToken", sessionToken}, {"mineuserid", mineuserid},   {"accountEmail", accountEmail},
        {"password", password},         {"accessToken", accessToken}, {"locaTimegame", locaTimegame},
        {"nickname", nickname},         {"userCloudStatus", userCloudStatus}, {"changeName", changeName},
        {"hasAcceptPrivacy", hasAcceptPrivacy},
    };
}

std::shared_ptr<QVStorageCloud> QVStorageCloud::sharedUtil()
{
    static const std::shared_ptr<QVStorageCloud> instance = [] {
        std::shared_ptr<QVStorageCloud> record(new QVStorageCloud());
        record->init();
        return record;
    }();
    return instance;
}

bool QVStorageCloud::init()
{
    std::string text;
    if (qv::SaveLoadWrapper::loadStringFromFile(text, kAccountFileName)) {
        std::string error;
        userInfo.jsonTo(json11::Json::parse(text, error));
    }
    return true;
}

bool QVStorageCloud::saveUserDataToFile() const
{
    return qv::SaveLoadWrapper::writeStringToFile(userInfo.to_json().dump(), kAccountFileName);
}

void QVStorageCloud::enteredForeground()
{
    // The return-to-game checks belong to the online services and join here with them.
}
