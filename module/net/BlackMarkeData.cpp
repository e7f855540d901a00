/*
 * Fills black-market offers from a table row, a JSON object or another record, and writes them
 * back as JSON. Each of the three filling paths ends with initProductName, because the icon and
 * its companions follow from type and subType and are not part of the JSON. A new field has to be
 * added to each path by hand, or it is lost on the way between pool, display and saved offer.
 */
#include "module/net/BlackMarkeData.h"

#include <cstdlib>

namespace {

/// A cell's leading digits; an empty or non-numeric cell reads 0.
int32_t cellInt(const CSV::TableLine& line, const char* column)
{
    // strtol stops at the first character that is no digit, so "12x" reads 12.
    return static_cast<int32_t>(std::strtol(line.GetString(column), nullptr, 10));
}

} // namespace

// isGet, canPlayAd, baseNum and valid have no column here and keep the values the record already
// had.
void BlackMarkeData::loadCsv(const CSV::TableLine& line)
{
    pos = cellInt(line, "pos");
    type = cellInt(line, "StoreType");
    subType = cellInt(line, "subType");
    num = cellInt(line, "num");
    quality = cellInt(line, "quality");
    level = cellInt(line, "level");
    rand = std::strtof(line.GetString("rand"), nullptr);
    ProductId = line.GetString("ProductId");
    cost = cellInt(line, "cost");
    isDiamond = cellInt(line, "isDiamond") != 0;
    playad = cellInt(line, "playad") != 0;
    stringId = line.GetString("stringId");
    zombieId = cellInt(line, "zombieId");
    // Runs after quality is read, since it may replace quality for kinds that set their own.
    initProductName(type, subType);
}

json11::Json BlackMarkeData::to_json() const
{
    // The member names are the saved format and must match json_to; type is stored as "storeType",
    // while the table column is "StoreType".
    return json11::Json::object{
        {"pos", pos},
        {"storeType", type},
        {"subType", subType},
        {"num", num},
        {"quality", quality},
        {"ProductId", ProductId},
        {"cost", cost},
        {"isDiamond", isDiamond},
        {"stringId", stringId},
        {"isGet", isGet},
        {"zombieId", zombieId},
        {"level", level},
        {"playad", playad},
        {"canPlayAd", canPlayAd},
    };
}

void BlackMarkeData::json_to(const json11::Json& json)
{
    pos = json["pos"].int_value();
    type = json["storeType"].int_value();
    subType = json["subType"].int_value();
    num = json["num"].int_value();
    quality = json["quality"].int_value();
    ProductId = json["ProductId"].string_value();
    cost = json["cost"].int_value();
    level = json["level"].int_value();
    isDiamond = json["isDiamond"].bool_value();
    stringId = json["stringId"].string_value();
    isGet = json["isGet"].bool_value();
    zombieId = json["zombieId"].int_value();
    initProductName(type, subType);
    // This flag and the next are assigned only when present; otherwise the record keeps what it
    // held.
    if (json.hasObject("playad"))
        playad = json["playad"].bool_value();
    if (json.hasObject("canPlayAd"))
        canPlayAd = json["canPlayAd"].bool_value();
}

void BlackMarkeData::copydata(const std::shared_ptr<BlackMarkeData>& source)
{
    // An empty source leaves the displayed offer as it was.
    if (!source)
        return;
    type = source->type;
    subType = source->subType;
    num = source->num;
    level = source->level;
    quality = source->quality;
    rand = source->rand;
    cost = source->cost;
    isDiamond = source->isDiamond;
    playad = source->playad;
    stringId = source->stringId;
    zombieId = source->zombieId;
    ProductId = source->ProductId;
    // loadCsv never sets isGet, so copying a freshly loaded row puts the flag back to false.
    isGet = source->isGet;
    initProductName(type, subType);
}
