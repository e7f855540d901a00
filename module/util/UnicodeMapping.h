#pragma once
// Simple upper- and lower-case mapping of single character codes.

#include <cstdint>

/// The simple upper-case mapping of the code, or the code itself when it has none in the table.
uint32_t unicodeMapping_toUpper(uint32_t code);

/// The simple lower-case mapping of the code, or the code itself when it has none in the table.
uint32_t unicodeMapping_toLower(uint32_t code);
