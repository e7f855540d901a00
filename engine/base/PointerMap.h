#pragma once
// A map from non-null pointers to small values, in one flat array: the per-target indexes of the scheduler and
// the action manager add and drop keys every frame, which a node-based map pays for with an allocation and a
// pointer hop each time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Open addressing with linear probing; erasing shifts the following keys back, so there are no tombstones
/// and a lookup ends at the first empty slot. Keys must not be null. No iteration: nothing may depend on an
/// order of pointers.
template <typename V>
class PointerMap {
public:
    /// The value of the key, or nullptr. Valid until the next insertion or erasure.
    V* find(const void* key)
    {
        if (_count == 0)
            return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & _mask) {
            Slot& slot = _slots[i];
            if (slot.key == key)
                return &slot.value;
            if (!slot.key)
                return nullptr;
        }
    }
    const V* find(const void* key) const { return const_cast<PointerMap*>(this)->find(key); }

    /// Sets the key's value, adding the key when it is new.
    void set(const void* key, V value)
    {
        if ((_count + 1) * 2 > _slots.size())
            grow();
        std::size_t i = home(key);
        while (_slots[i].key && _slots[i].key != key)
            i = (i + 1) & _mask;
        if (!_slots[i].key)
            ++_count;
        _slots[i] = {key, value};
    }

    /// Forgets the key; an unknown key is ignored.
    void erase(const void* key)
    {
        if (_count == 0)
            return;
        std::size_t hole = home(key);
        while (_slots[hole].key != key) {
            if (!_slots[hole].key)
                return;
            hole = (hole + 1) & _mask;
        }
        // Moves back each following key whose home lies at or before the hole, cyclically.
        for (std::size_t next = (hole + 1) & _mask; _slots[next].key; next = (next + 1) & _mask) {
            const std::size_t wanted = home(_slots[next].key);
            if (((next - wanted) & _mask) >= ((next - hole) & _mask)) {
                _slots[hole] = _slots[next];
                hole = next;
            }
        }
        _slots[hole] = {};
        --_count;
    }

    void clear()
    {
        _slots.assign(_slots.size(), Slot{});
        _count = 0;
    }

    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }

private:
    struct Slot {
        const void* key = nullptr;
        V value{};
    };

    std::size_t home(const void* key) const
    {
        // Objects are at least 16 bytes apart; Fibonacci hashing spreads the rest over the table.
        const auto bits = reinterpret_cast<std::uintptr_t>(key) >> 4;
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> _shift) & _mask;
    }

    void grow()
    {
        std::vector<Slot> old;
        old.swap(_slots);
        const std::size_t capacity = old.empty() ? 64 : old.size() * 2;
        _slots.assign(capacity, Slot{});
        _mask = capacity - 1;
        _shift = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1)
            --_shift;
        _count = 0;
        for (const Slot& slot : old)
            if (slot.key)
                set(slot.key, slot.value);
    }

    std::vector<Slot> _slots;
    std::size_t _mask = 0;
    unsigned _shift = 64;
    std::size_t _count = 0;
};

} // namespace engine
