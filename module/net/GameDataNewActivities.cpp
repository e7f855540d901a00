// The activity list the server sends with the login and list replies.

#include "module/net/GameDataNew.h"

void GameDataNew::activityDataloadFromJson(const json11::Json& reply)
{
    setActivities(reply["eventCategoryForClientList"].array_items());
}

void GameDataNew::activityDataUpdeteFromJson(const std::string&, int32_t, const json11::Json&)
{
    // The finished event's awards are read by the activity store, which builds on this list.
}

void GameDataNew::setActivities(const json11::Json::array& activities)
{
    _activities.clear();
    for (const json11::Json& activity : activities)
        _activities.push_back(std::make_shared<ActivityData>(ActivityData{activity["id"].int_value(), activity}));
}

std::shared_ptr<ActivityData> GameDataNew::findActidataFroid(int32_t id) const
{
    for (const auto& activity : _activities) {
        if (activity->id == id)
            return activity;
    }
    return nullptr;
}
