/*
 * Converts host image pixels to float Y, Cb, Cr working pixels and back. The short entries at the
 * end only pick a 16-bit full scale, and for CMYK the ink polarity, and hand over to a worker. A
 * worker first runs checkFormats, then byImageType chooses the sample type and its scale, and
 * walkOverlap calls the worker's pixel function at each shared pixel. Forward workers divide by
 * the scale; reverse ones multiply and pass through clampToSample. The CMYK pair also depends on
 * the black tile: the reverse worker decodes exactly the encoding that the forward one stores
 * there.
 */
#include "plugin/keswick/engine/ksw3ColourSpace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "plugin/keswick/engine/ksw3ImageCursor.h"

namespace keswick {
namespace {

// Full scales of 16-bit samples; an 8-bit image ignores both, since byImageType passes 255 for it.
enum { kAdobeMaximum = 32768, kFullMaximum = 65535 };

// BGR passes too, because the RGB workers address samples by the red, green and blue offsets and
// not by storage order.
bool isRgb(lbChannelDetails d) {
    return d == LB_CHANNELS_RGB || d == LB_CHANNELS_BGR;
}
bool isGrey(lbChannelDetails d) {
    return lbGetChannelCount(d) == 1;
}
bool isLab(lbChannelDetails d) {
    return d == LB_CHANNELS_LAB;
}
// Accepts the product's own layout code as well as the library's; both are read as four channels
// in storage order, the fourth being black.
bool isCmyk(lbChannelDetails d) {
    return d == ksw3_channelsCMYK || d == LB_CHANNELS_CMYK;
}

// The format checks every worker makes first, in the order of their codes.
lbError checkFormats(const lbImage* image, const lbTile* tile, const lbTile* black,
                     bool (*model)(lbChannelDetails), ImageFormat* format) {
    // Has to succeed first, since it fills the `format` that the later checks and the calling
    // worker read. A null `black` skips the black checks.
    if (!imageFormat(image, format)) {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    if (format->sampleType != LB_SAMPLE_UINT8 && format->sampleType != LB_SAMPLE_UINT16) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (tile->sampleType != LB_SAMPLE_FLOAT32 ||
        (black && black->sampleType != LB_SAMPLE_FLOAT32)) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (tile->channelDetails != LB_CHANNELS_YCBCR || !model(format->channelDetails) ||
        (black && black->channelDetails != LB_CHANNELS_1)) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    return LB_ERROR_NONE;
}

// The image's channels in storage order.
struct ChannelOffsets {
    int32_t at[4];
    explicit ChannelOffsets(const lbPixel& p)
        : at{p.channel1Offset, p.channel2Offset, p.channel3Offset, p.channel4Offset} {}
};

// Visits the overlap of image and tile row by row: op(image pixel, image cursor, tile
// pixel, black pixel or null).
template <typename Op>
void walkOverlap(const ImageFormat& format, const lbImage* image, const lbTile* tile,
                 const lbTile* black, Op op) {
    lbRect overlap;
    lbIntersect2(&format.rect, &tile->rect, &overlap);
    // Image and tile may lie apart; nothing is written then, and the worker still returns
    // LB_ERROR_NONE.
    if (overlap.width <= 0 || overlap.height <= 0) {
        return;
    }
    ImageCursor cursor(image);
    const WorkingPixels working(tile);
    lbPixel blackPixel;
    if (black) {
        keswick::lbPixelInitByTile(&blackPixel, black);
    }
    // Image and tiles share one coordinate system, so the walk starts at the overlap's corner and
    // not at 0.
    for (int y = overlap.y; y < overlap.y + overlap.height; ++y) {
        for (int x = overlap.x; x < overlap.x + overlap.width; ++x) {
            unsigned char* p = cursor.at(x, y);
            op(p, cursor.pixel(), working, working.at(x, y),
               black ? lbPixelAddressClamped(&blackPixel, x, y) : nullptr);
        }
    }
}

// A float in 0 .. M as a sample, truncated; NaN gives 0.
template <typename T>
T clampToSample(float v, float maximum) {
    // Written as a negated comparison so that NaN, for which v > 0 is false, leaves here as 0
    // together with the negative values.
    if (!(v > 0.0f)) {
        return 0;
    }
    // The bound is tested before the cast because converting a float outside the target type's
    // range is undefined. The cast turns 127.9 into 127, so a caller that wants rounding adds its
    // bias first.
    return v >= maximum ? (T)maximum : (T)v;
}

template <typename T>
float read(const unsigned char* p, int32_t offset) {
    return (float)loadSample<T>(p + offset);
}

// Runs `convert` with a sample of the image's type and its full scale.
template <typename Convert>
lbError byImageType(const ImageFormat& format, int maximum, Convert convert) {
    // The first argument carries only a type: the workers' generic lambdas take its decltype to
    // choose uint8_t or uint16_t and never use its value.
    if (format.sampleType == LB_SAMPLE_UINT8) {
        convert(uint8_t{}, 255.0f);
    } else {
        convert(uint16_t{}, (float)maximum);
    }
    return LB_ERROR_NONE;
}

// Y, Cb, Cr of R, G, B in 0 .. M; the sums red term first.
void rgbToYcc(float r, float g, float b, float half, float out[3]) {
    // The Y weights add up to 1 and those of each chroma row to about 0, so a grey pixel keeps its
    // level in Y and gets `half`, the neutral value, in Cb and Cr.
    out[0] = 0.299f * r + 0.587f * g + 0.114f * b;
    out[1] = -0.16873589f * r - 0.3312641f * g + 0.5f * b + half;
    out[2] = 0.5f * r - 0.41868758f * g - 0.08131241f * b + half;
}

// R, G, B before rounding from y, and cb and cr about 0.
void yccToRgb(float y, float cb, float cr, float out[3]) {
    // The caller has to take the neutral half off cb and cr first. With y 0.5, cb 0 and cr 0.1
    // this gives R 0.6402, G about 0.4286 and B 0.5; results may leave the valid range and are
    // clamped later.
    out[0] = cr * 1.402f + y;
    out[1] = cr * -0.7141363f + (cb * -0.3441363f + y);
    out[2] = cb * 1.772f + y;
}

}  // namespace

lbError ksw3_rgb2ycbcr_worker(const lbImage* image, int maximum, lbTile* tile) {
    ImageFormat format;
    lbError error = checkFormats(image, tile, nullptr, isRgb, &format);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return byImageType(format, maximum, [&](auto sample, float m) {
        using T = decltype(sample);
        walkOverlap(format, image, tile, nullptr,
                    [m](const unsigned char* p, const lbPixel& ip, const WorkingPixels& w,
                        unsigned char* t, unsigned char*) {
                        float ycc[3];
                        // The sums run at sample scale and are divided by M afterwards. An 8-bit
                        // pure red (255, 0, 0) gives Y 76.245 / 255 = 0.299, Cb about 0.331 and Cr
                        // 255 / 255 = 1.
                        rgbToYcc(read<T>(p, ip.redOffset), read<T>(p, ip.greenOffset),
                                 read<T>(p, ip.blueOffset), 0.5f * m, ycc);
                        for (int c = 0; c < 3; ++c) {
                            w.set(t, c, ycc[c] / m);
                        }
                    });
    });
}

lbError ksw3_ycbcr2rgb_worker(const lbTile* tile, int maximum, lbImage* image) {
    ImageFormat format;
    lbError error = checkFormats(image, tile, nullptr, isRgb, &format);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return byImageType(format, maximum, [&](auto sample, float m) {
        using T = decltype(sample);
        const float half = 0.5f * m;
        walkOverlap(format, image, tile, nullptr,
                    [m, half](unsigned char* p, const lbPixel& ip, const WorkingPixels& w,
                              const unsigned char* t, unsigned char*) {
                        float rgb[3];
                        // Scaled back to samples first, then centred: a neutral 0.5 times M less
                        // `half` is 0, as yccToRgb expects.
                        yccToRgb(w.get(t, 0) * m, w.get(t, 1) * m - half, w.get(t, 2) * m - half,
                                 rgb);
                        // Adding 0.5 before the truncation rounds to the nearest sample: 127.6
                        // becomes 128.1 and is stored as 128.
                        storeSample<T>(p + ip.redOffset, clampToSample<T>(rgb[0] + 0.5f, m));
                        storeSample<T>(p + ip.greenOffset, clampToSample<T>(rgb[1] + 0.5f, m));
                        storeSample<T>(p + ip.blueOffset, clampToSample<T>(rgb[2] + 0.5f, m));
                    });
    });
}

lbError ksw3_grayscale2ycbcr_worker(const lbImage* image, int maximum, lbTile* tile) {
    ImageFormat format;
    lbError error = checkFormats(image, tile, nullptr, isGrey, &format);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return byImageType(format, maximum, [&](auto sample, float m) {
        using T = decltype(sample);
        // Only channel 0 is written. The tile's Cb and Cr keep what they held, so a caller that
        // wants neutral colour has to fill them itself.
        walkOverlap(
            format, image, tile, nullptr,
            [m](const unsigned char* p, const lbPixel& ip, const WorkingPixels& w, unsigned char* t,
                unsigned char*) { w.set(t, 0, read<T>(p, ip.channel1Offset) / m); });
    });
}

lbError ksw3_ycbcr2grayscale_worker(const lbTile* tile, int maximum, lbImage* image) {
    ImageFormat format;
    lbError error = checkFormats(image, tile, nullptr, isGrey, &format);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return byImageType(format, maximum, [&](auto sample, float m) {
        using T = decltype(sample);
        // A bias of 0.49 of a step, not 0.5.
        const float scale = sizeof(T) == 1 ? 255.49f : m + 0.49f;
        // The bias is part of the factor and so grows with the value: 1.0 gives 255.49 and stores
        // 255, while 100 / 255 gives about 100.19 and comes back as 100 despite the truncation.
        walkOverlap(format, image, tile, nullptr,
                    [m, scale](unsigned char* p, const lbPixel& ip, const WorkingPixels& w,
                               const unsigned char* t, unsigned char*) {
                        storeSample<T>(p + ip.channel1Offset,
                                       clampToSample<T>(w.get(t, 0) * scale, m));
                    });
    });
}

lbError ksw3_lab2ycbcr_worker(const lbImage* image, int maximum, lbTile* tile) {
    ImageFormat format;
    lbError error = checkFormats(image, tile, nullptr, isLab, &format);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return byImageType(format, maximum, [&](auto sample, float m) {
        using T = decltype(sample);
        walkOverlap(format, image, tile, nullptr,
                    [m](const unsigned char* p, const lbPixel& ip, const WorkingPixels& w,
                        unsigned char* t, unsigned char*) {
                        const ChannelOffsets offsets(ip);
                        // The channels go into the Y, Cb and Cr slots by position, without offset
                        // or matrix, so the reverse worker has to use the same order and the same
                        // M.
                        for (int c = 0; c < 3; ++c) {
                            w.set(t, c, read<T>(p, offsets.at[c]) / m);
                        }
                    });
    });
}

lbError ksw3_ycbcr2lab_worker(const lbTile* tile, int maximum, lbImage* image) {
    ImageFormat format;
    lbError error = checkFormats(image, tile, nullptr, isLab, &format);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return byImageType(format, maximum, [&](auto sample, float m) {
        using T = decltype(sample);
        walkOverlap(format, image, tile, nullptr,
                    [m](unsigned char* p, const lbPixel& ip, const WorkingPixels& w,
                        const unsigned char* t, unsigned char*) {
                        const ChannelOffsets offsets(ip);
                        for (int c = 0; c < 3; ++c) {
                            // No rounding bias here: the product is truncated, so 0.5 x 255 =
                            // 127.5 is stored as 127.
                            storeSample<T>(p + offsets.at[c], clampToSample<T>(w.get(t, c) * m, m));
                        }
                    });
    });
}

lbError ksw3_cmyk2ycbcr_worker(const lbImage* image, lbTile* tile, int maximum, bool invertedInk,
                               lbTile* black) {
    ImageFormat format;
    lbError error = checkFormats(image, tile, black, isCmyk, &format);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return byImageType(format, maximum, [&](auto sample, float m) {
        using T = decltype(sample);
        walkOverlap(format, image, tile, black,
                    [m, invertedInk](const unsigned char* p, const lbPixel& ip,
                                     const WorkingPixels& w, unsigned char* t, unsigned char* b) {
                        const ChannelOffsets offsets(ip);
                        float ink[4];
                        for (int c = 0; c < 4; ++c) {
                            // From here on 1 means full ink in either polarity; with `invertedInk`
                            // a stored 0 becomes ink 1.
                            const float s = read<T>(p, offsets.at[c]) / m;
                            ink[c] = invertedInk ? 1.0f - s : s;
                        }
                        const float k = ink[3];
                        float ycc[3];
                        // Mixes black into each ink and turns the result into light: 1 - (c(1 - k)
                        // + k) equals (1 - c)(1 - k). Three inks of 0.5 with k 0.5 give 0.25 in R,
                        // G and B. The values are already in 0 .. 1, hence 0.5 as the neutral
                        // half.
                        rgbToYcc(1.0f - (ink[0] * (1.0f - k) + k), 1.0f - (ink[1] * (1.0f - k) + k),
                                 1.0f - (ink[2] * (1.0f - k) + k), 0.5f, ycc);
                        for (int c = 0; c < 3; ++c) {
                            // A sample above M gives an ink outside 0 .. 1, so the working values
                            // are limited here.
                            w.set(t, c, std::min(1.0f, std::max(0.0f, ycc[c])));
                        }
                        float encoded;
                        const float least = std::min(ink[0], std::min(ink[1], ink[2]));
                        // At full black R, G and B are 0 whatever the other inks are, so these are
                        // packed with 8 bits each. Inks 1, 0.5 and 0 give 255 x 65536 + 127 x 256
                        // + 0 + 1 = 16744193. The largest code, 16777216, is still exact in a
                        // float.
                        if (k >= 1.0f) {
                            encoded = (float)((int32_t)(ink[0] * 255.0f) * 65536 +
                                              (int32_t)(ink[1] * 255.0f) * 256 +
                                              (int32_t)(ink[2] * 255.0f) + 1);
                        } else if (least > 0.0f) {
                            // All three inks are present, so black cannot be read off the grey
                            // component and its share is kept instead: k 0.5 with a least ink of
                            // 0.5 gives 0.5 / 1 - 1 = -0.5, and k 0 gives -1.
                            encoded = k / (least + k) - 1.0f;
                        } else {
                            // With a least ink of 0 the grey component is black alone, so k, below
                            // 1 in this branch, is stored as it is.
                            encoded = k;
                        }
                        storeSample<float>(b, encoded);
                    });
    });
}

lbError ksw3_ycbcr2cmyk_worker(const lbTile* tile, const lbTile* black, int maximum,
                               bool invertedInk, lbImage* image) {
    ImageFormat format;
    lbError error = checkFormats(image, tile, black, isCmyk, &format);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return byImageType(format, maximum, [&](auto sample, float m) {
        using T = decltype(sample);
        walkOverlap(format, image, tile, black,
                    [m, invertedInk](unsigned char* p, const lbPixel& ip, const WorkingPixels& w,
                                     const unsigned char* t, const unsigned char* b) {
                        const float encoded = loadSample<float>(b);
                        float ink[4];
                        // The range of the stored value tells the encodings apart: 1 and above is
                        // packed inks, below 0 a share, anything between the black itself.
                        if (encoded >= 1.0f) {
                            // Beyond any packed value the float could carry: the top inks.
                            const int32_t packed =
                                encoded < 16777217.0f ? (int32_t)encoded - 1 : 0xFFFFFF;
                            // With the added 1 already taken off, 16744192 splits into 255, 127
                            // and 0, so an ink of 0.5 comes back as about 0.498.
                            ink[0] = (float)((packed >> 16) & 255) / 255.0f;
                            ink[1] = (float)((packed >> 8) & 255) / 255.0f;
                            ink[2] = (float)(packed & 255) / 255.0f;
                            ink[3] = 1.0f;
                        } else {
                            float rgb[3];
                            yccToRgb(w.get(t, 0), w.get(t, 1) - 0.5f, w.get(t, 2) - 0.5f, rgb);
                            for (int c = 0; c < 3; ++c) {
                                // This is the ink with black still mixed in, c(1 - k) + k; k has
                                // to be known before it can be taken out.
                                ink[c] = 1.0f - rgb[c];
                            }
                            float k = encoded;
                            if (encoded < 0.0f) {
                                // The smaller root of k^2 + u k - (1 + u) n = 0; an overshoot that
                                // leaves no real root takes the double root's value.
                                const float u = 1.0f / encoded;
                                const float least = std::min(ink[0], std::min(ink[1], ink[2]));
                                // With encoded -0.5, u is -2; a least value of 0.75 gives -0.75 +
                                // 1 = 0.25, so k = 1 - 0.5 = 0.5, the black of the forward
                                // example.
                                const double square = (double)((u + 1.0f) * least + u * u / 4.0f);
                                k = -u / 2.0f - (float)std::sqrt(std::max(0.0, square));
                            }
                            for (int c = 0; c < 3; ++c) {
                                // Undoes c(1 - k) + k: (0.75 - 0.5) / 0.5 gives the ink 0.5 again.
                                ink[c] = (ink[c] - k) / (1.0f - k);
                            }
                            ink[3] = k;
                        }
                        const ChannelOffsets offsets(ip);
                        for (int c = 0; c < 4; ++c) {
                            // The polarity is turned back while the ink is still in 0 .. 1, before
                            // it is scaled to samples.
                            const float v = invertedInk ? 1.0f - ink[c] : ink[c];
                            storeSample<T>(p + offsets.at[c], clampToSample<T>(v * m, m));
                        }
                    });
    });
}

lbError ksw3_rgb2ycbcr(const lbImage* image, lbTile* tile) {
    return ksw3_rgb2ycbcr_worker(image, kFullMaximum, tile);
}
lbError ksw3_adobergb2ycbcr(const lbImage* image, lbTile* tile) {
    return ksw3_rgb2ycbcr_worker(image, kAdobeMaximum, tile);
}
lbError ksw3_grayscale2ycbcr(const lbImage* image, lbTile* tile) {
    return ksw3_grayscale2ycbcr_worker(image, kFullMaximum, tile);
}
lbError ksw3_adobegrayscale2ycbcr(const lbImage* image, lbTile* tile) {
    return ksw3_grayscale2ycbcr_worker(image, kAdobeMaximum, tile);
}
lbError ksw3_cmyk2ycbcr(const lbImage* image, lbTile* tile, lbTile* black) {
    return ksw3_cmyk2ycbcr_worker(image, tile, kFullMaximum, false, black);
}
// Differs from the plain entry in both full scale and ink polarity; ksw3_ycbcr2adobecmyk uses the
// same two values, as a round trip needs.
lbError ksw3_adobecmyk2ycbcr(const lbImage* image, lbTile* tile, lbTile* black) {
    return ksw3_cmyk2ycbcr_worker(image, tile, kAdobeMaximum, true, black);
}
lbError ksw3_lab2ycbcr(const lbImage* image, lbTile* tile) {
    return ksw3_lab2ycbcr_worker(image, kFullMaximum, tile);
}
lbError ksw3_adobelab2ycbcr(const lbImage* image, lbTile* tile) {
    return ksw3_lab2ycbcr_worker(image, kAdobeMaximum, tile);
}
lbError ksw3_ycbcr2rgb(const lbTile* tile, lbImage* image) {
    return ksw3_ycbcr2rgb_worker(tile, kFullMaximum, image);
}
lbError ksw3_ycbcr2adobergb(const lbTile* tile, lbImage* image) {
    return ksw3_ycbcr2rgb_worker(tile, kAdobeMaximum, image);
}
lbError ksw3_ycbcr2grayscale(const lbTile* tile, lbImage* image) {
    return ksw3_ycbcr2grayscale_worker(tile, kFullMaximum, image);
}
lbError ksw3_ycbcr2adobegrayscale(const lbTile* tile, lbImage* image) {
    return ksw3_ycbcr2grayscale_worker(tile, kAdobeMaximum, image);
}
lbError ksw3_ycbcr2cmyk(const lbTile* tile, const lbTile* black, lbImage* image) {
    return ksw3_ycbcr2cmyk_worker(tile, black, kFullMaximum, false, image);
}
lbError ksw3_ycbcr2adobecmyk(const lbTile* tile, const lbTile* black, lbImage* image) {
    return ksw3_ycbcr2cmyk_worker(tile, black, kAdobeMaximum, true, image);
}
lbError ksw3_ycbcr2lab(const lbTile* tile, lbImage* image) {
    return ksw3_ycbcr2lab_worker(tile, kFullMaximum, image);
}
lbError ksw3_ycbcr2adobelab(const lbTile* tile, lbImage* image) {
    return ksw3_ycbcr2lab_worker(tile, kAdobeMaximum, image);
}

}  // namespace keswick
