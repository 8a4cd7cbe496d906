/*
 * Turns associated alpha back into straight alpha, in place, for RGBA pixels. The pixel format
 * selects one of two loops, integer or float, together with its sample type and full value.
 */
#include "imgio/Unpremultiply.h"

#include <cstring>
#include <limits>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/Half.h"

namespace lumo {
namespace imgio {
namespace {

template <class T>
void unpremultiplyIntegers(uint8_t* pixels, int64_t count, float full) {
    for (int64_t i = 0; i < count; ++i) {
        T p[4];
        // Copying through a local array avoids any demand on the alignment of the byte buffer.
        std::memcpy(p, pixels + i * sizeof p, sizeof p);
        const float a = static_cast<float>(p[3]);
        if (p[3] == 0 || a == full) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // For 8-bit samples, colour 100 at alpha 128 gives 199.2 and is stored as 199; colour
            // 200 gives 398.4 and is clamped to 255. Clamping comes before the cast, since
            // converting an out-of-range float to an integer is undefined.
            const float v = static_cast<float>(p[c]) * full / a;
            p[c] = v <= 0      ? T(0)
                   : v >= full ? std::numeric_limits<T>::max()
                               : static_cast<T>(v + 0.5f);
        }
        std::memcpy(pixels + i * sizeof p, p, sizeof p);
    }
}

// The converters let half and single precision share one loop. Results are not clamped: 0.75 at
// alpha 0.5 becomes 1.5.
template <class T, class ToFloat, class FromFloat>
void unpremultiplyFloats(uint8_t* pixels, int64_t count, ToFloat toFloat, FromFloat fromFloat) {
    for (int64_t i = 0; i < count; ++i) {
        T p[4];
        std::memcpy(p, pixels + i * sizeof p, sizeof p);
        const float a = toFloat(p[3]);
        // Zero would divide by zero, and one would change nothing.
        if (a == 0.0f || a == 1.0f) {
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            p[c] = fromFloat(toFloat(p[c]) / a);
        }
        std::memcpy(pixels + i * sizeof p, p, sizeof p);
    }
}

}  // namespace

// The format must match the buffer, as it sets the step per pixel: 4 bytes for PfRGBA8, 16 for
// PfRGBA32F.
void unpremultiply(uint8_t* pixels, int64_t count, lumo::imaging::RawPixelFormat format) {
    using namespace lumo::imaging;
    switch (format) {
        case PfRGBA8:
            return unpremultiplyIntegers<uint8_t>(pixels, count, 255.0f);
        case PfRGBA16:
            return unpremultiplyIntegers<uint16_t>(pixels, count, 65535.0f);
        case PfRGBA32:
            // The largest 32-bit value, as single precision holds it.
            return unpremultiplyIntegers<uint32_t>(pixels, count, 4294967296.0f);
        case PfRGBA16F:
            return unpremultiplyFloats<half>(pixels, count, halfToFloat, floatToHalf);
        case PfRGBA32F:
            return unpremultiplyFloats<float>(
                pixels, count, [](float v) { return v; }, [](float v) { return v; });
        default:
            break;
    }
    LUMO_FAIL("false");
    lumo::debug::log(__FILE__, __LINE__, lumo::debug::DEBUG,
                     "Premultiplied alpha unsupported format.");
}

}  // namespace imgio
}  // namespace lumo
