#pragma once

#include <cstdint>

namespace lumo {
namespace pluginfilter {

// The colour effects' 11-bit tone domain: black 0, white 2047 for every channel. Both ways
// round to the nearest step, so that an 8-bit value survives the round trip unchanged and a
// 16-bit value moves at most half a step of the domain once and then stays: stacked neutral
// effects neither darken nor drift.
namespace tone {

constexpr int32_t kWhite = 2047;

constexpr int32_t from8(uint32_t v) {
    return static_cast<int32_t>((v * 2047u + 127u) / 255u);
}

constexpr int32_t from16(uint32_t v) {
    return static_cast<int32_t>((v * 2047u + 32767u) / 65535u);
}

// Values below 0 give 0, values of 2047 and more white.
constexpr uint8_t to8(int32_t t) {
    return t <= 0 ? 0 : (t >= kWhite ? 255 : static_cast<uint8_t>((t * 255 + 1023) / 2047));
}

constexpr uint16_t to16(int32_t t) {
    return t <= 0 ? 0 : (t >= kWhite ? 65535 : static_cast<uint16_t>((t * 65535 + 1023) / 2047));
}

}  // namespace tone

}  // namespace pluginfilter
}  // namespace lumo
