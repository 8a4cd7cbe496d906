/*
 * Converts grey and RGB pixel buffers row by row, using the byte strides the caller gives. The
 * display and image paths write packed 8-bit RGB, three bytes a pixel with no row padding, while
 * the other two honour strides on both sides and either sample size. Grey goes through the small
 * sample helpers; RGB goes through a colour transform when there is one and is copied otherwise.
 * An unsupported mode returns before the first write, so the output keeps its earlier contents.
 */
#include "plugin/keswick/app/ColourConverterSimple.h"

#include <lcms2.h>

#include <cstdint>
#include <cstring>

#include "plugin/keswick/builds/DisplayTransform.h"

namespace {

bool hasPixels(const wxSize& size) {
    return size.GetWidth() > 0 && size.GetHeight() > 0;
}

// The row number is multiplied as ptrdiff_t because an int could overflow: 40,000 bytes a row
// times row 60,000 is 2.4 billion.
const unsigned char* rowAt(const void* base, int rowBytes, int y) {
    return static_cast<const unsigned char*>(base) + static_cast<ptrdiff_t>(rowBytes) * y;
}

unsigned char* rowAt(void* base, int rowBytes, int y) {
    return static_cast<unsigned char*>(base) + static_cast<ptrdiff_t>(rowBytes) * y;
}

// Uses memcpy because a sample's address need not be aligned for a 16-bit read.
uint16_t load16(const unsigned char* at) {
    uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

void store16(unsigned char* at, uint16_t value) {
    std::memcpy(at, &value, 2);
}

// The 8-bit view of a sample: two-byte samples give their most significant byte.
unsigned char high8(const unsigned char* at, int depth) {
    return depth == 2 ? static_cast<unsigned char>(load16(at) >> 8) : at[0];
}

// Repeats each grey sample in three output bytes. The input advances by columnBytes, so whatever
// lies between two grey samples is stepped over.
void greyToPackedRGB(const wxSize& size, int depth, int columnBytes, int rowBytes,
                     const void* source, unsigned char* rgb) {
    for (int y = 0; y < size.GetHeight(); ++y) {
        const unsigned char* in = rowAt(source, rowBytes, y);
        unsigned char* out = rgb + static_cast<ptrdiff_t>(y) * size.GetWidth() * 3;
        for (int x = 0; x < size.GetWidth(); ++x, in += columnBytes, out += 3) {
            out[0] = out[1] = out[2] = high8(in, depth);
        }
    }
}

}  // namespace

void ColourConverterSimple::ToDisplayRGB(const wxSize& size, ColourMode mode, int depth,
                                         int columnBytes, int rowBytes, int planeBytes,
                                         void* source, unsigned char* rgb) {
    if (!hasPixels(size) || (depth != 1 && depth != 2)) {
        return;
    }
    // Grey is taken only when its samples lie side by side; with a wider column it falls through
    // to the RGB test below and writes nothing.
    if (mode == ColourModeGray && columnBytes == depth) {
        greyToPackedRGB(size, depth, columnBytes, rowBytes, source, rgb);
        return;
    }
    // A plane step equal to the sample size means that R, G and B are adjacent; planar RGB is left
    // alone.
    if (mode != ColourModeRGB || planeBytes != depth) {
        return;
    }
    const int width = size.GetWidth();
    if (const DisplayTransform transform = DisplayTransformFor(GetGlobalColorSpace(), depth)) {
        // The output stride is width * 3 because rgb is packed: 100 pixels make rows of 300 bytes.
        cmsDoTransformLineStride(transform.get(), source, rgb, cmsUInt32Number(width),
                                 cmsUInt32Number(size.GetHeight()), cmsUInt32Number(rowBytes),
                                 cmsUInt32Number(width * 3), 0, 0);
        return;
    }
    // No display space (the image is not RGB, or none was read): the samples are shown as
    // they are.
    for (int y = 0; y < size.GetHeight(); ++y) {
        const unsigned char* in = rowAt(source, rowBytes, y);
        unsigned char* out = rgb + static_cast<ptrdiff_t>(y) * width * 3;
        for (int i = 0; i < width * 3; ++i, in += depth) {
            out[i] = high8(in, depth);
        }
    }
}

void ColourConverterSimple::ToRGBImage(const wxSize& size, ColourMode mode, int depth,
                                       int columnBytes, int rowBytes, int, void* source,
                                       unsigned char* rgb) {
    if (mode == ColourModeGray && hasPixels(size)) {
        greyToPackedRGB(size, depth, columnBytes, rowBytes, source, rgb);
    }
}

void ColourConverterSimple::ToRGB(const wxSize& size, ColourMode mode, int depth, int columnBytes,
                                  int rowBytes, int, void* source, int rgbDepth, int rgbColumnBytes,
                                  int rgbRowBytes, int rgbPlaneBytes, void* rgb) {
    if (mode != ColourModeGray || !hasPixels(size)) {
        return;
    }
    for (int y = 0; y < size.GetHeight(); ++y) {
        const unsigned char* in = rowAt(source, rowBytes, y);
        unsigned char* out = rowAt(rgb, rgbRowBytes, y);
        for (int x = 0; x < size.GetWidth(); ++x, in += columnBytes, out += rgbColumnBytes) {
            if (rgbDepth == 1) {
                const unsigned char grey = high8(in, depth);
                out[0] = out[rgbPlaneBytes] = out[2 * rgbPlaneBytes] = grey;
            } else {
                // An 8-bit sample becomes the high byte, so 255 gives 65,280 and high8 returns the
                // original value.
                const uint16_t grey = depth == 2 ? load16(in) : uint16_t(in[0] << 8);
                store16(out, grey);
                store16(out + rgbPlaneBytes, grey);
                store16(out + 2 * rgbPlaneBytes, grey);
            }
        }
    }
}

void ColourConverterSimple::FromRGB(const wxSize& size, ColourMode mode, int rgbDepth,
                                    int rgbColumnBytes, int rgbRowBytes, int rgbPlaneBytes,
                                    void* rgb, int depth, int columnBytes, int rowBytes, int,
                                    void* dest) {
    if (mode != ColourModeGray || !hasPixels(size)) {
        return;
    }
    for (int y = 0; y < size.GetHeight(); ++y) {
        const unsigned char* in = rowAt(rgb, rgbRowBytes, y);
        unsigned char* out = rowAt(dest, rowBytes, y);
        for (int x = 0; x < size.GetWidth(); ++x, in += rgbColumnBytes, out += columnBytes) {
            if (depth == 1) {
                // The mean rounds down: 10, 20 and 31 add up to 61 and give 20.
                const unsigned sum = high8(in, rgbDepth) + high8(in + rgbPlaneBytes, rgbDepth) +
                                     high8(in + 2 * rgbPlaneBytes, rgbDepth);
                out[0] = static_cast<unsigned char>(sum / 3);
            } else if (rgbDepth == 2) {
                // Three samples add up to at most 196,605, which is why the sum is wider than 16
                // bits until it is divided.
                const unsigned sum =
                    load16(in) + load16(in + rgbPlaneBytes) + load16(in + 2 * rgbPlaneBytes);
                store16(out, static_cast<uint16_t>(sum / 3));
            } else {
                // Multiplying before dividing keeps the fraction of the mean: 10, 10 and 11 give
                // 31 * 256 / 3 = 2,645, where dividing first would give 2,560.
                const unsigned sum = in[0] + in[rgbPlaneBytes] + in[2 * rgbPlaneBytes];
                store16(out, static_cast<uint16_t>(sum * 256 / 3));
            }
        }
    }
}
