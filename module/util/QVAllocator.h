#pragma once
// Joins the engine's reference counting with the game's shared pointers.
// A shared pointer made here owns exactly one engine reference and releases it when the last copy
// goes; the object dies once neither the game nor the engine (parent, action, release pool) holds it.

#include "engine/base/Ref.h"

#include <memory>
#include <utility>

/// True for a class that can call std::enable_shared_from_this's forms, which throw (or give an empty
/// pointer) for a node the engine alone keeps alive; engine objects hand themselves out through QVShared.
template <typename T>
concept qv_asks_standard_self = requires(T& object) { object.shared_from_this(); } ||
                                requires(T& object) { object.weak_from_this(); };

/// Builds engine objects of a game class whose constructor may stay non-public.
template <typename T>
class qv_engine_allocator : public T {
    static_assert(!qv_asks_standard_self<T>,
                  "an engine object derives from QVShared (module/util/QVShared.h), not std::enable_shared_from_this");

public:
    virtual ~qv_engine_allocator() {}

    /// A new object held by the returned pointer and, until the frame ends, by the release pool.
    static std::shared_ptr<T> alloc()
    {
        T* object = new qv_engine_allocator<T>();
        std::shared_ptr<T> held = wrap(object);
        object->retain();
        object->autorelease();
        return held;
    }

    /// Adopts an engine object without adding a reference: the caller retains once when the pointer
    /// is to own a reference of its own (as for objects from the engine's own factories).
    static std::shared_ptr<T> wrap(T* object)
    {
        return std::shared_ptr<T>(object, [](T* held) {
            if (held)
                held->release();
        });
    }

    /// `alloc`, then the given initialisation; an empty pointer when it fails (the object then dies
    /// with the release pool at the end of the frame).
    template <typename Init>
    static std::shared_ptr<T> allocWith(Init&& init)
    {
        std::shared_ptr<T> object = alloc();
        if (!std::forward<Init>(init)(*object))
            return nullptr;
        return object;
    }
};

/// Adopts an object made by an engine factory (one reference in the release pool) and retains it,
/// so the pointer owns a reference; an empty pointer for null.
template <typename T>
std::shared_ptr<T> qv_adopt(T* object)
{
    if (!object)
        return nullptr;
    object->retain();
    return qv_engine_allocator<T>::wrap(object);
}

/// Builds plain game objects that the engine never owns: one allocation, life bound to the shared pointers.
template <typename T>
class qv_managed_allocator : public T {
public:
    virtual ~qv_managed_allocator() {}

    /// A new object held only by shared pointers.
    static std::shared_ptr<T> alloc() { return std::make_shared<qv_managed_allocator<T>>(); }
};
