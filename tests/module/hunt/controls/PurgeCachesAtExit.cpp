// The HUD's leak check sees only what the HUD left behind.
#include "tests/support/PurgeCachesAtExit.h"
