#pragma once
// One reward of a won zombie wave or another mode: coins, premium currency, an item, a zombie,
// resources or a special zombie part.

#include <cstdint>
#include <memory>
#include <string>

#include "module/data/StoredZombiesDataObject.h"
#include "module/util/QVBase.h"

class ProductOrderData;

/// A reward made by one of the static makers and granted by the player record.
class GameDataForReward : public QVBase<engine::Node> {
public:
    /// 0 none, 1 item, 2 zombie, 3 power, 4 smelting, 5 water, 6 laboratory, 7 resource bag, 8 special
    /// zombie part, 9 coins, 10 premium currency.
    enum Kind : int32_t {
        None = 0, Item = 1, Zombie = 2, Power = 3, Smelting = 4, Water = 5, Laboratory = 6, ResourceBag = 7,
        SpecialPart = 8, Coins = 9, Premium = 10,
    };

    /// A new reward with the defaults.
    static std::shared_ptr<GameDataForReward> create();

    static std::shared_ptr<GameDataForReward> createRewardCoin(int32_t amount);
    static std::shared_ptr<GameDataForReward> createRewardPlutonium(int32_t amount, const std::string& productId);
    static std::shared_ptr<GameDataForReward> createRewardItemWithItemId(int32_t itemId, int32_t count);
    /// An item drawn among the bought consumables; empty when the player has bought none.
    static std::shared_ptr<GameDataForReward> createRewardItem(int32_t count);
    /// A zombie of a random unlocked kind (quality 2 when quality and level are both 1).
    static std::shared_ptr<GameDataForReward> createRewardZombie(int32_t quality, int32_t level);
    /// A zombie of the quality at a random level 1 to 3.
    static std::shared_ptr<GameDataForReward> createRewardZombieWithQuality(int32_t quality);
    /// A quality-1 zombie of the level.
    static std::shared_ptr<GameDataForReward> createRewardZombieWithLevel(int32_t level);
    /// A special zombie part; a granted part is not requested from the server when claimed.
    static std::shared_ptr<GameDataForReward> createRewardSpecialZombiePart(int32_t partId, int32_t count, bool granted);
    static std::shared_ptr<GameDataForReward> createRewardRandomSpecialZombiePart(int32_t count);
    static std::shared_ptr<GameDataForReward> createRewardResource(int32_t power, int32_t smelting, int32_t laboratory, int32_t water);
    /// One resource drawn among the four, of a random amount for the plant levels.
    static std::shared_ptr<GameDataForReward> createRewardRandomResource();

    void initRewardCoin(int32_t amount);
    void initRewardPlutonium(int32_t amount, const std::string& product);
    void initRewardItemWithItemId(int32_t item, int32_t count);
    void initRewardZombie(int32_t quality, int32_t level);
    void initRewardSpecialZombiePart(int32_t part, int32_t count, bool granted);
    void initRewardResource(int32_t power, int32_t smelting, int32_t laboratory, int32_t water);

    /// A new pending order with screen code -1, the value as its button id and a fresh order id.
    std::shared_ptr<ProductOrderData> getProductOrderData(int32_t value) const;

    int32_t rewardKind = None;
    std::string iconFile;
    float iconScale = 1.0f;
    StoredZombiePtr zombie;
    int32_t coins = 0;
    int32_t premiumAmount = 0;
    std::string productId;
    int32_t powerAmount = 0;
    int32_t smeltingAmount = 0;
    int32_t laboratoryAmount = 0;
    int32_t waterAmount = 0;
    int32_t itemId = -3;
    int32_t itemCount = 0;
    int32_t partId = -1;
    int32_t partCount = 0;
    bool partGranted = false;

protected:
    GameDataForReward() = default;
};
