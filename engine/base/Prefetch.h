#pragma once
// Asks the processor for an object's first cache lines a little before a walk reaches it.

namespace engine {

/// Prefetches the first `lines` cache lines (64 bytes each) of the object; a null object is left alone.
/// Always inlined, and best called in the walk's own loop: GCC drops a call that is left out of line as a
/// call without effect, prefetches and all.
[[gnu::always_inline]] inline void prefetchObject(const void* object, int lines)
{
    if (!object)
        return;
    const char* bytes = static_cast<const char*>(object);
    for (int line = 0; line < lines; ++line)
        __builtin_prefetch(bytes + 64 * line);
}

} // namespace engine
