/*
 * Converts blocks of pixels between colour modes, and to monitor colours, through the host's
 * colour-space suite. Each operation acquires the suite, describes source and target as a Layout,
 * and sends every row in pieces through a buffer of four-slot colours: load, convert, store.
 * Sample depths are adjusted while loading and storing, so the host sees one depth per call. If an
 * argument is rejected or the suite is unavailable, the target is left untouched.
 */
#include "classic/host/ColourConverterPS.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/hostapi/Suites.h"

namespace {

// The most colours one call of the suite can take: its count is 16-bit.
constexpr int kMaxColours = 32767;

struct ModeInfo {
    int channels;
    int16 space;
};

// Channels and host colour space of a mode; false for a mode outside the table.
bool LookUpMode(ColourMode mode, ModeInfo* info) {
    // Rows are picked by the numeric value of the mode, so their order must match the enumeration.
    static const ModeInfo kModes[] = {{3, 0}, {4, 2}, {1, 4}, {3, 3}};
    const int index = static_cast<int>(mode);
    if (index < 0 || index > 3) {
        return false;
    }
    *info = kModes[index];
    return true;
}

// One image as the operations describe it.
struct Layout {
    bool wide;  // 16-bit samples
    // All strides are in bytes, so planar and interleaved data can be described alike: interleaved
    // 8-bit RGB has pixel stride 3 and channel stride 1.
    int pixelStride;
    int rowStride;
    int channelStride;
    unsigned char* data;
};

Layout MakeLayout(int depth, int pixelStride, int rowStride, int channelStride, void* data) {
    // Any depth other than 1 is taken as 16-bit.
    return {depth != 1, pixelStride, rowStride, channelStride, static_cast<unsigned char*>(data)};
}

unsigned Read(const Layout& image, const unsigned char* at) {
    if (!image.wide) {
        return *at;
    }
    uint16_t value;
    // Copied bytewise because strides in bytes do not guarantee that a 16-bit sample is aligned.
    std::memcpy(&value, at, sizeof value);
    return value;
}

void Write(const Layout& image, unsigned char* at, unsigned value) {
    if (!image.wide) {
        *at = static_cast<unsigned char>(value);
        return;
    }
    const uint16_t wide = static_cast<uint16_t>(value);
    std::memcpy(at, &wide, sizeof wide);
}

// 8-bit to the host's 16-bit range (255 becomes 32768) and back (32768 becomes
// 255, 32767 254); values above 32768 saturate at 255.
unsigned Widen(unsigned v) {
    // The fraction is dropped: 128 gives 16448.25, which becomes 16448.
    return static_cast<unsigned>(v * 128.50196078431372);
}
unsigned Narrow(unsigned v) {
    // The limit matters for samples above 32768: 65535 would give 509, which does not fit in the 8
    // bits it is stored in. Fractions are dropped, so 16384 gives 127.
    return std::min(255u, static_cast<unsigned>(v * 0.007781982421875));
}

// Holds the colour-space suite for the length of one operation.
class SuiteUse {
public:
    // On any failure the suite stays null, and callers must check Suite() before using it.
    explicit SuiteUse(FilterRecord* record) {
        if (record == nullptr || record->sSPBasic == nullptr ||
            record->sSPBasic->AcquireSuite == nullptr) {
            return;
        }
        _basic = record->sSPBasic;
        const void* suite = nullptr;
        if (_basic->AcquireSuite(kPSColorSpaceSuite, kPSColorSpaceSuiteVersion1, &suite) !=
                kSPNoError ||
            suite == nullptr) {
            _basic = nullptr;
            return;
        }
        _suite = static_cast<const PSColorSpaceSuite1*>(suite);
    }
    ~SuiteUse() {
        // Released only if it was acquired, so that the host's count of users stays balanced.
        if (_suite != nullptr && _basic->ReleaseSuite != nullptr) {
            _basic->ReleaseSuite(kPSColorSpaceSuite, kPSColorSpaceSuiteVersion1);
        }
    }
    // A copy would release the same suite a second time.
    SuiteUse(const SuiteUse&) = delete;
    SuiteUse& operator=(const SuiteUse&) = delete;

