/*
 * Converts pixels between colour spaces and between sample widths of 1, 2 and 4 bytes, for whole
 * blocks and for single pixels. A block conversion picks the source type from bytesPlane, then the
 * destination type and the shifts between the two depths, and ends in one loop over rows and
 * columns. RGB and gray pairs known to that loop are computed directly; other pairs, gray to gray
 * included, go through the host's conversion, whose one buffer of shorts carries both input and
 * result. The single-pixel path uses the host whatever the two spaces are.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "plugin/rinmoor/src/kernel/ColorTables.h"
#include "plugin/rinmoor/src/kernel/Host.h"
#include "plugin/rinmoor/src/kernel/PixelBlock.h"

namespace KERNEL {

namespace {

// Goes through memcpy, so the address needs no alignment for T and no aliasing rule is broken.
template <typename T>
T load(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Keeps only the low bits that fit T, without clamping: 300 stored as one byte becomes 44.
template <typename T>
void store(unsigned char* at, std::uint32_t value) {
    T narrowed = static_cast<T>(value);
    std::memcpy(at, &narrowed, sizeof narrowed);
}

bool rgbClass(int space) {
    return space == 3 || space == 11 || space == 17;
}
bool grayClass(int space) {
    return space == 1 || space == 10;
}

// Samples per pixel, capped at four: 4 bytes per pixel at 1 byte per plane gives 4. A plane size
// of zero or less gives 0, which avoids the division and makes the callers' channel loops do
// nothing.
int channels(int space) {
    int plane = cColorTable::Entry(cColorTable::colorSpaceBytesPlane, space);
    int pix = cColorTable::Entry(cColorTable::colorSpaceBytesPix, space);
    return plane > 0 ? std::min(pix / plane, 4) : 0;
}

std::uint32_t shifted(std::uint32_t value, unsigned char shift, bool widen) {
    return widen ? value << shift : value >> shift;
}

bool knownWidth(int bytes) {
    return bytes == 1 || bytes == 2 || bytes == 4;
}

}  // namespace

// The loops take their size from this block alone, so dst needs at least as many rows and columns.
// The two unnamed pointers only carry the types S and D; the pixels are reached through Row().
template <typename S, typename D>
void cPixelBlock::Conv(cPixelBlock* dst, S*, D*, unsigned char shift, unsigned char srcShift,
                       unsigned char dstShift, bool widen, bool, unsigned int maxValue) {
    const int columns = Columns(), rows = Rows();
    const int srcChannels = channels(colorSpace), dstChannels = channels(dst->colorSpace);
    // Clamping comes before the shift: a 2-byte sample of 40000 becomes 32767, and 32767 >> 7 is
    // 255, whereas 40000 >> 7 would be 312 and lose its high bit in a byte.
    auto sample = [maxValue](const unsigned char* at, int k) {
        return std::min<std::uint32_t>(load<S>(at + k * sizeof(S)), maxValue);
    };
    enum { kRgb, kGrayToRgb, kRgbToGray, kHost } path = kHost;
    if (rgbClass(dst->colorSpace) && rgbClass(colorSpace)) {
        path = kRgb;
    } else if (rgbClass(dst->colorSpace) && grayClass(colorSpace)) {
        path = kGrayToRgb;
    } else if (grayClass(dst->colorSpace) && rgbClass(colorSpace)) {
        path = kRgbToGray;
    }
    cColorConversion* conversion = nullptr;
    short* comp = nullptr;
    // Without a host this path returns with dst untouched; the direct paths need none. The buffer
    // is fetched once and reused for each pixel.
    if (path == kHost) {
        if (!host) {
            return;
        }
        conversion = host->GetColorConversion(static_cast<unsigned>(colorSpace),
                                              static_cast<unsigned>(dst->colorSpace));
        comp = conversion->Data();
    }
    for (int r = 0; r < rows; ++r) {
        const unsigned char* in = Row(r);
        unsigned char* out = dst->Row(r);
        for (int c = 0; c < columns; ++c, in += bytesPix, out += dst->bytesPix) {
            switch (path) {
                case kRgb:
                    for (int k = 0; k < 3; ++k) {
                        store<D>(out + k * sizeof(D), shifted(sample(in, k), shift, widen));
                    }
                    break;
                case kGrayToRgb: {
                    std::uint32_t v = shifted(sample(in, 0), shift, widen);
                    for (int k = 0; k < 3; ++k) {
                        store<D>(out + k * sizeof(D), v);
                    }
                    break;
                }
                // The weights add up to 256, so three samples of 255 give 255 again. The 64-bit
                // sum cannot overflow, even with 4-byte samples.
                case kRgbToGray: {
                    // Rec. 601 luma weights in 8-bit fixed point.
                    std::uint64_t luma = (77ull * load<S>(in) + 150ull * load<S>(in + sizeof(S)) +
                                          29ull * load<S>(in + 2 * sizeof(S))) >>
                                         8;
                    store<D>(out, shifted(static_cast<std::uint32_t>(luma), shift, widen));
                    break;
                }
                // Samples are brought to the 8-bit scale for the host and scaled back afterwards:
                // a 2-byte 32767 goes in as 32767 >> 7 = 255, and a result of 255 is stored in a
                // 4-byte sample as 255 << 8 = 65280. Input and result share comp, so Convert() has
                // to run after the source channels are written and before a result is read.
                case kHost:
                    for (int k = 0; k < srcChannels; ++k) {
                        std::uint32_t v = load<S>(in + k * sizeof(S));
                        if (widen) {
                            v = std::min<std::uint32_t>(v, maxValue);
                        }
                        comp[k] = static_cast<short>(static_cast<std::uint16_t>(v >> srcShift));
                    }
                    conversion->Convert();
                    for (int k = 0; k < dstChannels; ++k) {
                        store<D>(out + k * sizeof(D),
                                 static_cast<std::uint32_t>(static_cast<std::int32_t>(comp[k]))
                                     << dstShift);
                    }
                    break;
            }
        }
    }
}

// The trueLight routines give the same bytes as the plain ones.
template <typename S, typename D>
void cPixelBlock::ConvTrueLight(cPixelBlock* dst, S* src, D* out, unsigned char shift,
                                unsigned char srcShift, unsigned char dstShift, bool widen,
                                bool flag, unsigned int maxValue) {
    Conv<S, D>(dst, src, out, shift, srcShift, dstShift, widen, flag, maxValue);
}

template <typename S>
void cPixelBlock::ConvertFrom(cPixelBlock* dst, S* src) {
    struct Arguments {
        unsigned char shift, srcShift, dstShift;
        bool widen;
    };
    constexpr int from = sizeof(S);
    constexpr unsigned int maxValue = from == 1 ? 255u : from == 2 ? 32767u : 65535u;
    constexpr unsigned char srcShift = from == 1 ? 0 : from == 2 ? 7 : 8;
    // The type of the pointer passed in selects D, so one lambda serves the three destination
    // widths.
    auto run = [&](auto* out, Arguments a) {
        using D = std::remove_pointer_t<decltype(out)>;
        if (trueLight) {
            ConvTrueLight<S, D>(dst, src, out, a.shift, a.srcShift, a.dstShift, a.widen, false,
                                maxValue);
        } else {
            Conv<S, D>(dst, src, out, a.shift, a.srcShift, a.dstShift, a.widen, false, maxValue);
        }
    };
    // Bit depth of a sample in the conversion's terms: 8, 15 (2-byte samples) or 16.
    constexpr int bitsFrom = from == 1 ? 8 : from == 2 ? 15 : 16;
    // From 1 byte to 2 the shift is 15 - 8 = 7 with widen set, so 255 becomes 32640. From 4 bytes
    // to 1 it is 8 with widen clear, so 65535 becomes 255. Equal widths shift by 0.
    auto arguments = [&](int to) {
        int bitsTo = to == 1 ? 8 : to == 2 ? 15 : 16;
        int difference = bitsTo > bitsFrom ? bitsTo - bitsFrom : bitsFrom - bitsTo;
        unsigned char dstShift = to == 1 ? 0 : to == 2 ? 7 : 8;
        return Arguments{static_cast<unsigned char>(difference), srcShift, dstShift,
                         bitsTo > bitsFrom};
    };
    switch (dst->bytesPlane) {
        case 1:
            run(reinterpret_cast<std::uint8_t*>(dst->data), arguments(1));
            break;
        case 2:
            run(reinterpret_cast<std::uint16_t*>(dst->data), arguments(2));
            break;
        case 4:
            run(reinterpret_cast<std::uint32_t*>(dst->data), arguments(4));
            break;
        default:
            break;
    }
}

// An unsupported width or a null data pointer on either side makes this a silent no-op. Sizes are
// not compared here, so the caller must have matched them, as Copy(cPixelBlock*) does.
void cPixelBlock::Convert(cPixelBlock* dst) {
    if (!knownWidth(bytesPlane) || !knownWidth(dst->bytesPlane) || !data || !dst->data) {
        return;
    }
    switch (bytesPlane) {
        case 1:
            ConvertFrom(dst, reinterpret_cast<std::uint8_t*>(data));
            break;
        case 2:
            ConvertFrom(dst, reinterpret_cast<std::uint16_t*>(data));
            break;
        default:
            ConvertFrom(dst, reinterpret_cast<std::uint32_t*>(data));
            break;
    }
}

// Samples lie packed one after another at src and dst, with the width the table gives for each
// space. Without a host or a known width, dst stays as it was.
void cPixel::Convert(char* src, char* dst, int srcSpace, int dstSpace) {
    int from = cColorTable::Entry(cColorTable::colorSpaceBytesPlane, srcSpace);
    int to = cColorTable::Entry(cColorTable::colorSpaceBytesPlane, dstSpace);
    if (!knownWidth(from) || !knownWidth(to) || !host) {
        return;
    }
    cColorConversion* conversion =
        host->GetColorConversion(static_cast<unsigned>(srcSpace), static_cast<unsigned>(dstSpace));
    short* comp = conversion->Data();
    const unsigned char* in = reinterpret_cast<unsigned char*>(src);
    for (int k = 0; k < channels(srcSpace); ++k) {
        std::uint32_t v = from == 1   ? load<std::uint8_t>(in + k)
                          : from == 2 ? load<std::uint16_t>(in + 2 * k)
                                      : load<std::uint32_t>(in + 4 * k);
        // 32767 >> 7 is 255, the top of the 8-bit scale; larger 2-byte values bound for 4-byte
        // samples are held at that same 255.
        if (from == 2 && to == 4 && v >= 32768) {
            v = 255;
        } else if (from == 2) {
            v >>= 7;
        } else if (from == 4) {
            v = static_cast<std::uint16_t>(v >> 8);
        }
        comp[k] = static_cast<short>(v);
    }
    conversion->Convert();
    unsigned char* out = reinterpret_cast<unsigned char*>(dst);
    for (int k = 0; k < channels(dstSpace); ++k) {
        // Scaling back up turns 255 into 32640 in a 2-byte sample and 65280 in a 4-byte one.
        std::uint32_t v = static_cast<std::uint32_t>(static_cast<std::int32_t>(comp[k]));
        if (to == 1) {
            store<std::uint8_t>(out + k, v & 0xFF);
        } else if (to == 2) {
            store<std::uint16_t>(out + 2 * k, v << 7);
        } else {
            store<std::uint32_t>(out + 4 * k, v << 8);
        }
    }
}

}  // namespace KERNEL
