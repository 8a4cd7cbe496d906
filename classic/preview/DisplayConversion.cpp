/*
 * Draws the samples of a PreviewBuffer into a wxImage in a chosen channel mode, or copies one
 * channel into the caller's memory, scaled by num / den. PreviewBuffer::CopyToImage uses the RGB
 * display copy where that serves the mode, and otherwise picks a copy function by colour mode,
 * layout and depth. These end in CopyNative or CopyRGB, which fetch a Plane of pointer and byte
 * steps, settle what to draw in a Shown and pass both to Show. A request that fails a check leaves
 * its destination as it was. Gray2RGB and RGB2Gray stand apart and work on plain memory.
 */
#include "classic/preview/DisplayConversion.h"

#include <wx/image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "classic/preview/DisplaySampling.h"
#include "classic/preview/HostCopy.h"
#include "classic/preview/PreviewBuffer.h"

namespace {

using display_sampling::Sampling;
using display_sampling::Usable;

// `pixel` is called as pixel(x, y, o), with a position counted from the Plane's base and three
// bytes to fill. As a template argument it can be inlined into the loop.
template <class Pixel>
void WriteImage(const Sampling& s, wxImage* image, const Pixel& pixel) {
    display_sampling::WriteImage(s, image->GetWidth(), image->GetHeight(), image->GetData(), pixel);
}

using PixelFunction = unsigned char (*)(unsigned char, unsigned char, unsigned char);
using DiffFunction = void (*)(unsigned char, unsigned char, unsigned char, unsigned char,
                              unsigned char, unsigned char, unsigned char*, unsigned char*,
                              unsigned char*);

// The limits must be applied before narrowing: a cast alone would turn 300 into 44 and -1 into
// 255.
unsigned char Clamp(int v) {
    return static_cast<unsigned char>(std::min(255, std::max(0, v)));
}

// Samples of one buffer from the request's first stored pixel.
struct Plane {
    // Points into the buffer's own memory and is not owned; null until a fetch succeeds.
    const unsigned char* base = nullptr;
    // The steps are in bytes, not samples: interleaved 16-bit RGB has a column step of 6 and a
    // channel step of 2.
    int col = 0;
    int row = 0;
    int plane = 0;
};

// The offset is computed in ptrdiff_t because a large buffer exceeds int: row 40000 with 60000
// bytes a row is 2.4 billion. Copying the bytes avoids an unaligned access when the steps lead to
// an odd address.
template <typename T>
unsigned Read(const Plane& p, int x, int y, int c) {
    T v;
    std::memcpy(&v,
                p.base + static_cast<ptrdiff_t>(y) * p.row + static_cast<ptrdiff_t>(x) * p.col +
                    static_cast<ptrdiff_t>(c) * p.plane,
                sizeof v);
    return v;
}

// 16-bit samples go up to 32768 and have to be scaled; a plain cast would keep just the low byte
// and turn that maximum into 0.
template <typename T>
unsigned char ToByte(unsigned v) {
    if constexpr (sizeof(T) == 1) {
        return static_cast<unsigned char>(v);
    } else {
        return Reduce16to8(v);
    }
}

// The pixel kinds: each gives its composite as three bytes and its stored
// channels as bytes.
template <typename T>
struct Grey {
    Plane p;
    void Composite(int x, int y, unsigned char* o) const { o[0] = o[1] = o[2] = Stored(x, y, 0); }
    // The channel argument is ignored, as a grey buffer is read from channel 0 whatever is asked.
    unsigned char Stored(int x, int y, int) const { return ToByte<T>(Read<T>(p, x, y, 0)); }
};

// RGB and Lab: the three stored channels are the composite.
template <typename T>
struct Triple {
    Plane p;
    void Composite(int x, int y, unsigned char* o) const {
        for (int c = 0; c < 3; ++c) {
            o[c] = Stored(x, y, c);
        }
    }
    // Does not check `c`. Callers must keep it within the stored channels, as
    // copyInterleavedChannelToImage does by asking the buffer and LabShown by giving only 0 to 2.
    unsigned char Stored(int x, int y, int c) const { return ToByte<T>(Read<T>(p, x, y, c)); }
};

// The host's CMYK samples, in which the largest value means no ink.
template <typename T>
struct Cmyk {
    Plane p;
    void Composite(int x, int y, unsigned char* o) const {
        // Each of the first three channels is scaled by the fourth. With 255 for no ink, 200 under
        // a black value of 128 gives 200 * 128 / 255 = 100, and a black value of 0 gives 0.
        const uint32_t k = Read<T>(p, x, y, 3);
        for (int c = 0; c < 3; ++c) {
            const uint32_t v = Read<T>(p, x, y, c);
            if constexpr (sizeof(T) == 1) {
                o[c] = static_cast<unsigned char>(v * k / 255);
            } else {
                // Full scale is 32768, so the shift by 15 divides by it: 32768 * 32768 is 2 to the
                // power of 30, which fits 32 bits and comes back as 32768.
                o[c] = ToByte<T>((v * k) >> 15);
            }
        }
    }
    // The ink is shown as stored, so an area without ink appears white.
    unsigned char Stored(int x, int y, int c) const { return ToByte<T>(Read<T>(p, x, y, c)); }
};

enum class Shows { Composite, Function, Stored, Difference };

// What Show draws for each pixel. Only the field that belongs to `kind` is read: `function` for
// Function, `channel` for Stored, `difference` for Difference. A default object means the
// composite, which is how modes with no meaning for a buffer are shown.
struct Shown {
    Shows kind = Shows::Composite;
    PixelFunction function = nullptr;
    DiffFunction difference = nullptr;
    int channel = 0;
};

PixelFunction PixelFunctionOf(ChannelMode mode) {
    // Indexed by the ChannelMode value, 0 to 23. The entries not listed are null, like those for
    // inks and Lab channels, so reordering the enum means reordering this table.
    static const PixelFunction table[24] = {
        nullptr, ChannelR, ChannelG, ChannelB,  nullptr, nullptr, nullptr,  nullptr,
        nullptr, nullptr,  nullptr,  Luminance, ChromaA, ChromaB, ChromaAB, nullptr};
    return mode >= 0 && mode < 24 ? table[mode] : nullptr;
}

DiffFunction DiffFunctionOf(ChannelMode mode) {
    switch (mode) {
        case ChannelModeDiff:
            return ChannelDiff;
        case ChannelModeDiffOverlayOrig:
            return ChannelDiffOverlayOrig;
        case ChannelModeDiffOverlayFilt:
            return ChannelDiffOverlayFilt;
        default:
            return nullptr;
    }
}

// Relies on the four signal modes, 11 to 14, being consecutive in the enum.
bool IsSignal(ChannelMode mode) {
    return mode >= ChannelModeLuminance && mode <= ChannelModeChromaAB;
}

bool IsChannel(ChannelMode mode) {
    return mode >= ChannelModeRed && mode <= ChannelModeBlue;
}

// Call it only for modes that IsSignal or IsChannel accepts. Other modes find null in the table,
// and Show would call it.
Shown ShowFunction(ChannelMode mode) {
    Shown shown;
    shown.kind = Shows::Function;
    shown.function = PixelFunctionOf(mode);
    return shown;
}

Shown ShowStored(int channel) {
    Shown shown;
    shown.kind = Shows::Stored;
    shown.channel = channel;
    return shown;
}

// The difference modes when an original to compare with was found, else the
// composite.
Shown ShowDifference(ChannelMode mode, bool original) {
    Shown shown;
    if (original) {
        shown.kind = Shows::Difference;
        shown.difference = DiffFunctionOf(mode);
    }
    return shown;
}

// `original` is read only for Shows::Difference. In the other cases it may wrap a Plane that was
// never fetched, whose base is null.
template <class Source>
void Show(const Sampling& s, wxImage* image, const Source& source, const Source& original,
          const Shown& shown) {
    switch (shown.kind) {
        case Shows::Composite:
            WriteImage(s, image,
                       [&](int x, int y, unsigned char* o) { source.Composite(x, y, o); });
            break;
        case Shows::Function: {
            const PixelFunction fn = shown.function;
            WriteImage(s, image, [&](int x, int y, unsigned char* o) {
                unsigned char t[3];
                // The function sees the composite, not the stored samples: the luminance of a CMYK
                // pixel is that of its three ink values after black is applied.
                source.Composite(x, y, t);
                o[0] = o[1] = o[2] = fn(t[0], t[1], t[2]);
            });
            break;
        }
        case Shows::Stored: {
            const int c = shown.channel;
            WriteImage(s, image, [&](int x, int y, unsigned char* o) {
                o[0] = o[1] = o[2] = source.Stored(x, y, c);
            });
            break;
        }
        case Shows::Difference: {
            const DiffFunction fn = shown.difference;
            WriteImage(s, image, [&](int x, int y, unsigned char* o) {
                unsigned char t1[3];
                unsigned char t2[3];
                // The original goes first. The overlay functions tell the two pixels apart by
                // position alone, so swapping them would swap the two overlay modes.
                original.Composite(x, y, t1);
                source.Composite(x, y, t2);
                fn(t1[0], t1[1], t1[2], t2[0], t2[1], t2[2], o, o + 1, o + 2);
            });
            break;
        }
    }
}

// The buffer's samples of the request, loading it when it is not valid.
bool Fetch(PreviewBuffer* buffer, const wxRect& rect, int a, Plane* plane) {
    void* at = nullptr;
    if (buffer == nullptr ||
        !buffer->GetData(rect, a, &at, &plane->col, &plane->row, &plane->plane, false)) {
        return false;
    }
    // Set only on success, while the steps are written directly by the buffer, so a Plane must not
    // be used after a false answer.
    plane->base = static_cast<const unsigned char*>(at);
    return true;
}

// Like Fetch, but for the RGB display copy, which is read as bytes whatever the depth of the
// buffer. The null test also serves CopyRGB, which passes the result of GetOrigBuffer unchecked.
bool FetchRGB(PreviewBuffer* buffer, const wxRect& rect, int a, Plane* plane) {
    void* at = nullptr;
    if (buffer == nullptr ||
        !buffer->GetRGBPtr(rect, a, &at, &plane->col, &plane->row, &plane->plane)) {
        return false;
    }
    plane->base = static_cast<const unsigned char*>(at);
    return true;
}

// The samples of a filtered buffer's original for the difference modes: RGB
// at the same depth, so that both are read alike.
template <typename T>
bool FetchOriginal(PreviewBuffer* buffer, const wxRect& rect, int a, Plane* plane) {
    // `buffer` is not tested, since CopyRGB gets here only after fetching from it. An original of
    // another depth would be read with the wrong sample size, and one without three channels with
    // the wrong channels, so both count as not found.
    PreviewBuffer* original = buffer->GetOrigBuffer();
    return original != nullptr && original->GetColourMode(false) == ColourModeRGB &&
           original->GetDepth(false) == static_cast<int>(sizeof(T)) &&
           original->GetNrOfChannels(false) == 3 && Fetch(original, rect, a, plane);
}

template <template <typename> class Kind, typename T>
void CopyNative(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect, int num, int den,
                const Shown& shown) {
    Plane plane;
    // The cheap checks come first, because Fetch may have to load the buffer. Nothing has been
    // drawn yet when one of them fails.
    if (image == nullptr || !Usable(a, rect, num, den) || !Fetch(buffer, rect, a, &plane)) {
        return;
    }
    const Kind<T> source{plane};
    // The source also stands in the place of the original: none of the choices passed to this
    // function is a difference.
    Show(Sampling(a, rect, num, den), image, source, source, shown);
}

// RGB samples, or the RGB display copy (8-bit triples) with `fromCopy`; the
// difference modes compare with the original's samples or display copy.
template <typename T>
void CopyRGB(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect, int num, int den,
             ChannelMode mode, bool channels, bool fromCopy) {
    Plane plane;
    // Both buffers are fetched by the same route, so that one sample type T fits both.
    const auto fetch = [&](PreviewBuffer* from, Plane* to) {
        return fromCopy ? FetchRGB(from, rect, a, to) : Fetch(from, rect, a, to);
    };
    if (image == nullptr || !Usable(a, rect, num, den) || !fetch(buffer, &plane)) {
        return;
    }
    Shown shown;
    Plane original;
    // With `channels` false a red, green or blue mode falls through to the composite. Interleaved
    // samples use that setting because CopyFromSamples sends those modes to
    // copyInterleavedChannelToImage.
    if (IsSignal(mode) || (channels && IsChannel(mode))) {
        shown = ShowFunction(mode);
    } else if (DiffFunctionOf(mode) != nullptr) {
        shown = ShowDifference(mode, fromCopy ? fetch(buffer->GetOrigBuffer(), &original)
                                              : FetchOriginal<T>(buffer, rect, a, &original));
    }
    Show(Sampling(a, rect, num, den), image, Triple<T>{plane}, Triple<T>{original}, shown);
}

// Red, green and blue are taken from the composite, whereas the ink modes show the stored channel:
// ChannelModeYellow is 6, and 6 - 4 gives channel 2.
Shown CmykShown(ChannelMode mode) {
    if (IsChannel(mode) || IsSignal(mode)) {
        return ShowFunction(mode);
    }
    if (mode >= ChannelModeCyan && mode <= ChannelModeBlack) {
        return ShowStored(mode - ChannelModeCyan);
    }
    return Shown();
}

// The red, green and blue modes act as other names for L, a and b: ChannelModeBlue (3 - 1) and
// ChannelModeLabB (10 - 8) both give channel 2.
Shown LabShown(ChannelMode mode) {
    if (IsChannel(mode)) {
        return ShowStored(mode - ChannelModeRed);
    }
    if (mode >= ChannelModeLabL && mode <= ChannelModeLabB) {
        return ShowStored(mode - ChannelModeLabL);
    }
    if (IsSignal(mode)) {
        return ShowFunction(mode);
    }
    return Shown();
}

// The modes that an RGB display copy serves; the others need the samples.
bool ShownFromRGBCopy(ChannelMode mode) {
    // Left out are 4 to 10, whose ink and Lab channels an RGB copy does not hold, and 18 to 20.
    return (mode >= ChannelModeAll && mode <= ChannelModeBlue) ||
           (mode >= ChannelModeLuminance && mode <= ChannelModeAux2) ||
           (mode >= ChannelModeDiff && mode <= ChannelModeDiffOverlayFilt);
}

// Copies one channel without changing its values. The caller's memory must have room for `down` *
// z rows of `across` * z samples, and dstRowBytes must suit the alignment of T, since each row is
// written through a T pointer.
template <typename T>
void CopyPlane(PreviewBuffer* buffer, int a, T* dst, int dstRowBytes, const wxRect& rect,
               int channel, int num, int den) {
    Plane plane;
    // The channel count is asked before Fetch would test for null, so copyToBuf has to turn away a
    // null buffer first.
    if (dst == nullptr || !Usable(a, rect, num, den) || channel < 0 ||
        channel >= buffer->GetNrOfChannels(false) || !Fetch(buffer, rect, a, &plane)) {
        return;
    }
    const Sampling s(a, rect, num, den);
    // Rounded up so that a partial step at the edge still yields a sample: a 100 by 50 rectangle
    // with den 3 gives 34 by 17.
    const int across = (rect.width + den - 1) / den;
    const int down = (rect.height + den - 1) / den;
    // When zooming in, each sample becomes a block of z by z; otherwise it is written once.
    const int z = s.zoom ? num : 1;
    unsigned char* out = reinterpret_cast<unsigned char*>(dst);
    for (int i = 0; i < down; ++i) {
        const int y = s.Row(i);
        // The row step is in bytes, so it is applied to a byte pointer before the cast to samples.
        unsigned char* first = out + static_cast<ptrdiff_t>(i) * z * dstRowBytes;
        T* p = reinterpret_cast<T*>(first);
        for (int k = 0; k < across; ++k) {
            const T v = static_cast<T>(Read<T>(plane, s.Column(k), y, channel));
            for (int rep = 0; rep < z; ++rep) {
                *p++ = v;
            }
        }
        // Only the first row of a block is sampled, and the others are copies of it. The copy
        // covers the samples alone, so padding at the end of the caller's rows is not touched.
        for (int rep = 1; rep < z; ++rep) {
            std::memcpy(first + static_cast<ptrdiff_t>(rep) * dstRowBytes, first,
                        static_cast<size_t>(across) * z * sizeof(T));
        }
    }
}

// Any depth other than 2 is read as a single byte, so callers test with IsDepth first; the same
// goes for WriteDepth.
unsigned ReadDepth(const unsigned char* at, int depth) {
    if (depth == 2) {
        uint16_t v;
        std::memcpy(&v, at, sizeof v);
        return v;
    }
    return *at;
}

void WriteDepth(unsigned char* at, int depth, unsigned v) {
    if (depth == 2) {
        const uint16_t w = static_cast<uint16_t>(v);
        std::memcpy(at, &w, sizeof w);
    } else {
        *at = static_cast<unsigned char>(v);
    }
}

bool IsDepth(int depth) {
    return depth == 1 || depth == 2;
}

}  // namespace

