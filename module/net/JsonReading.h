#pragma once
// Small typed readers for server JSON, shared by the online services' records.

#include <cstdint>
#include <string>

#include "module/util/Json.h"

namespace jsonreading {

/// The JSON value a text holds; a text that is not JSON gives null.
json11::Json parseText(const std::string& text);

/// A decimal text read as an unsigned 64-bit number and kept in its low 32 bits; any other value gives 0.
int32_t decimalTextAsInt32(const json11::Json& value);

/// a x b, held within the int32 range instead of overflowing.
int32_t saturatedProduct(int32_t a, int32_t b);

} // namespace jsonreading
