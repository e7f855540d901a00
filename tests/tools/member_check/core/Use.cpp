#include "core/Counter.h"
#include "core/Table.h"
#include "extra/Overlay.h"

namespace fx {

// One caller writes through the reference items() hands out, another reads through it.
int useItems(Counter& counter)
{
    counter.items().push_back(1);
    Row row{1, 2};
    return static_cast<int>(counter.items().size()) + rowSum(row) + counter.report();
}

int useOverlay(Overlay& overlay)
{
    overlay.tune(4);
    Box<int> box;
    Box<int>::Item* item = box.make(2);
    const int held = item->held;
    delete item;
    return overlay.tuned() + kCells[1].value + held;
}

} // namespace fx
