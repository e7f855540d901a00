#pragma once
// The start-up step that connects the folders below to the game-server client.

/// Registers the client, the account mirror and the account record as the player record's server
/// (`PlayerDataServer`) and the client's upload as the key-value store's (`QVUserDefault`). The
/// start-up hook calls it once, before anything is saved.
void registerServerClient();
