#pragma once
// The start-up steps that hand the lower layers the screens' answers they ask for.

/// Registers the tutorial overlay's current tutorial, the main menu's first-start mark, the home base's
/// plant views, the missions' accessory hook and the shop's order deliveries with `PlayerDataScreens`. The
/// start-up hook calls it once, before any scene runs.
void registerScreensWithPlayerData();

/// Registers the account notice and the return to the main menu with the server client, and the scene
/// changer with the hunt.
void registerScreensWithServerClient();
