/*
 * Builds refusals and reads typed fields out of a request's JSON body. The readers look a member
 * up through find, check its type and then its bounds, and end in refuseField at the first
 * mismatch. That throws RequestError, so the code after such a call can rely on the check having
 * passed. refusalReply returns its error object instead of throwing.
 */
#include "server/Request.h"

#include "server/ErrorCodes.h"

namespace server {

JsonObject refusalReply(int code, const std::string& message)
{
    JsonObject error;
    error.set("code", std::to_string(code));
    error.set("message", message);
    JsonObject reply;
    reply.set("error", error);
    return reply;
}

void refuseField(std::string_view key, std::string_view why)
{
    throw RequestError(errors::kBadBody, "\"" + std::string(key) + "\" " + std::string(why));
}

const rapidjson::Value* RequestContext::find(std::string_view key) const
{
    // Borrows the key's bytes for the lookup; the explicit size means the view needs no
    // terminating zero. FindMember requires the body to be a JSON object.
    const rapidjson::Value name(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    const auto found = body.FindMember(name);
    return found == body.MemberEnd() ? nullptr : &found->value;
}

std::string RequestContext::requireString(std::string_view key) const
{
    const rapidjson::Value* value = find(key);
    if (!value)
        refuseField(key, "is missing");
    if (!value->IsString())
        refuseField(key, "must be a string");
    return std::string(value->GetString(), value->GetStringLength());
}

std::string RequestContext::requireText(std::string_view key, std::size_t longest) const
{
    std::string text = requireString(key);
    if (text.empty())
        refuseField(key, "must not be empty");
    // Bytes are counted, not characters: "é" takes two in UTF-8.
    if (text.size() > longest)
        refuseField(key, "is too long");
    return text;
}

int64_t RequestContext::requireInt(std::string_view key, int64_t lowest, int64_t highest) const
{
    const rapidjson::Value* value = find(key);
    if (!value)
        refuseField(key, "is missing");
    int64_t number = 0;
    if (value->IsInt64()) {
        number = value->GetInt64();
    } else if (value->IsDouble() && value->GetDouble() >= -9.0e15 && value->GetDouble() <= 9.0e15
               && value->GetDouble() == static_cast<double>(static_cast<int64_t>(value->GetDouble()))) {
        // JSON writers may send whole numbers as 12.0. The range is tested first: casting 1e300 is undefined.
        number = static_cast<int64_t>(value->GetDouble());
    } else {
        // 12.5 lands here, since the cast gives 12 and 12 does not equal 12.5.
        refuseField(key, "must be a whole number");
    }
    if (number < lowest || number > highest)
        refuseField(key, "is out of range");
    return number;
}

bool RequestContext::requireBool(std::string_view key) const
{
    const rapidjson::Value* value = find(key);
    if (!value)
        refuseField(key, "is missing");
    if (!value->IsBool())
        refuseField(key, "must be true or false");
    return value->GetBool();
}

const rapidjson::Value& RequestContext::requireObject(std::string_view key) const
{
    const rapidjson::Value* value = find(key);
    if (!value)
        refuseField(key, "is missing");
    if (!value->IsObject())
        refuseField(key, "must be an object");
    // The reference points into the body, so it must not outlive the parsed document.
    return *value;
}

std::string RequestContext::optionalString(std::string_view key, const std::string& fallback) const
{
    const rapidjson::Value* value = find(key);
    if (!value)
        return fallback;
    // A member sent as null is present, so it is refused rather than replaced by the fallback.
    if (!value->IsString())
        refuseField(key, "must be a string");
    return std::string(value->GetString(), value->GetStringLength());
}

} // namespace server
