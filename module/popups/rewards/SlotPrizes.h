#pragma once
// The prizes of the slot machines: one prize or roll symbol (`SlotPrizeInfo`), the ordinary machine's prize
// draw in its result and filler forms, the draw of its three results, the rule that at most one of three
// results is a no-win, and the shuffle onto the rolls. Draws are `lrand48` / 2^31.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ProductOrderData;

/// What a prize or symbol stands for.
enum SlotPrizeTypes : int32_t {
    SlotPrizeBlurred = 0,
    SlotPrizeEmpty = 1,
    SlotPrizeStart = 2,
    SlotPrizeNoWin = 3,
    SlotPrizeZombies = 4,
    SlotPrizeCoins = 5,
    SlotPrizePremium = 6,
    SlotPrizeMachinePart = 7,
    SlotPrizeAccessory = 8,
};

struct SlotPrizeInfo {
    int32_t prizeType = SlotPrizeBlurred;
    int32_t amount = 0;
    int32_t zombieId = 0;
    int32_t machinePartId = 0;
    int32_t quality = 1;
    std::string productId;
    int32_t accessoryId = 0;
    bool useNewStartSymbol = false;

    /// A new order for the value: placing screen -1, the order id made from the account and the time.
    static std::shared_ptr<ProductOrderData> getProductOrderData(int32_t value);
};
using SlotPrizePtr = std::shared_ptr<SlotPrizeInfo>;

namespace slot_prizes {

/// One `lrand48` draw in [0, 1).
double draw();
/// Whether a zombie kind's body template is one of the scarce kinds (fewer of them are given at a time).
bool isScarceKind(int32_t zombieId);
/// The ordinary machine's prize: the filler form for the symbols passing on the rolls, else a result.
SlotPrizePtr randomPrize(bool filler);
/// A symbol of a type with no prize.
SlotPrizePtr symbol(int32_t prizeType);
/// Redraws until at most one of the three is a no-win: P2 when P1 and P2 both are, then P3 when it and P1
/// or P2 are; P1 is never redrawn.
void applyNoWinRule(std::vector<SlotPrizePtr>& prizes, const std::function<SlotPrizePtr()>& redraw);
/// The ordinary machine's three results in roll order (left, middle, right).
std::vector<SlotPrizePtr> drawResults();

} // namespace slot_prizes
