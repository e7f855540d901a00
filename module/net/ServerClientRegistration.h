#pragma once
// The start-up step that connects the folders below to the game-server client.

/// Registers the client, the account mirror and the account record as the player record's server
/// (`PlayerDataServer`), the client's upload as the key-value store's (`QVUserDefault`), and the account
/// record and the misc record as the play-time limiter's (`AntiIndulgence`). The start-up hook calls it once, before anything is saved.
void registerServerClient();
