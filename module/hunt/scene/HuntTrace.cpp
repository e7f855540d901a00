/*
 * Keeps one watcher for the whole process and passes it each note; without one, notes are dropped.
 */
#include "module/hunt/scene/HuntTrace.h"

namespace hunt_trace {
namespace {
Watcher& watcher()
{
    static Watcher current;
    return current;
}
} // namespace

void setWatcher(Watcher next)
{
    watcher() = std::move(next);
}

void note(const char* kind, const std::string& detail)
{
    if (watcher())
        watcher()(kind, detail);
}

} // namespace hunt_trace
