/*
 * Builds the rewards a player can win and fills in the fields that belong to each kind. A static
 * maker takes a fresh object from create(), then hands it to the matching init method, which sets
 * the kind, the amounts and the icon file; only the random resource maker writes these fields
 * itself. Random makers narrow their choice with PlayerDataRandom first, and the item, zombie and
 * resource ones also read GameData, so the player's record has to be loaded before they run.
 * Nothing here adds a reward to the player's stock.
 */
#include "module/data/GameDataForReward.h"

#include <array>

#include "module/data/GameData.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/ProductOrderData.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/util/QVAllocator.h"

namespace {

/// The consumables an item reward is drawn among, in draw order.
constexpr std::array<int32_t, 8> kRewardItems = {11, 12, 20, 18, 14, 19, 24, 21};

struct ItemIcon {
    int32_t item;
    const char* frame;
};
// Every id in kRewardItems has a row here. An id added to that list needs a row too, or its reward
// is made without a picture.
constexpr ItemIcon kItemIcons[] = {
    {11, "challenge_icon_equipment_netgun.png"},   {12, "challenge_icon_equipment_tranquilizer.png"},
    {14, "challenge_icon_equipment_teslagun.png"}, {18, "inventory_bait_tranquilizer_normal.png"},
    {19, "inventory_bait_super_normal.png"},       {20, "challenge_icon_equipment_trap.png"},
    {21, "inventory_trap_flying.png"},             {24, "inventory_iron_drug.png"},
};

std::string itemIcon(int32_t item)
{
    for (const ItemIcon& row : kItemIcons) {
        if (row.item == item)
            return row.frame;
    }
    return "";
}

} // namespace

std::shared_ptr<GameDataForReward> GameDataForReward::create()
{
    // The allocator is handed init() to run on the new object. The kind is still None afterwards,
    // so a maker has to call one of the initReward methods or set the kind itself.
    return qv_engine_allocator<GameDataForReward>::allocWith([](GameDataForReward& reward) { return reward.init(); });
}

// Like the other initReward methods, this writes only the fields of its own kind and clears none
// of the others. Call it on a fresh reward, or amounts of an earlier kind stay behind.
void GameDataForReward::initRewardCoin(int32_t amount)
{
    rewardKind = Coins;
    coins = amount;
    iconFile = "cash_amount_icon_currency.png";
}

void GameDataForReward::initRewardPlutonium(int32_t amount, const std::string& product)
{
    rewardKind = Premium;
    premiumAmount = amount;
    productId = product;
    iconFile = "premium_amount_icon_currency.png";
}

void GameDataForReward::initRewardItemWithItemId(int32_t item, int32_t count)
{
    rewardKind = Item;
    itemId = item;
    itemCount = count;
    iconFile = itemIcon(item);
}

void GameDataForReward::initRewardZombie(int32_t quality, int32_t level)
{
    rewardKind = Zombie;
    iconFile = "zombie_head_1.png";
    const auto data = GameData::sharedData();
    const auto kinds = data->arrayWithCurrentlyUnlockedZombies();
    // With no unlocked kind there is nothing to draw from. The reward keeps its Zombie kind and
    // icon but no zombie, so code that grants it has to check the zombie field first.
    if (kinds.empty())
        return;
    const int32_t kind = kinds[static_cast<std::size_t>(PlayerDataRandom::below(static_cast<int32_t>(kinds.size())))]->zombieId;
    // A quality-1 zombie keeps no level through a save, so a reward with a level carries quality 2.
    zombie = data->makeRewardZombie(kind, quality == 1 ? 2 : quality, level);
}

void GameDataForReward::initRewardSpecialZombiePart(int32_t part, int32_t count, bool granted)
{
    rewardKind = SpecialPart;
    partId = part;
    partCount = count;
    partGranted = granted;
    // Parts 5 to 8 map to pictures 1 to 4, so part 6 shows special_zombie_part_2.png. Any other
    // part leaves iconFile as it was.
    if (part >= 5 && part <= 8)
        iconFile = "special_zombie_part_" + std::to_string(part - 4) + ".png";
}

