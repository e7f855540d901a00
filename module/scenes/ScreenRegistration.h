#pragma once
// The start-up steps that hand the lower layers the screens' answers they ask for.

/// Registers the tutorial overlay's current tutorial, the main menu's first-start mark and the home base's
/// plant views with `PlayerDataScreens`, and the shop's order deliveries. The start-up hook calls it once, before any scene runs.
void registerScreensWithPlayerData();

/// Registers the account notice and the return to the main menu with the server client, and the scene
/// changer with the hunt.
void registerScreensWithServerClient();
