/*
 * Turns the staged mode's record into server JSON and back, and applies awards, upgrades and wear
 * to it. jsonTo loads the fields, hands the prop letters to the shared GameConfig and notes
 * today's midnight; getaward later asks GameConfig which props are active, so it relies on that
 * hand-over. Days travel as local "%Y%m%d" text and are held as midnight time stamps.
 */
#include "module/data/GameDataLonge.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ctime>

#include "module/data/GameConfig.h"
#include "module/data/PlayerDataTime.h"
#include "module/util/Clock.h"

namespace {

/// The local midnight of a "%Y%m%d" date; 0 when the text is not a date.
double midnightOfDate(const std::string& text)
{
    std::tm local{};
    if (std::sscanf(text.c_str(), "%4d%2d%2d", &local.tm_year, &local.tm_mon, &local.tm_mday) != 3)
        return 0;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // The zeroed clock fields make this midnight, and -1 lets mktime work out daylight saving
    // itself. "20240315" arrives here as year 124, month 2, day 15.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    return seconds < 0 ? 0 : static_cast<double>(seconds);
}

std::string dateText(double timeStamp)
{
    const std::tm local = localTimeOf(timeStamp);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

} // namespace

// A missing number reads as 0, even for health and stage, whose defaults are 2 and 1, while a
// missing date keeps the old one.
void GameDataLonge::jsonTo(const json11::Json& json)
{
    hPower = json["hPower"].int_value();
    hRange = json["hRange"].int_value();
    jPower = json["jPower"].int_value();
    jFlytime = json["jFlytime"].int_value();
    addHealth = json["addHealth"].int_value();
    laser = json["laser"].int_value();
    battery = json["battery"].int_value();
    health = json["health"].int_value();
    level = json["level"].int_value();
    stage = json["stage"].int_value();
    const std::string& dateValue = json["date"].string_value();
    if (!dateValue.empty())
        date = midnightOfDate(dateValue);
    prop = json["prop"].string_value();
    GameConfig::sharedData()->longePropData(prop);
    today = localMidnightOf(qv::clockNow());
}

json11::Json GameDataLonge::to_json() const
{
    return json11::Json::object{
        {"hPower", hPower}, {"hRange", hRange}, {"jPower", jPower}, {"jFlytime", jFlytime},
        {"addHealth", addHealth}, {"laser", laser}, {"battery", battery}, {"health", health},
        {"level", level}, {"stage", stage}, {"date", dateText(date)}, {"prop", prop},
    };
}

void GameDataLonge::getaward()
{
    prop.clear();
    // Asked before the props are cleared, because the answer depends on them.
    const bool keepDate = GameConfig::sharedData()->isPropKindActive(LongePropKeepsDate);
    GameConfig::sharedData()->longePropClearAll();
    if (!keepDate)
        date = localMidnightOf(qv::clockNow());
}

void GameDataLonge::levelUp(int32_t kind)
{
    // The position in this list is the upgrade kind, so the order must not change. A field at 23
    // goes to 25, not 28.
    int32_t* fields[] = {&hPower, &hRange, &jPower, &jFlytime, &addHealth, &laser};
    if (kind < 0 || kind >= static_cast<int32_t>(std::size(fields)))
        return;
    int32_t& field = *fields[kind];
    field = std::min(field + 5, 25);
    if (kind == 4)
        health = 0;
}

void GameDataLonge::levelremove()
{
    for (int32_t* field : {&hPower, &hRange, &jPower, &jFlytime, &addHealth})
        *field = std::max(*field - 1, 0);
}
