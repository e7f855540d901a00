#pragma once
// Text-table entries the toolkit fills with a number.

#include <string>

/// The entry under the key with the level written in; an entry that does not take one integer shows as the key.
std::string formattedWithLevel(const std::string& key, int level);
