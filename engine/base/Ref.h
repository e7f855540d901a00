#pragma once
// Intrusive reference counting and the per-frame release pool.

#include <cstddef>
#include <vector>

namespace engine {

/// Base of every engine object. Starts with one reference held by its creator.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one reference.
    void retain();
    /// Drops one reference; the object is deleted when the last one goes.
    void release();
    /// Hands one reference to the release pool, which drops it when the current frame ends.
    Ref* autorelease();

    unsigned referenceCount() const { return _referenceCount; }

    /// Engine objects alive in the process, to tell what a left scene kept behind.
    static std::size_t liveCount();

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
};

/// Objects whose release waits for the end of the current frame.
/// The director clears the pool once per frame, after the visit.
class ReleasePool {
public:
    static ReleasePool& shared();

    void add(Ref* object);
    /// Releases every pooled object once, in the order they were added.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    /// The objects being released by clear(); kept between frames for its capacity.
    std::vector<Ref*> _releasing;
    bool _clearing = false;
};

/// The usual end of a create function: the object goes to the release pool when its init succeeded;
/// otherwise it is deleted and the result is nullptr.
template <typename T>
T* autoreleaseIfInitialized(T* object, bool initialized)
{
    if (!initialized) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// Releases and clears a pointer; a null pointer is allowed.
template <typename T>
void safeRelease(T*& object)
{
    if (object) {
        object->release();
        object = nullptr;
    }
}

} // namespace engine