    const PSColorSpaceSuite1* Suite() const { return _suite; }

private:
    SPBasicSuite* _basic = nullptr;
    const PSColorSpaceSuite1* _suite = nullptr;
};

// Fills `count` four-slot colours from the pixels at `row`: leading slots 0,
// the channels in the last ones, each sample passed through `map`.
template <typename Slot, typename Map>
void FillColours(const Layout& image, const unsigned char* row, int channels, int count,
                 Slot (*colours)[4], Map map) {
    for (int x = 0; x < count; ++x) {
        const unsigned char* pixel = row + static_cast<ptrdiff_t>(x) * image.pixelStride;
        Slot* colour = colours[x];
        // RGB leaves slot 0 at zero and fills slots 1 to 3, a single channel goes into slot 3, and
        // four channels leave nothing to clear.
        for (int k = 0; k < 4 - channels; ++k) {
            colour[k] = 0;
        }
        for (int k = 0; k < channels; ++k) {
            colour[4 - channels + k] = static_cast<Slot>(
                map(Read(image, pixel + static_cast<ptrdiff_t>(k) * image.channelStride)));
        }
    }
}

// The reverse of FillColours: takes the channels from the last slots. Other bytes within the pixel
// stride, such as a fourth byte beside RGB, are not touched.
template <typename Slot, typename Map>
void StoreColours(const Layout& image, unsigned char* row, int channels, int count,
                  const Slot (*colours)[4], Map map) {
    for (int x = 0; x < count; ++x) {
        unsigned char* pixel = row + static_cast<ptrdiff_t>(x) * image.pixelStride;
        for (int k = 0; k < channels; ++k) {
            Write(image, pixel + static_cast<ptrdiff_t>(k) * image.channelStride,
                  map(colours[x][4 - channels + k]));
        }
    }
}

// The map for samples that already have the depth of the call.
unsigned Same(unsigned v) {
    return v;
}

// Converts every row of `size` piece by piece: `fill` loads `count` pixels
// starting at a column, `call` converts them and answers whether the host did,
// `store` writes them back. Stops at the first refused call.
template <typename Fill, typename Call, typename Store>
void EachPiece(const wxSize& size, Fill fill, Call call, Store store) {
    for (int y = 0; y < size.GetHeight(); ++y) {
        for (int x = 0; x < size.GetWidth(); x += kMaxColours) {
            // A row of 40000 pixels is sent as 32767 and then 7233, so the count fits the host's
            // 16-bit parameter. An empty size makes no call at all.
            const int count = std::min(kMaxColours, size.GetWidth() - x);
            fill(y, x, count);
            // Pieces stored before the refusal stay converted, and the rest of the target keeps
            // its old content.
            if (!call(count)) {
                return;
            }
            store(y, x, count);
        }
    }
}

unsigned char* PixelAt(const Layout& image, int y, int x) {
    // The products are formed as ptrdiff_t, because row times stride can exceed an int in a large
    // image.
    return image.data + static_cast<ptrdiff_t>(y) * image.rowStride +
           static_cast<ptrdiff_t>(x) * image.pixelStride;
}

template <typename Slot>
void ConvertRows(const wxSize& size, const Layout& src, const ModeInfo& from, const Layout& dst,
                 const ModeInfo& to, bool wide,
                 SPErr (*convert)(int16, int16, Slot (*)[4], int16)) {
    // One buffer, as long as the longest piece, serves all pieces. The host converts the colours
    // in it in place.
    std::vector<Slot> storage(static_cast<size_t>(std::min(size.GetWidth(), kMaxColours)) * 4);
    Slot(*colours)[4] = reinterpret_cast<Slot(*)[4]>(storage.data());
    EachPiece(
        size,
        [&](int y, int x, int count) {
            // Only an 8-bit source in a 16-bit call needs widening. A source that is already
            // 16-bit is passed on as it is.
            if (wide && !src.wide) {
                FillColours(src, PixelAt(src, y, x), from.channels, count, colours, Widen);
            } else {
                FillColours(src, PixelAt(src, y, x), from.channels, count, colours, Same);
            }
        },
        [&](int count) {
            return convert(from.space, to.space, colours, static_cast<int16>(count)) == kSPNoError;
        },
        [&](int y, int x, int count) {
            // The counterpart on the way out: the results of a 16-bit call are narrowed for an
            // 8-bit target.
            if (wide && !dst.wide) {
                StoreColours(dst, PixelAt(dst, y, x), to.channels, count, colours, Narrow);
            } else {
                StoreColours(dst, PixelAt(dst, y, x), to.channels, count, colours, Same);
            }
        });
}

}  // namespace

