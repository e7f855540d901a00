#pragma once
// A downcast answered from a memo per dynamic type. The hunt's contact callbacks and body pass ask the same
// few "is this node a ..." questions of the same few node types thousands of times a frame, and each
// dynamic_cast walks the class tree comparing type names. Only the first question per dynamic type pays for
// the walk; the answer is a static_cast, so a virtual or ambiguous base does not compile.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace qv {

namespace cached_cast_detail {

/// One remembered answer: a dynamic type, and whether it is the target. An empty type marks a free slot.
struct Answer {
    const std::type_info* type;
    bool isTarget;
};

/// Slots per target type and thread; the hunt asks about a few dozen node types. Once the table is this
/// full, further types are answered by dynamic_cast each time, so no answer is ever wrong.
constexpr std::size_t kSlots = 128;
constexpr std::size_t kMostRemembered = kSlots * 3 / 4;

/// The home slot of a type: type records lie a few dozen bytes apart, so their low bits alone would crowd.
inline std::size_t homeOf(const std::type_info* type)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    return static_cast<std::size_t>((bits * UINT64_C(0x9E3779B97F4A7C15)) >> 57) & (kSlots - 1);
}

/// The answers of one question, per thread, so tests that run hunts side by side never share them. Plain
/// arrays of plain values need no guard on first use.
template <typename Target, typename Source>
struct Memo {
    static inline thread_local Answer answers[kSlots];
    static inline thread_local std::size_t remembered;
};

/// A type asked about for the first time: the class tree is walked once, and the answer kept in its slot.
/// Out of line, so the common case that finds its answer stays small where it is inlined.
template <typename Target, typename Source>
[[gnu::noinline]] bool answerFirstTime(Source* object, const std::type_info* type, std::size_t slot)
{
    using M = Memo<Target, Source>;
    const bool isTarget = dynamic_cast<Target*>(object) != nullptr;
    if (M::remembered < kMostRemembered) {
        M::answers[slot] = Answer{type, isTarget};
        ++M::remembered;
    }
    return isTarget;
}

} // namespace cached_cast_detail

template <typename Target, typename Source>
Target* cachedCast(Source* object)
{
    static_assert(std::is_polymorphic_v<Source>, "the dynamic type is read from the object");
    namespace detail = cached_cast_detail;
    if (!object)
        return nullptr;
    // A type seen from two libraries may own two entries, each answered by its own dynamic_cast.
    const detail::Answer* answers = detail::Memo<Target, Source>::answers;
    const std::type_info* type = &typeid(*object);
    // The table is never full, so the probe ends at the type or at a free slot.
    for (std::size_t slot = detail::homeOf(type);; slot = (slot + 1) & (detail::kSlots - 1)) {
        if (answers[slot].type == type)
            return answers[slot].isTarget ? static_cast<Target*>(object) : nullptr;
        if (!answers[slot].type)
            return detail::answerFirstTime<Target>(object, type, slot) ? static_cast<Target*>(object) : nullptr;
    }
}

} // namespace qv
