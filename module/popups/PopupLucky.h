#pragma once
// The lucky-draw popup lives with the other reward popups.
#include "module/popups/rewards/PopupLucky.h"