// The weights 2, 3 and 1 add up to 6, so white stays 255 and no clamping is needed. (100, 200, 50)
// gives 850 / 6 = 141.
unsigned char Luminance(unsigned char r, unsigned char g, unsigned char b) {
    return static_cast<unsigned char>((2 * r + 3 * g + b) / 6);
}

// Blue minus green, centred so that a grey pixel gives 128. Strong colours leave the byte range:
// blue 255 with green 0 comes to 383 and is cut to 255.
unsigned char ChromaA(unsigned char, unsigned char g, unsigned char b) {
    return Clamp(b - g + 128);
}

// The same as ChromaA with red in the place of blue.
unsigned char ChromaB(unsigned char r, unsigned char g, unsigned char) {
    return Clamp(r - g + 128);
}

// Sums how far the channels lie from a mean that counts green twice, so a grey pixel gives the
// floor of 30. For (200, 100, 100) the mean is 125 and the result 75 + 25 + 25 + 30 = 155.
unsigned char ChromaAB(unsigned char r, unsigned char g, unsigned char b) {
    const int m = (r + 2 * g + b) / 4;
    return Clamp(std::abs(r - m) + std::abs(g - m) + std::abs(b - m) + 30);
}

// This and the next two keep the unused parameters so that they fit the PixelFunction table.
unsigned char ChannelR(unsigned char r, unsigned char, unsigned char) {
    return r;
}

