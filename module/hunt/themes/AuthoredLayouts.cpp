// Written by tools/theme_layouts/theme_layouts.py; do not edit by hand.
#include "module/hunt/themes/ThemeLayouts.h"

namespace theme_layouts {

const LayoutTable& authoredSwamp()
{
    static const LayoutTable table;
    return table;
}

} // namespace theme_layouts

namespace theme_layouts {

const LayoutTable& authoredBeach()
{
    static const LayoutTable table;
    return table;
}

} // namespace theme_layouts

namespace theme_layouts {

const LayoutTable& authoredSnow()
{
    static const LayoutTable table;
    return table;
}

} // namespace theme_layouts
