// The hunt's leak check sees only what the hunt left behind.
#include "tests/support/PurgeCachesAtExit.h"