unsigned char ChannelG(unsigned char, unsigned char g, unsigned char) {
    return g;
}

unsigned char ChannelB(unsigned char, unsigned char, unsigned char b) {
    return b;
}

namespace {

// Doubles the summed channel differences to make small changes visible: a change of 10 in one
// channel gives 20, and a sum of 128 or more gives the full 255.
int Highlight(unsigned char r1, unsigned char g1, unsigned char b1, unsigned char r2,
              unsigned char g2, unsigned char b2) {
    const int d = std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2);
    return std::min(2 * d, 255);
}

// A null output is skipped, so a caller of the difference functions may ask for some of the
// channels only. The value must already lie in 0 to 255.
void Put(unsigned char* out, int v) {
    if (out != nullptr) {
        *out = static_cast<unsigned char>(v);
    }
}

// The difference in red over one of the two pixels.
void Overlay(int h, unsigned char r, unsigned char g, unsigned char b, unsigned char* outR,
             unsigned char* outG, unsigned char* outB) {
    // The pixel fades as the red rises: h = 0 leaves it unchanged and h = 255 gives pure red. The
    // two shares add up to 255, so red cannot overflow.
    const int l = 255 - h;
    Put(outR, h + r * l / 255);
    Put(outG, g * l / 255);
    Put(outB, b * l / 255);
}

}  // namespace

