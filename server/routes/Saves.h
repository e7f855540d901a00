#pragma once
// The save sections an account holds.

#include <cstdint>

#include "server/Database.h"
#include "server/ServerJson.h"

namespace server {

/// Section name to its packed text, every section the account has uploaded.
JsonObject savedSections(Database& db, int64_t accountId);
/// Whether the name is one of the sections the game saves.
bool isKnownSection(std::string_view name);

} // namespace server
