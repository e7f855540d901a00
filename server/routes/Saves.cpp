// Save sections and the long-range record: uploads replace the stored copy, downloads answer all of it.

#include "server/routes/Saves.h"

#include <array>
#include <string_view>

#include "server/ErrorCodes.h"
#include "server/ServerTime.h"
#include "server/routes/RouteAreas.h"

namespace server {

namespace {

// The section names an upload may carry. Matching is exact and case-sensitive, so a batch holding
// "home_land" is refused although "HOME_LAND" is listed.
constexpr std::array<std::string_view, 15> kSections = {
    "TUTORIALS",      "MISC_DATA",   "GENERAL_INFO",     "HOME_LAND",      "ACCESSORY_INFO",
    "EQUIPMENT_INFO", "ZOMBIE_DATA", "KIOSK_INFO",       "COMPETITION_INFO", "BOSS_CHALLENGE",
    "MACHINE_DATA",   "ZOMBIE_WAVE_INFO", "DROID_INFO", "USER_DEFAULT",   "DATA_AD_INFO",
};

/// The long-range record's members: ten numbers, then two texts.
constexpr std::array<std::string_view, 10> kLongeNumbers = {
    "hPower", "hRange", "jPower", "jFlytime", "addHealth", "laser", "battery", "health", "level", "stage",
};
constexpr std::array<std::string_view, 2> kLongeTexts = {"date", "prop"};
// Counted in bytes, not characters: a text of 4096 bytes passes and one of 4097 is refused.
constexpr std::size_t kLongestLongeText = 4096;

JsonObject upload(RequestContext& context)
{
    const rapidjson::Value& pairs = context.requireObject("pairs");
    // Check the whole batch first: a refused batch stores nothing, so the client can send it again whole.
    for (auto member = pairs.MemberBegin(); member != pairs.MemberEnd(); ++member) {
        // The explicit length keeps a name with an embedded NUL whole, so it can't pass as the
        // known section in front of the NUL.
        const std::string_view name(member->name.GetString(), member->name.GetStringLength());
        if (!isKnownSection(name))
            throw RequestError(errors::kUnknownSection, "unknown section " + std::string(name));
        if (!member->value.IsString())
            refuseField(name, "must be a string");
    }
    // Sections the request leaves out keep their stored text, and an empty "pairs" writes nothing
    // yet still gets the time. RapidJSON keeps repeated member names, so if one section comes
    // twice the later text overwrites the earlier.
    for (auto member = pairs.MemberBegin(); member != pairs.MemberEnd(); ++member) {
        context.db.run("INSERT INTO sections (account_id, name, text) VALUES (?, ?, ?) "
                       "ON CONFLICT (account_id, name) DO UPDATE SET text = excluded.text",
                       context.account.id, std::string_view(member->name.GetString(), member->name.GetStringLength()),
                       std::string_view(member->value.GetString(), member->value.GetStringLength()));
    }
    JsonObject reply;
    reply.set("sysTime", serverTimeText());
    return reply;
}

JsonObject download(RequestContext& context)
{
    JsonObject reply;
    reply.set("pairs", savedSections(context.db, context.account.id));
    return reply;
}

// Builds a fresh record from the twelve listed members and writes it only after all of them pass.
// Other members of "data" are dropped, and a refusal leaves the stored record as it was.
JsonObject longeUpload(RequestContext& context)
{
    const rapidjson::Value& data = context.requireObject("data");
    JsonObject record;
    for (const std::string_view key : kLongeNumbers) {
        // StringRef points at the key's characters without copying them, which is fine here
        // because the keys are string literals.
        const auto found = data.FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
        // IsInt accepts only whole numbers that fit 32 bits, so 2147483648 and 1.5 are both
        // refused. The value is read right after this check, so refuseField must not return.
        if (found == data.MemberEnd() || !found->value.IsInt())
            refuseField(key, "must be a whole number in \"data\"");
        record.set(key, found->value.GetInt());
    }
    for (const std::string_view key : kLongeTexts) {
        const auto found = data.FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
        if (found == data.MemberEnd() || !found->value.IsString() || found->value.GetStringLength() > kLongestLongeText)
            refuseField(key, "must be a text in \"data\"");
        record.set(key, std::string_view(found->value.GetString(), found->value.GetStringLength()));
    }
    context.db.run("INSERT INTO longe_records (account_id, record) VALUES (?, ?) "
                   "ON CONFLICT (account_id) DO UPDATE SET record = excluded.record",
                   context.account.id, record.dump());
    return JsonObject();
}

JsonObject longeDownload(RequestContext& context)
{
    Statement row = context.db.query("SELECT record FROM longe_records WHERE account_id = ?", context.account.id);
    if (row.next()) {
        // Stored text that doesn't parse to a JSON object is treated like a missing row and falls
        // through to the default record.
        if (std::optional<rapidjson::Document> record = parseJson(row.text(0)); record && record->IsObject()) {
            JsonObject reply;
            for (auto member = record->MemberBegin(); member != record->MemberEnd(); ++member)
                reply.set(std::string_view(member->name.GetString(), member->name.GetStringLength()), member->value);
            return reply;
        }
    }
    // Nothing uploaded yet: the record of a player who never played the mode.
    JsonObject reply;
    // The defaults use the same key lists as the upload, so this reply has the same twelve members
    // as an uploaded record.
    for (const std::string_view key : kLongeNumbers)
        reply.set(key, 0);
    for (const std::string_view key : kLongeTexts)
        reply.set(key, "");
    return reply;
}

} // namespace

bool isKnownSection(std::string_view name)
{
    for (const std::string_view known : kSections) {
        if (known == name)
            return true;
    }
    return false;
}

// An account with no saved sections gets an empty object, not an error.
JsonObject savedSections(Database& db, int64_t accountId)
{
    JsonObject sections;
    Statement rows = db.query("SELECT name, text FROM sections WHERE account_id = ? ORDER BY name", accountId);
    while (rows.next())
        sections.set(rows.text(0), rows.text(1));
    return sections;
}

void registerSaveRoutes(RouteTable& table)
{
    // The upsert in upload names this two-column key as its conflict target; without the key SQL
    // would reject the statement. IF NOT EXISTS leaves an existing table alone, so a column
    // changed here doesn't reach a database that already has it.
    table.addSchema("CREATE TABLE IF NOT EXISTS sections (account_id INTEGER NOT NULL REFERENCES accounts(id), "
                    "name TEXT NOT NULL, text TEXT NOT NULL, PRIMARY KEY (account_id, name))");
    // The account id alone is the key, so each account holds one record and a new upload replaces
    // it.
    table.addSchema("CREATE TABLE IF NOT EXISTS longe_records (account_id INTEGER PRIMARY KEY REFERENCES accounts(id), "
                    "record TEXT NOT NULL)");
    table.add("data/upload", Access::Session, upload);
    table.add("data/download", Access::Session, download);
    table.add("longe/data/upload", Access::Session, longeUpload);
    table.add("longe/data/download", Access::Session, longeDownload);
}

} // namespace server
