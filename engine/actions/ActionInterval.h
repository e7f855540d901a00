#pragma once
// Every action that takes time, for callers that use several families.

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionIntervalBase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