// Gives the difference as grey, with black where the pixels are equal. It is symmetric, so the
// order of the two pixels matters only to the overlay functions.
void ChannelDiff(unsigned char r1, unsigned char g1, unsigned char b1, unsigned char r2,
                 unsigned char g2, unsigned char b2, unsigned char* outR, unsigned char* outG,
                 unsigned char* outB) {
    const int h = Highlight(r1, g1, b1, r2, g2, b2);
    Put(outR, h);
    Put(outG, h);
    Put(outB, h);
}

// Draws over the first pixel, which is the original when Show calls it.
void ChannelDiffOverlayOrig(unsigned char r1, unsigned char g1, unsigned char b1, unsigned char r2,
                            unsigned char g2, unsigned char b2, unsigned char* outR,
                            unsigned char* outG, unsigned char* outB) {
    Overlay(Highlight(r1, g1, b1, r2, g2, b2), r1, g1, b1, outR, outG, outB);
}

// Draws over the second pixel, the filtered one when Show calls it.
void ChannelDiffOverlayFilt(unsigned char r1, unsigned char g1, unsigned char b1, unsigned char r2,
                            unsigned char g2, unsigned char b2, unsigned char* outR,
                            unsigned char* outG, unsigned char* outB) {
    Overlay(Highlight(r1, g1, b1, r2, g2, b2), r2, g2, b2, outR, outG, outB);
}

