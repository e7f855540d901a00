#pragma once
// Callbacks waiting for the host's answer, named by the 64-bit handle that travels to the host.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

/// The waiting callbacks of the host bridge. A handle names the callback's heap copy and is passed to
/// the host whole (64 bits); it is looked up here before use, so a handle that the bridge never issued,
/// or one that was already answered, is ignored instead of being dereferenced. Handles are never
/// reused (an address would be, once freed), so a late repeat of an old answer cannot reach a newer
/// request. Main thread only: the result functions look handles up inside their main-thread closures.
class CallbackHandles {
public:
    /// Keeps a copy of the callback and answers its handle; 0 for an empty callback.
    template <typename Callback>
    std::uint64_t issue(Callback callback)
    {
        if (!callback)
            return 0;
        const std::uint64_t handle = _next++;
        _pending.emplace(handle, std::make_unique<Typed<Callback>>(std::move(callback)));
        return handle;
    }

    /// Removes and answers the callback of the handle; empty when the handle is unknown, already
    /// answered, or names a callback of another type (which then stays waiting for its own answer).
    template <typename Callback>
    std::optional<Callback> take(std::uint64_t handle)
    {
        const auto found = _pending.find(handle);
        if (found == _pending.end())
            return std::nullopt;
        auto* typed = dynamic_cast<Typed<Callback>*>(found->second.get());
        if (!typed)
            return std::nullopt;
        std::optional<Callback> callback(std::move(typed->callback));
        _pending.erase(found);
        return callback;
    }

    /// Forgets a handle whose request never reached the host.
    void drop(std::uint64_t handle) { _pending.erase(handle); }

    /// Number of callbacks still waiting.
    std::size_t pending() const { return _pending.size(); }

private:
    struct Pending {
        virtual ~Pending() = default;
    };
    template <typename Callback>
    struct Typed : Pending {
        explicit Typed(Callback c) : callback(std::move(c)) {}
        Callback callback;
    };

    // Above 32 bits, so that a host that cut a handle to 32 bits would name nothing.
    std::uint64_t _next = 0x1'0000'0001ull;
    std::unordered_map<std::uint64_t, std::unique_ptr<Pending>> _pending;
};
