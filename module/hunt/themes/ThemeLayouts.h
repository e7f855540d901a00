#pragma once
// The hand-placed layouts of the theme levels, one table per theme keyed by level
// number, and the segments the long levels are assembled from. The `authored…` tables are written by
// tools/theme_layouts (see docs/hunt.md); the others are typed in.

#include "module/hunt/themes/LayoutCommands.h"

#include <array>

namespace theme_layouts {

const LayoutTable& swamp();
const LayoutTable& authoredSwamp();
/// The seven segment kinds of level 228, kind k at index k - 1, x relative to the segment's start.
const std::array<Layout, 7>& swampSegments();

const LayoutTable& christmas();

const LayoutTable& beach();
const LayoutTable& authoredBeach();
/// The seven segment kinds 0 to 6 of level 229, each 2000 points long.
const std::array<Layout, 7>& beachSegments();
const Layout& beachFallback();

const LayoutTable& snow();
const LayoutTable& authoredSnow();
/// The ten segment kinds 0 to 9 of level 230, each 2000 points long.
const std::array<Layout, 10>& snowSegments();
const Layout& snowTestLayout();

const LayoutTable& city();
const LayoutTable& authoredCity();
/// Every city level number without an entry.
const Layout& cityDefault();
/// The eight segment kinds 0 to 7 of level 231, x relative to the segment's start.
const std::array<Layout, 8>& citySegments();

const LayoutTable& lagoon();
const LayoutTable& authoredLagoon();
/// The seven segment kinds 0 to 6 of the generated lagoon level, each 2000 points long.
const std::array<Layout, 7>& lagoonSegments();

} // namespace theme_layouts
