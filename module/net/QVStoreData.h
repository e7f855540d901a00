#pragma once
// One reward entry: what a grant hands out.

#include <cstdint>
#include <string>

/// A reward entry with kind, sub kind, a third value, an amount and a product name.
struct QVStoreData {
    int32_t kind = 0;
    int32_t subKind = 0;
    int32_t thirdValue = 0;
    int32_t amount = 0;
    std::string productName;
};
