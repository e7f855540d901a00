#pragma once
// The currency a price is paid in.

#include <cstdint>

/// The currency of a price.
enum CurrencyTypes : int32_t {
    /// Marks an accessory that is not for sale.
    CurrencyTypeNotForSale = -1,
    CurrencyTypeCoins = 0,
    CurrencyTypePremium = 1,
    CurrencyTypeMachineParts = 4,
    CurrencyTypeZombieCapacity = 9,
};