// Bytes regardless of the buffer's depth, since the display copy holds 8-bit triples. Single
// channels are handled here as well, because CopyToImage sends those modes straight to this
// function.
void copyRGBDataToImage(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect, int num,
                        int den, ChannelMode mode) {
    CopyRGB<unsigned char>(buffer, a, image, rect, num, den, mode, true, true);
}

template <typename T>
void copyGrayToImage(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect, int num,
                     int den) {
    CopyNative<Grey, T>(buffer, a, image, rect, num, den, Shown());
}

template <typename T>
void copyInterleavedChannelToImage(PreviewBuffer* buffer, int channel, int a, wxImage* image,
                                   const wxRect& rect, int num, int den) {
    // The null test has to come before the channel count is asked, and the range test is needed
    // because Triple reads whatever channel it is given.
    if (buffer == nullptr || channel < 0 || channel >= buffer->GetNrOfChannels(false)) {
        return;
    }
    CopyNative<Triple, T>(buffer, a, image, rect, num, den, ShowStored(channel));
}

template <typename T>
void copyInterleavedRGBToImage(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect,
                               int num, int den, ChannelMode mode) {
    CopyRGB<T>(buffer, a, image, rect, num, den, mode, false, false);
}

template <typename T>
void copyPlanarRGBToImage(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect, int num,
                          int den, ChannelMode mode) {
    CopyRGB<T>(buffer, a, image, rect, num, den, mode, true, false);
}

