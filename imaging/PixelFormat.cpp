/*
 * Answers questions about packed pixel format codes by taking their bit fields apart or by
 * searching the fixed format lists. It keeps no state.
 */
#include "imaging/PixelFormat.h"

#include <string>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace imaging {

namespace {

bool contains(const RawPixelFormat* begin, const RawPixelFormat* end, RawPixelFormat format) {
    for (const RawPixelFormat* it = begin; it != end; ++it) {
        if (*it == format) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Letters come from the channel bits, in reverse when the order bit is set, then the bits per
// channel and the sample type. PfL16F gives "L16f"; PfInvalid has no channels and gives "0?".
lumo::text::FastString<char> pixelFormatToString(RawPixelFormat format) {
    static const struct {
        uint32_t flag;
        char letter;
    } channels[] = {{0x8000, 'R'}, {0x10000, 'G'}, {0x20000, 'B'}, {0x40000, 'A'}, {0x80000, 'L'}};
    const uint32_t code = format;
    const bool reversed = (code & 0x100000u) != 0;
    std::string name;
    for (int i = 0; i < 5; ++i) {
        const auto& channel = channels[reversed ? 4 - i : i];
        if (code & channel.flag) {
            name += channel.letter;
        }
    }
    name += std::to_string(RAW_PF_EXTRACT_BITS(code));
    const uint32_t type = RAW_PF_EXTRACT_TYPE(code);
    name += type == RAW_PF_UINT ? 'u' : type == RAW_PF_FLOAT ? 'f' : '?';
    return lumo::text::FastString<char>(name);
}

// Compares channel count, sample type and depth, but not which channels are present, so PfL8
// passes for PfR8. Neither argument may be PfInvalid.
bool isConvertible(RawPixelFormat source, RawPixelFormat dest) {
    LUMO_ASSERT(source != PfInvalid && dest != PfInvalid);
    const uint32_t sourceType = RAW_PF_EXTRACT_TYPE(source);
    const uint32_t destType = RAW_PF_EXTRACT_TYPE(dest);
    const uint32_t sourceBits = RAW_PF_EXTRACT_BITS(source);
    const uint32_t destBits = RAW_PF_EXTRACT_BITS(dest);
    if (RAW_PF_EXTRACT_NUM_CHANNELS(source) > RAW_PF_EXTRACT_NUM_CHANNELS(dest)) {
        return false;
    }
    // Integer samples never stand for float ones.
    if (sourceType < destType) {
        return false;
    }
    if (sourceType == destType && sourceBits > destBits) {
        return false;
    }
    if (sourceType == RAW_PF_FLOAT && destType == RAW_PF_UINT) {
        // Float data may be up to twice as deep as the integers asked for: 16F passes for 8 bits
        // and 32F for 16, but 32F fails for 8.
        return sourceBits <= 2 * destBits;
    }
    return true;
}

bool isConversionFormat(RawPixelFormat format) {
    return contains(std::begin(kConversionFormats), std::end(kConversionFormats), format);
}

// Narrower than isConversionFormat(): PfA8 is refused here and accepted there, while PfBGRA32F is
// in neither list.
bool isStorageFormat(RawPixelFormat format) {
    return contains(std::begin(kStorageFormats), std::end(kStorageFormats), format);
}

}  // namespace imaging
}  // namespace lumo
