/*
 * Measures images through read cursors: the mean colour of a square around a point, and the
 * relative frequencies of sample values. Both pick the pixel type from the sample size and run the
 * plain cursors. They add up whole samples or counts first and scale them to fractions at the end.
 * Histograms are allocated in one place, and lumoHistogramRelease frees finished ones as well as
 * one whose allocation failed halfway.
 */
#include "plugin/pellow/src/image/PixelColor.h"

#include <algorithm>
#include <new>

#include "plugin/pellow/src/image/PixelCursors.h"

namespace {

template <class Pixel>
void SumSquare(_lumoImage* image, const lumoPoint& point, int32_t r, int channels,
               int64_t sums[3]) {
    const int32_t s = 2 * r + 1;
    const lumoRect square{point.x - r, point.y - r, s, s};
    typename Pixel::ReadCursor cursor(image, &square);
    for (int32_t i = 0; i < s; ++i) {
        // Positions outside the image are allowed, as the cursor repeats the edge; the caller can
        // therefore divide by the full square even at a border.
        cursor.SetPosition(square.x, square.y + i);
        for (int32_t j = 0; j < s; ++j, cursor.Advance()) {
            // The pixel type names three planes, but only `channels` of them are read, so the
            // planes a grey image lacks are not touched.
            for (int c = 0; c < channels; ++c) {
                sums[c] += cursor.Get(c);
            }
        }
    }
}

template <class Pixel>
void Count(_lumoImage* image, double* values[4], int shift) {
    const lumoRect whole{0, 0, image->size.width, image->size.height};
    typename Pixel::ReadCursor cursor(image, &whole);
    for (int32_t y = 0; y < whole.height; ++y) {
        cursor.SetPosition(0, y);
        for (int32_t x = 0; x < whole.width; ++x, cursor.Advance()) {
            for (int c = 0; c < 3; ++c) {
                // The shift brings a sample into 0 to 255: 0 for 8-bit samples, 8 for 16-bit ones,
                // where 0xABCD falls into bin 0xAB.
                const int bin = cursor.Get(c) >> shift;
                // Array 0 receives three counts per pixel, the channel's own array one.
                values[0][bin] += 1;
                values[c + 1][bin] += 1;
            }
        }
    }
}

// One table shared by all histograms, so releasing a histogram leaves it alone.
lumoHistogramMethods kMethods{lumoHistogramRelease};

_lumoHistogram* NewHistogram(int32_t bins) {
    // A negative count would turn into a huge size in the cast below.
    if (bins < 0) {
        throw std::bad_alloc();
    }
    // The array pointers start as null, so the release in the handler can delete them all even
    // when only some were allocated.
    auto* histogram = new _lumoHistogram{4, bins, {}, &kMethods};
    try {
        for (double*& values : histogram->values) {
            values = new double[size_t(bins)]();
        }
    } catch (...) {
        lumoHistogramRelease(histogram);
        throw;
    }
    return histogram;
}

}  // namespace

int32_t lumoImageGetPixelColor(_lumoImage* image, lumoPoint* point, double radius,
                               lumoColor* color) {
    if (image == nullptr || point == nullptr || color == nullptr) {
        return 80;
    }
    *color = lumoColor{{0, 0, 0}};
    // Radii beyond the 32-bit square side would overflow it.
    const int32_t r = static_cast<int32_t>(std::clamp(radius, -1.0, double(INT32_MAX / 2 - 1)));
    // Truncation goes towards zero, so a radius of -0.5 becomes 0 and measures one pixel; -1 and
    // below end here with success and a zero colour.
    if (r < 0) {
        return 0;
    }
    const int bytes = LumoBytesPerSample(image);
    if (bytes != 1 && bytes != 2) {
        return 83;
    }
    // An image with four channels is measured by its first three planes.
    const int channels = std::min(image->channels, 3);
    int64_t sums[3] = {0, 0, 0};
    if (bytes == 2) {
        SumSquare<lumoPixel<nvImplementationANSIC, unsigned short, 3, 16>>(image, *point, r,
                                                                           channels, sums);
    } else {
        SumSquare<lumoPixel<nvImplementationANSIC, unsigned char, 3, 8>>(image, *point, r, channels,
                                                                         sums);
    }
    // Radius 1 covers 9 pixels. If each 8-bit sample is 51, the sum 459 over 9 * 255 = 2295 gives
    // 0.2. Working in double keeps the squared side from overflowing.
    const double side = 2.0 * r + 1;
    const double scale = side * side * (bytes == 2 ? 65535.0 : 255.0);
    for (int c = 0; c < 3; ++c) {
        color->c[c] = double(sums[c < channels ? c : 0]) / scale;
    }
    return 0;
}

_lumoHistogram* lumoImageGetHistogram(_lumoImage* image) {
    _lumoHistogram* histogram = NewHistogram(256);
    if (image != nullptr && image->channels == 3) {
        if (image->bitsPerPixel == 24) {
            Count<lumoPixel<nvImplementationANSIC, unsigned char, 3, 8>>(image, histogram->values,
                                                                         0);
        } else if (image->bitsPerPixel == 48) {
            Count<lumoPixel<nvImplementationANSIC, unsigned short, 3, 16>>(image, histogram->values,
                                                                           8);
        }
    }
    // Each array is divided by its own total, so a filled one sums to 1 up to rounding. An empty
    // one stays all zero instead of being divided by zero.
    for (double* values : histogram->values) {
        double sum = 0;
        for (int i = 0; i < 256; ++i) {
            sum += values[i];
        }
        if (sum != 0) {
            const double inverse = 1 / sum;
            for (int i = 0; i < 256; ++i) {
                values[i] *= inverse;
            }
        }
    }
    return histogram;
}

// The copy owns its arrays and is released separately from the source.
_lumoHistogram* lumoImageGetHistogram(_lumoHistogram* histogram) {
    if (histogram == nullptr) {
        return nullptr;
    }
    _lumoHistogram* copy = NewHistogram(histogram->bins);
    for (int h = 0; h < 4; ++h) {
        std::copy(histogram->values[h], histogram->values[h] + histogram->bins, copy->values[h]);
    }
    return copy;
}

void lumoHistogramRelease(_lumoHistogram* histogram) {
    if (histogram == nullptr) {
        return;
    }
    for (double* values : histogram->values) {
        delete[] values;
    }
    delete histogram;
}