template <typename T>
void copyInterleavedCMYKToImage(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect,
                                int num, int den, ChannelMode mode) {
    CopyNative<Cmyk, T>(buffer, a, image, rect, num, den, CmykShown(mode));
}

// Has the same body as the interleaved version: the layout is already expressed by the byte steps
// in the Plane. The Lab pair works the same way.
template <typename T>
void copyPlanarCMYKToImage(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect,
                           int num, int den, ChannelMode mode) {
    CopyNative<Cmyk, T>(buffer, a, image, rect, num, den, CmykShown(mode));
}

template <typename T>
void copyInterleavedLABToImage(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect,
                               int num, int den, ChannelMode mode) {
    CopyNative<Triple, T>(buffer, a, image, rect, num, den, LabShown(mode));
}

template <typename T>
void copyPlanarLABToImage(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& rect, int num,
                          int den, ChannelMode mode) {
    CopyNative<Triple, T>(buffer, a, image, rect, num, den, LabShown(mode));
}

template <typename T>
void copyToBuf(PreviewBuffer* buffer, int a, T* dst, int dstRowBytes, const wxRect& rect,
               int channel, int num, int den) {
    if (buffer != nullptr) {
        CopyPlane<T>(buffer, a, dst, dstRowBytes, rect, channel, num, den);
    }
}

