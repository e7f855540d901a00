#pragma once
// How a game node names itself in a shared or weak pointer without ever throwing.
// The engine keeps nodes alive by its own count (parents, actions, the release pool), so a node can live
// on after the last shared pointer to it is gone; std::enable_shared_from_this would then throw
// std::bad_weak_ptr. Here a node's own pointer takes an engine reference of its own when no shared
// pointer holds it, and its weak handle follows the node's life, not the life of some shared pointer.

#include "module/util/QVAllocator.h"

#include <memory>
#include <type_traits>

template <typename T>
class QVShared;

/// A handle on a game node that does not keep it alive: `lock` gives a pointer that holds the node while
/// it lives, however the node is owned, and an empty one once the engine has let it go.
template <typename T>
class qv_weak {
public:
    qv_weak() = default;

    /// The same node seen as one of its bases.
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    qv_weak(const qv_weak<U>& other) : _object(other._object), _alive(other._alive)
    {
    }

    /// The node, held until the pointer goes; empty when the node is gone or being destroyed.
    std::shared_ptr<T> lock() const { return expired() ? nullptr : _object->template sharedSelf<T>(); }

    /// True once the node is gone or being destroyed (its last engine reference was dropped).
    bool expired() const { return _alive.expired() || _object->referenceCount() == 0; }

private:
    template <typename>
    friend class qv_weak;
    template <typename>
    friend class QVShared;

    qv_weak(T* object, std::weak_ptr<void> alive) : _object(object), _alive(std::move(alive)) {}

    T* _object = nullptr;
    // Expires with the node: the node owns the only strong count of it.
    std::weak_ptr<void> _alive;
};

/// Base of the game nodes that hand themselves out. It keeps std::enable_shared_from_this's link between
/// the node and its shared pointers but hides its forms, which throw for a node only the engine holds.
/// `T` is the class deriving from it; it is an engine object (engine::Ref).
template <typename T>
class QVShared : public std::enable_shared_from_this<T> {
public:
    /// This node in a shared pointer: joins the pointers that hold it when there are any; otherwise takes
    /// an engine reference of its own, and later calls join that pointer while it lives. Empty while the
    /// node is being destroyed. `U` names a class derived from `T` that this node is.
    template <typename U = T>
    std::shared_ptr<U> sharedSelf()
    {
        std::shared_ptr<T> held = std::enable_shared_from_this<T>::weak_from_this().lock();
        if (!held) {
            T* object = static_cast<T*>(this);
            if (object->referenceCount() == 0)
                return nullptr;
            // The link expired, so the new pointer takes its place (the standard re-links only then).
            held = qv_adopt(object);
        }
        return std::static_pointer_cast<U>(held);
    }

    /// A handle that stays valid while the node lives, however it is owned, and is empty afterwards.
    template <typename U = T>
    qv_weak<U> weakSelf()
    {
        if (!_alive)
            _alive = std::make_shared<char>();
        return qv_weak<U>(static_cast<U*>(static_cast<T*>(this)), _alive);
    }

protected:
    QVShared() = default;
    ~QVShared() = default;

private:
    // The throwing and the easily misread forms stay out of reach of the game's code.
    using std::enable_shared_from_this<T>::shared_from_this;
    using std::enable_shared_from_this<T>::weak_from_this;

    // Made on the first weak handle; dies with the node, which expires every handle.
    std::shared_ptr<void> _alive;
};
