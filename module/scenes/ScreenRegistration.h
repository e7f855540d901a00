#pragma once
// The start-up step that hands the player record the screens' answers it asks for.

/// Registers the tutorial overlay's current tutorial, the main menu's first-start mark and the home base's
/// plant views with `PlayerDataScreens`. The start-up hook calls it once, before any scene runs.
void registerScreensWithPlayerData();