// The templates are defined in this source file, so other files can link only against the
// instantiations listed here. A new member of the family needs an entry, or its callers elsewhere
// fail to link.
#define ORVANE_DISPLAY_CONVERSIONS(T)                                                              \
    template void copyGrayToImage<T>(PreviewBuffer*, int, wxImage*, const wxRect&, int, int);      \
    template void copyInterleavedChannelToImage<T>(PreviewBuffer*, int, int, wxImage*,             \
                                                   const wxRect&, int, int);                       \
    template void copyInterleavedRGBToImage<T>(PreviewBuffer*, int, wxImage*, const wxRect&, int,  \
                                               int, ChannelMode);                                  \
    template void copyPlanarRGBToImage<T>(PreviewBuffer*, int, wxImage*, const wxRect&, int, int,  \
                                          ChannelMode);                                            \
    template void copyInterleavedCMYKToImage<T>(PreviewBuffer*, int, wxImage*, const wxRect&, int, \
                                                int, ChannelMode);                                 \
    template void copyPlanarCMYKToImage<T>(PreviewBuffer*, int, wxImage*, const wxRect&, int, int, \
                                           ChannelMode);                                           \
    template void copyInterleavedLABToImage<T>(PreviewBuffer*, int, wxImage*, const wxRect&, int,  \
                                               int, ChannelMode);                                  \
    template void copyPlanarLABToImage<T>(PreviewBuffer*, int, wxImage*, const wxRect&, int, int,  \
                                          ChannelMode);                                            \
    template void copyToBuf<T>(PreviewBuffer*, int, T*, int, const wxRect&, int, int, int);

ORVANE_DISPLAY_CONVERSIONS(unsigned char)
ORVANE_DISPLAY_CONVERSIONS(unsigned short)
#undef ORVANE_DISPLAY_CONVERSIONS

void Gray2RGB(const wxSize& size, void* src, int srcDepth, int srcColBytes, int srcRowBytes,
              void* dst, int dstDepth, int dstColBytes, int dstRowBytes, int dstPlaneBytes) {
    // An unsupported depth or a missing pointer leaves the destination as it was, and the caller
    // gets no sign of it.
    if (src == nullptr || dst == nullptr || !IsDepth(srcDepth) || !IsDepth(dstDepth)) {
        return;
    }
    const unsigned char* in = static_cast<const unsigned char*>(src);
    unsigned char* out = static_cast<unsigned char*>(dst);
    for (int y = 0; y < size.GetHeight(); ++y) {
        for (int x = 0; x < size.GetWidth(); ++x) {
            unsigned v = ReadDepth(in + static_cast<ptrdiff_t>(y) * srcRowBytes +
                                       static_cast<ptrdiff_t>(x) * srcColBytes,
                                   srcDepth);
            if (srcDepth == 2 && dstDepth == 1) {
                v >>= 8;
            } else if (srcDepth == 1 && dstDepth == 2) {
                v <<= 8;
            }
            unsigned char* at = out + static_cast<ptrdiff_t>(y) * dstRowBytes +
                                static_cast<ptrdiff_t>(x) * dstColBytes;
            // dstPlaneBytes decides the layout: for 8-bit output, 1 together with a column step of
            // 3 gives interleaved pixels, and the size of a whole plane gives planar ones.
            for (int c = 0; c < 3; ++c) {
                WriteDepth(at + static_cast<ptrdiff_t>(c) * dstPlaneBytes, dstDepth, v);
            }
        }
    }
}

// Takes the plain mean of the three channels, rounded down, not the weighted Luminance: (100, 200,
// 50) gives 116 here and 141 there.
void RGB2Gray(const wxSize& size, void* src, int srcDepth, int srcColBytes, int srcRowBytes,
              int srcPlaneBytes, void* dst, int dstDepth, int dstColBytes, int dstRowBytes) {
    if (src == nullptr || dst == nullptr || !IsDepth(srcDepth) || !IsDepth(dstDepth)) {
        return;
    }
    const unsigned char* in = static_cast<const unsigned char*>(src);
    unsigned char* out = static_cast<unsigned char*>(dst);
    for (int y = 0; y < size.GetHeight(); ++y) {
        for (int x = 0; x < size.GetWidth(); ++x) {
            const unsigned char* at = in + static_cast<ptrdiff_t>(y) * srcRowBytes +
                                      static_cast<ptrdiff_t>(x) * srcColBytes;
            unsigned s = 0;
            for (int c = 0; c < 3; ++c) {
                s += ReadDepth(at + static_cast<ptrdiff_t>(c) * srcPlaneBytes, srcDepth);
            }
            unsigned v = s / 3;
            if (srcDepth == 2 && dstDepth == 1) {
                // Divides by 3 and by 256 in one step: three samples of 25600 add up to 76800 and
                // give 100.
                v = s / 768;
            } else if (srcDepth == 1 && dstDepth == 2) {
                v <<= 8;
            }
            WriteDepth(out + static_cast<ptrdiff_t>(y) * dstRowBytes +
                           static_cast<ptrdiff_t>(x) * dstColBytes,
                       dstDepth, v);
        }
    }
}

