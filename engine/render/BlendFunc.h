#pragma once
// Blend factors as the particle and atlas files write them (the usual GL numbers). Headless, only recorded.

#include <cstdint>

namespace engine {

/// The blend factor numbers.
namespace BlendFactor {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
} // namespace BlendFactor

/// Source and destination factors of a blend.
struct BlendFunc {
    uint32_t src = BlendFactor::ONE;
    uint32_t dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    /// No blending: the source replaces the destination.
    static constexpr BlendFunc disable() { return {BlendFactor::ONE, BlendFactor::ZERO}; }
    /// Premultiplied alpha: the default of sprites.
    static constexpr BlendFunc alphaPremultiplied() { return {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA}; }
    /// Straight alpha.
    static constexpr BlendFunc alphaNonPremultiplied() { return {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA}; }
    /// Adds the source to the destination.
    static constexpr BlendFunc additive() { return {BlendFactor::SRC_ALPHA, BlendFactor::ONE}; }
};

} // namespace engine
