#pragma once
// The shop's screens deliver confirmed orders that the order recovery finds at a later start.

/// Registers the recovery delivery of the shop, the black market, the shortage popup and the summon popups.
void registerShopOrderDelivery();