namespace {

// The member of the family for the buffer's colour mode and layout; an
// unsupported image mode has no colour mode worth showing and depth 0.
template <typename T>
void CopyFromSamples(PreviewBuffer* buffer, int a, wxImage* image, const wxRect& r, int num,
                     int den, ChannelMode mode, bool interleaved) {
    // Only the colour modes named below draw something. Grey takes no channel mode, so a grey
    // buffer looks the same in every mode when drawn from its samples.
    switch (buffer->GetColourMode(false)) {
        case ColourModeGray:
            copyGrayToImage<T>(buffer, a, image, r, num, den);
            break;
        case ColourModeRGB:
            if (!interleaved) {
                copyPlanarRGBToImage<T>(buffer, a, image, r, num, den, mode);
            } else if (IsChannel(mode)) {
                // The stored channel is shown directly, turning modes 1 to 3 into channels 0 to 2.
                copyInterleavedChannelToImage<T>(buffer, mode - ChannelModeRed, a, image, r, num,
                                                 den);
            } else {
                copyInterleavedRGBToImage<T>(buffer, a, image, r, num, den, mode);
            }
            break;
        case ColourModeCMYK:
            interleaved ? copyInterleavedCMYKToImage<T>(buffer, a, image, r, num, den, mode)
                        : copyPlanarCMYKToImage<T>(buffer, a, image, r, num, den, mode);
            break;
        case ColourModeLab:
            interleaved ? copyInterleavedLABToImage<T>(buffer, a, image, r, num, den, mode)
                        : copyPlanarLABToImage<T>(buffer, a, image, r, num, den, mode);
            break;
    }
}

}  // namespace

void PreviewBuffer::CopyToImage(wxImage* image, const wxRect& r, int num, int den,
                                ChannelMode mode) {
    const int a = scaleDenominator;
    // The display copy comes first, before layout and depth are looked at. This can change what a
    // mode means: for a Lab buffer ChannelModeRed shows the copy's red here, but the stored L
    // channel when there is no copy.
    if (rgbBuffer != nullptr && ShownFromRGBCopy(mode)) {
        copyRGBDataToImage(this, a, image, r, num, den, mode);
        return;
    }
    // Layout 1 counts as interleaved too. The two remaining known layouts share the planar
    // functions, and an unknown one draws nothing.
    const bool interleaved = layout == LayoutInterleaved || layout == 1;
    if (!interleaved && layout != LayoutInterleavedLines && layout != LayoutPlanar) {
        return;
    }
    // Any other depth, such as the 0 of an unsupported image mode, draws nothing.
    if (depth == 1) {
        CopyFromSamples<unsigned char>(this, a, image, r, num, den, mode, interleaved);
    } else if (depth == 2) {
        CopyFromSamples<unsigned short>(this, a, image, r, num, den, mode, interleaved);
    }
}

void PreviewBuffer::CopyChannelToBuffer(void* dst, int dstDepth, int dstRowBytes, const wxRect& r,
                                        int channel, int num, int den) {
    const bool knownLayout = layout == LayoutInterleaved || layout == 1 ||
                             layout == LayoutInterleavedLines || layout == LayoutPlanar;
    // No depth is converted here. The caller has to ask for the buffer's own depth, otherwise
    // `dst` stays as it was without any report. The match also makes the pointer casts below agree
    // with the sample size.
    if (!knownLayout || dstDepth != depth) {
        return;
    }
    if (depth == 1) {
        copyToBuf<unsigned char>(this, scaleDenominator, static_cast<unsigned char*>(dst),
                                 dstRowBytes, r, channel, num, den);
    } else if (depth == 2) {
        copyToBuf<unsigned short>(this, scaleDenominator, static_cast<unsigned short*>(dst),
                                  dstRowBytes, r, channel, num, den);
    }
}
