#include "module/hunt/gear/ThrownZombieWeapon.h"

void ThrownZombieWeapon::explosion() { hasHitPlayer = true; }
