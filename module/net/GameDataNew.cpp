#include "module/net/GameDataNew.h"

std::shared_ptr<GameDataNew> GameDataNew::sharedData()
{
    static const std::shared_ptr<GameDataNew> instance(new GameDataNew());
    return instance;
}

void GameDataNew::updatePieceFromReply(const json11::Json& reply)
{
    const json11::Json& piece = reply["pieceInfoForClient"];
    if (!piece.is_object())
        return;
    _pieces[piece["piece_id"].string_value()] = piece["piece_nums"].int_value();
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