void ColourConverterPS::Convert(const wxSize& size, ColourMode srcMode, int srcDepth,
                                int srcPixelStride, int srcRowStride, int srcChannelStride,
                                void* src, ColourMode dstMode, int dstDepth, int dstPixelStride,
                                int dstRowStride, int dstChannelStride, void* dst) {
    ModeInfo from{};
    ModeInfo to{};
    if (src == nullptr || dst == nullptr || !LookUpMode(srcMode, &from) ||
        !LookUpMode(dstMode, &to)) {
        return;
    }
    // Must live until the rows are done, since its destructor gives the suite back to the host.
    SuiteUse use(_record);
    if (use.Suite() == nullptr) {
        return;
    }
    const Layout in = MakeLayout(srcDepth, srcPixelStride, srcRowStride, srcChannelStride, src);
    const Layout out = MakeLayout(dstDepth, dstPixelStride, dstRowStride, dstChannelStride, dst);
    // The 8-bit call is used only when both sides are 8-bit. If either one is 16-bit, the work is
    // done in 16 bits so that its precision is not lost before the conversion.
    if (!in.wide && !out.wide) {
        if (use.Suite()->Convert8 != nullptr) {
            ConvertRows<uint8>(size, in, from, out, to, false, use.Suite()->Convert8);
        }
    } else if (use.Suite()->Convert16 != nullptr) {
        ConvertRows<uint16>(size, in, from, out, to, true, use.Suite()->Convert16);
    }
}

void ColourConverterPS::ToDisplayRGB(const wxSize& size, ColourMode mode, int depth,
                                     int pixelStride, int rowStride, int channelStride, void* src,
                                     unsigned char* dst) {
    ModeInfo from{};
    // Unlike Convert, this accepts only depths 1 and 2.
    if (src == nullptr || dst == nullptr || (depth != 1 && depth != 2) ||
        !LookUpMode(mode, &from)) {
        return;
    }
    SuiteUse use(_record);
    if (use.Suite() == nullptr || use.Suite()->ConvertToMonitorRGB == nullptr) {
        return;
    }
    const Layout in = MakeLayout(depth, pixelStride, rowStride, channelStride, src);
    // The target is packed 8-bit RGB without padding between rows, so it must hold width * height
    // * 3 bytes.
    const Layout out = MakeLayout(1, 3, size.GetWidth() * 3, 1, dst);
    const size_t entries = static_cast<size_t>(std::min(size.GetWidth(), kMaxColours)) * 4;
    // The monitor call reads one buffer and writes another, so two are needed here.
    std::vector<uint8> inStorage(entries);
    std::vector<uint8> outStorage(entries);
    Color8* inColours = reinterpret_cast<Color8*>(inStorage.data());
    Color8* outColours = reinterpret_cast<Color8*>(outStorage.data());
    EachPiece(
        size,
        [&](int y, int x, int count) {
            if (in.wide) {
                // The monitor call takes 8-bit colours only, so 16-bit samples are narrowed while
                // loading.
                FillColours(in, PixelAt(in, y, x), from.channels, count, inColours, Narrow);
            } else {
                FillColours(in, PixelAt(in, y, x), from.channels, count, inColours, Same);
            }
        },
        [&](int count) {
            return use.Suite()->ConvertToMonitorRGB(from.space, inColours, outColours,
                                                    static_cast<int16>(count)) == kSPNoError;
        },
        [&](int y, int x, int count) {
            // The monitor's red, green and blue are taken from slots 1 to 3, and slot 0 is
            // ignored.
            StoreColours(out, PixelAt(out, y, x), 3, count, outColours, Same);
        });
}

void ColourConverterPS::ToRGBImage(const wxSize& size, ColourMode mode, int depth, int pixelStride,
                                   int rowStride, int channelStride, void* src,
                                   unsigned char* dst) {
    // Fixes the target to packed 8-bit RGB, the layout wxImage uses for its data. This goes
    // through the general conversion, not the one to monitor colours.
    Convert(size, mode, depth, pixelStride, rowStride, channelStride, src, ColourModeRGB, 1, 3,
            3 * size.GetWidth(), 1, dst);
}

void ColourConverterPS::ToRGB(const wxSize& size, ColourMode mode, int depth, int pixelStride,
                              int rowStride, int channelStride, void* src, int dstDepth,
                              int dstPixelStride, int dstRowStride, int dstChannelStride,
                              void* dst) {
    // Here the caller describes the target, so it can be 16-bit, planar or padded.
    Convert(size, mode, depth, pixelStride, rowStride, channelStride, src, ColourModeRGB, dstDepth,
            dstPixelStride, dstRowStride, dstChannelStride, dst);
}

void ColourConverterPS::FromRGB(const wxSize& size, ColourMode mode, int depth, int pixelStride,
                                int rowStride, int channelStride, void* src, int dstDepth,
                                int dstPixelStride, int dstRowStride, int dstChannelStride,
                                void* dst) {
    // The mode belongs to the target here, while the first depth and strides describe the RGB
    // source.
    Convert(size, ColourModeRGB, depth, pixelStride, rowStride, channelStride, src, mode, dstDepth,
            dstPixelStride, dstRowStride, dstChannelStride, dst);
}
