/*
 * Converts a single color between RGB, CMYK, Lab and gray, with components scaled to 0 to 1. A
 * conversion first checks that both spaces are known, then goes to RGB and from there to the
 * target, so a new space needs one step each way and a channel count, not a formula per pair.
 * Image modes are mapped to these spaces separately. Nothing is kept between calls.
 */
#include "host/run/ColorConversion.h"

#include <algorithm>
#include <cmath>

#include "platform/hostapi/Callbacks.h"

namespace orvane::host {
namespace {

// The D65 white point. Scaling by it makes RGB white come out as 1, 1, 1 before labF, hence
// lightness 100 and neutral a and b.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The inverse of toLinear. Negative input from colors outside RGB takes the linear branch, so pow
// never gets a negative base.
double toGamma(double c) {
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
// The two branches meet at t = 216/24389, where both give 6/29.
double labF(double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
}
double labFInverse(double f) {
    return f * f * f > 216.0 / 24389 ? f * f * f : (116 * f - 16) * 27 / 24389;
}
double clamp01(double v) {
    return std::min(1.0, std::max(0.0, v));
}

// Every conversion goes through RGB, three components in 0 to 1.
bool toRgb(int space, const double in[4], double rgb[3]) {
    switch (space) {
        case plugIncolorServicesRGBSpace:
            std::copy(in, in + 3, rgb);
            return true;
        case plugIncolorServicesGraySpace:
            rgb[0] = rgb[1] = rgb[2] = in[0];
            return true;
        case plugIncolorServicesCMYKSpace: {
            for (int i = 0; i < 3; ++i) {  // inverted components: 1 - ink
                // 1 means no ink, so the product darkens: 0.5 with a black component of 0.8 gives
                // 0.4.
                rgb[i] = in[i] * in[3];
            }
            return true;
        }
        case plugIncolorServicesLabSpace: {
            // Lightness spans 0 to 100, a and b -128 to 127, so a neutral a or b is stored as
            // 128/255.
            const double l = in[0] * 100, a = in[1] * 255 - 128, b = in[2] * 255 - 128;
            const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
            const double x = labFInverse(fx) * kWhiteX, y = labFInverse(fy) * kWhiteY,
                         z = labFInverse(fz) * kWhiteZ;
            rgb[0] = toGamma(3.2404542 * x - 1.5371385 * y - 0.4985314 * z);
            rgb[1] = toGamma(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z);
            rgb[2] = toGamma(0.0556434 * x - 0.2040259 * y + 1.0572252 * z);
            // Lab reaches colors that RGB cannot hold; they are cut to its range and do not
            // convert back to the same Lab.
            for (int i = 0; i < 3; ++i) {
                rgb[i] = clamp01(rgb[i]);
            }
            return true;
        }
        default:
            return false;
    }
}

bool fromRgb(int space, const double rgb[3], double out[4]) {
    switch (space) {
        case plugIncolorServicesRGBSpace:
            std::copy(rgb, rgb + 3, out);
            out[3] = 0;
            return true;
        case plugIncolorServicesGraySpace:
            // The weights add up to 1, so equal components keep their value as gray.
            out[0] = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
            out[1] = out[2] = out[3] = 0;
            return true;
        case plugIncolorServicesCMYKSpace: {
            // Takes as much black as the lightest component allows. RGB 0.2, 0.4, 0.8 gives k =
            // 0.2 and stores 0.25, 0.5, 1, 0.8, which toRgb multiplies back. For pure black k is
            // 1, and the test below avoids dividing by zero.
            const double k = 1 - std::max({rgb[0], rgb[1], rgb[2]});
            for (int i = 0; i < 3; ++i) {
                out[i] = 1 - (k < 1 ? (1 - rgb[i] - k) / (1 - k) : 0);
            }
            out[3] = 1 - k;
            return true;
        }
        case plugIncolorServicesLabSpace: {
            const double r = toLinear(rgb[0]), g = toLinear(rgb[1]), b = toLinear(rgb[2]);
            const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX;
            const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhiteY;
            const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ;
            const double fx = labF(x), fy = labF(y), fz = labF(z);
            out[0] = clamp01((116 * fy - 16) / 100);
            out[1] = clamp01((500 * (fx - fy) + 128) / 255);
            out[2] = clamp01((200 * (fy - fz) + 128) / 255);
            out[3] = 0;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// 0 marks a space that cannot be converted, which convertColor relies on.
int colorSpaceChannels(int space) {
    switch (space) {
        case plugIncolorServicesRGBSpace:
            return 3;
        case plugIncolorServicesCMYKSpace:
            return 4;
        case plugIncolorServicesLabSpace:
            return 3;
        case plugIncolorServicesGraySpace:
            return 1;
        default:
            return 0;
    }
}

int colorSpaceOfMode(int imageMode) {
    switch (imageMode) {
        case plugInModeGrayScale:
        case plugInModeGray16:
            return plugIncolorServicesGraySpace;
        case plugInModeRGBColor:
        case plugInModeRGB48:
            return plugIncolorServicesRGBSpace;
        case plugInModeCMYKColor:
        case plugInModeCMYK64:
            return plugIncolorServicesCMYKSpace;
        case plugInModeLabColor:
        case plugInModeLab48:
            return plugIncolorServicesLabSpace;
        default:
            return -1;
    }
}

bool convertColor(int fromSpace, int toSpace, double components[4]) {
    if (colorSpaceChannels(fromSpace) == 0 || colorSpaceChannels(toSpace) == 0) {
        return false;
    }
    // Returning early keeps the components exact; a trip through RGB would clip Lab colors and
    // split CMYK inks anew.
    if (fromSpace == toSpace) {
        return true;
    }
    double rgb[3];
    // The result needs no check, as toRgb handles the same four spaces that colorSpaceChannels
    // accepts. The separate rgb array holds the color while fromRgb overwrites components.
    toRgb(fromSpace, components, rgb);
    return fromRgb(toSpace, rgb, components);
}

}  // namespace orvane::host
