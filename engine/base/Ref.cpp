/*
 * Counts references to objects and deletes them at zero, with a pool that holds releases back
 * until it is cleared. The live counter is atomic, but an object's own count and the pool are not,
 * so they need a single thread.
 */
#include "engine/base/Ref.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<std::size_t> live{0};
} // namespace

Ref::Ref()
{
    live.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref()
{
    live.fetch_sub(1, std::memory_order_relaxed);
}

std::size_t Ref::liveCount()
{
    return live.load(std::memory_order_relaxed);
}

void Ref::retain()
{
    ++_referenceCount;
}

void Ref::release()
{
    // The count is already 0 while the destructor runs, so a release made from there is logged and
    // does not delete a second time.
    if (_referenceCount == 0) {
        logMessage("engine", "release of an object with no references left");
        return;
    }
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    // No retain here: the pool takes over a reference the caller already owns.
    ReleasePool::shared().add(this);
    return this;
}

ReleasePool& ReleasePool::shared()
{
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object)
{
    _objects.push_back(object);
}

void ReleasePool::clear()
{
    // Releasing may free objects that autorelease others; those wait for the next frame.
    if (_clearing) {
        // Cleared from a release: the outer clear owns _releasing.
        std::vector<Ref*> pending;
        pending.swap(_objects);
        for (Ref* object : pending)
            object->release();
        return;
    }
    _clearing = true;
    // Objects autoreleased during the loop go into _objects, so the vector being walked never
    // reallocates.
    _releasing.swap(_objects);
    for (Ref* object : _releasing)
        object->release();
    _releasing.clear();
    _clearing = false;
}

bool ReleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

} // namespace engine