void GameDataForReward::initRewardResource(int32_t power, int32_t smelting, int32_t laboratory, int32_t water)
{
    rewardKind = ResourceBag;
    powerAmount = power;
    smeltingAmount = smelting;
    laboratoryAmount = laboratory;
    waterAmount = water;
    iconFile = "resLuckBagIcons.png";
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardCoin(int32_t amount)
{
    auto reward = create();
    reward->initRewardCoin(amount);
    return reward;
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardPlutonium(int32_t amount, const std::string& product)
{
    auto reward = create();
    reward->initRewardPlutonium(amount, product);
    return reward;
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardItemWithItemId(int32_t item, int32_t count)
{
    auto reward = create();
    reward->initRewardItemWithItemId(item, count);
    return reward;
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardItem(int32_t count)
{
    std::vector<int32_t> bought;
    const auto data = GameData::sharedData();
    // Unbought items are left out before the draw, so each bought one has the same chance. With
    // 11, 20 and 24 bought, a draw of 1 gives item 20.
    for (int32_t item : kRewardItems) {
        const auto record = data->equipmentDataWithId(item);
        if (record && record->bought)
            bought.push_back(item);
    }
    // Callers must be ready for a null reward, since a new player may have bought none of these
    // items.
    if (bought.empty())
        return nullptr;
    return createRewardItemWithItemId(bought[static_cast<std::size_t>(PlayerDataRandom::below(static_cast<int32_t>(bought.size())))], count);
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardZombie(int32_t quality, int32_t level)
{
    auto reward = create();
    reward->initRewardZombie(quality, level);
    return reward;
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardZombieWithQuality(int32_t quality)
{
    return createRewardZombie(quality, PlayerDataRandom::below(3) + 1);
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardZombieWithLevel(int32_t level)
{
    // initRewardZombie raises quality 1 to 2, so a call with level 3 asks for a quality-2 zombie
    // of level 3.
    return createRewardZombie(1, level);
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardSpecialZombiePart(int32_t part, int32_t count, bool granted)
{
    auto reward = create();
    reward->initRewardSpecialZombiePart(part, count, granted);
    return reward;
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardRandomSpecialZombiePart(int32_t count)
{
    // The draw covers parts 5 to 8, exactly those that have a picture.
    return createRewardSpecialZombiePart(5 + PlayerDataRandom::below(4), count, false);
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardResource(int32_t power, int32_t smelting, int32_t laboratory, int32_t water)
{
    auto reward = create();
    reward->initRewardResource(power, smelting, laboratory, water);
    return reward;
}

std::shared_ptr<GameDataForReward> GameDataForReward::createRewardRandomResource()
{
    auto reward = create();
    const auto data = GameData::sharedData();
    // The case numbers equal the resource types given to getResourceBaseNumber. That call draws
    // again from the same generator, so the kind is settled first and the amount second.
    switch (PlayerDataRandom::below(4)) {
    case 0:
        reward->rewardKind = Power;
        reward->powerAmount = data->getResourceBaseNumber(0, 1);
        reward->iconFile = "resPowerIcons.png";
        break;
    case 1:
        reward->rewardKind = Smelting;
        reward->smeltingAmount = data->getResourceBaseNumber(1, 1);
        reward->iconFile = "resSmeltingIcons.png";
        break;
    case 2:
        reward->rewardKind = Laboratory;
        reward->laboratoryAmount = data->getResourceBaseNumber(2, 1);
        reward->iconFile = "reslaboratoryIcons.png";
        break;
    default:
        reward->rewardKind = Water;
        reward->waterAmount = data->getResourceBaseNumber(3, 1);
        reward->iconFile = "resWaterIcons.png";
        break;
    }
    return reward;
}

std::shared_ptr<ProductOrderData> GameDataForReward::getProductOrderData(int32_t value) const
{
    auto order = std::make_shared<ProductOrderData>();
    order->setPderId();
    order->productId = productId;
    // Only initRewardPlutonium fills productId, so the order names a product for premium rewards
    // alone. The premium amount is not carried over.
    order->screenCode = -1;
    order->buttonId = value;
    return order;
}
