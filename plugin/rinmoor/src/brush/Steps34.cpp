/*
 * Applies the finishing looks, treating the three channels as colours around their common mean. A
 * mode works out its constants and tables once, then perPixel passes every pixel through a small
 * function and writes the result. The first filter shifts colour and tone; the second stretches
 * the levels and bends them with a sine or a parabola. Parameters that would break a division or a
 * table lookup lead to a plain copy, so out is still filled.
 */
#include "plugin/rinmoor/src/brush/Steps34.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "plugin/rinmoor/src/brush/Samples.h"
#include "plugin/rinmoor/src/kernel/Host.h"

using namespace brush;
using KERNEL::cPixelBlock;
using Tint = std::array<std::int64_t, 1024>;

namespace {

// A parabola over the value range, a x 500 at mid-grey and 0 at the ends.
Tint tintTable(std::int64_t amplitude) {
    // The index is a 16-bit value shifted right by 6, hence 1024 entries. Amplitude 20 gives 10000
    // at entry 512 and 7500 at entry 256.
    Tint table{};
    for (int i = 0; i < 1024; ++i) {
        float f = static_cast<float>(i - 512) / 512.0f;
        float square = f * f;
        table[static_cast<size_t>(i)] = static_cast<std::int64_t>(
            static_cast<double>(amplitude) * (500.0 - 500.0 * static_cast<double>(square)));
    }
    return table;
}

// Adds less than one 8-bit step, which hides banding after a curve. rand keeps one shared state,
// so the grain of a pixel depends on the calls made before it.
std::int64_t grain() {
    return std::rand() % 256;
}

// Weights a shift by tone, strongest at mid-grey. x = 32768 gives 2000; x = 0 gives t = -256,
// 65536 / 48 = 1365 and so 635, so the ends still move by about a third.
std::int64_t toneWeight(std::int64_t x) {
    std::int64_t t = (x - 32768) >> 7;
    return 2000 - static_cast<std::int64_t>(static_cast<std::uint64_t>(t * t) / 48);
}

// Every mode reads each pixel of in's inner rectangle and writes all three channels of out.
template <typename Pixel>
void perPixel(cPixelBlock* in, cPixelBlock* out, Pixel pixel) {
    EachPixel(in, in, out, [&](cPixel& i, cPixel& o, int x, int y) {
        std::int64_t c[3] = {Get(i, 0), Get(i, 1), Get(i, 2)};
        pixel(c, x, y);
        for (int k = 0; k < 3; ++k) {
            Set(o, k, c[k]);
        }
    });
}

// Each channel takes the mean of its own change and the average change.
void halfShared(std::int64_t* c, const std::int64_t* change) {
    // Sharing the change softens colour shifts: changes of 300, 0 and 0 have the mean 100 and are
    // applied as 200, 50 and 50.
    std::int64_t m = (change[0] + change[1] + change[2]) / 3;
    for (int k = 0; k < 3; ++k) {
        c[k] = Clamp16(c[k] + (change[k] + m) / 2);
    }
}

// A divisor the parameters must keep positive; refused parameters leave the tile unchanged.
bool positive(std::int64_t divisor) {
    return divisor > 0;
}

}  // namespace

void cStep3::filter(cPixelBlock* in, cPixelBlock* out) {
    switch (mode) {
        case 1:
            perPixel(in, out, [&](std::int64_t* c, int, int) {
                std::int64_t m = (c[0] + c[1] + c[2]) / 3;
                // Spreads each channel away from the mean by its own percentage, so grey stays
                // grey at this point.
                std::int64_t r1 = (c[0] - m) * 125 / 100 + m, g1 = (c[1] - m) * 120 / 100 + m,
                             b1 = (c[2] - m) * 150 / 100 + m;
                std::int64_t r2 = (r1 * 103 + 263680) / 100, g2 = (g1 * 101 - 25856) / 100;
                // A contrast of 1.08 around a pivot: 3538836 is 108 * 32767, while 3649428 is 108
                // * 33791. The third channel thus ends lower, at 31662 for an input of 32767.
                std::int64_t look[3] = {Clamp16((r2 * 108 - 3538836) / 100 + 32767),
                                        Clamp16((g2 * 108 - 3538836) / 100 + 32767),
                                        Clamp16((b1 * 108 - 3649428) / 100 + 32767)};
                for (int k = 0; k < 3; ++k) {
                    // P[0] is the strength in percent. Between 0 and 100 the result lies between
                    // the pixel and the clamped look, so it needs no clamp of its own.
                    c[k] = c[k] + (look[k] - c[k]) * P[0] / 100;
                }
            });
            break;
        case 2: {
            const std::int64_t k = P[2] - 100;
            // P[2] = 100 is neutral. 150 gives k = 50 and the offsets 1920, 256 and -2176.
            const std::int64_t offset[3] = {3840 * k / 100, 512 * k / 100, -(4352 * k / 100)};
            perPixel(in, out, [&](std::int64_t* c, int, int) {
                std::int64_t m = (c[0] + c[1] + c[2]) / 3;
                for (int j = 0; j < 3; ++j) {
                    // The offset counts once in full and once scaled by P[1]. At P[1] = 0 the
                    // pixel becomes its mean plus the tint; at 100 it keeps its colour and moves
                    // by twice the offset.
                    c[j] = Clamp16(m + offset[j] + ((c[j] - m) + offset[j]) * P[1] / 100);
                }
            });
            break;
        }
        case 3:
        case 4: {
            const bool warm = mode == 3;
            perPixel(in, out, [&](std::int64_t* c, int, int) {
                for (int j = 0; j < 3; ++j) {
                    std::int64_t shift = warm ? P[5 + j] + P[4] - 228 : P[9] + 28 - P[10 + j];
                    // Dividing by 2000 cancels the peak of toneWeight. A shift of 10 at strength
                    // 50 adds 500 at mid-grey and 158 at black.
                    c[j] = Clamp16(c[j] + toneWeight(c[j]) * shift * (warm ? P[3] : P[8]) / 2000);
                }
            });
            break;
        }
        case 5: {
            static const int signs[4][3] = {
                {20, 10, -20}, {20, -24, 26}, {-20, 24, -26}, {-20, -10, 20}};
            // P[13] picks both the row of signs and the strength P[14 + P[13]], so this test
            // guards two lookups.
            if (P[13] < 0 || P[13] > 3) {
                in->Copy(out);
                break;
            }
            Tint tables[3];
            for (int j = 0; j < 3; ++j) {
                tables[j] = tintTable(signs[P[13]][j] * P[14 + P[13]] / 100);
            }
            perPixel(in, out, [&](std::int64_t* c, int, int) {
                for (int j = 0; j < 3; ++j) {
                    std::int64_t v = c[j] + grain();
                    // Grain can lift 65535 to 65790, whose index 1027 lies past the table. Values
                    // outside the range skip the tint and are just clamped.
                    if (v >= 1 && v <= 65534) {
                        v += tables[j][static_cast<size_t>(v >> 6)];
                    }
                    c[j] = Clamp16(v);
                }
            });
            break;
        }
        default:
            in->Copy(out);
            break;
    }
}

void cStep4::filter(cPixelBlock* in, cPixelBlock* out) {
    auto levels = [](std::int64_t black, std::int64_t white, std::int64_t& g, std::int64_t& o) {
        std::int64_t d = 256 - black - white;
        if (!positive(d)) {
            return false;
        }
        // g is the gain in units of 1/1024. black = 16 and white = 16 leave d = 224, so g = 1170
        // and o = -18 * 256 = -4608; an input of 4096 then lands at 72, close to black.
        g = 262144 / d;
        o = ((-black * g) / 1024) * 256;
        return true;
    };
    // One sine period spans the value range, so the result is positive in the lower half and
    // negative in the upper. It peaks near a quarter of the range at 60 times the strength.
    auto sine = [](std::int64_t x1, std::int64_t m1, int strength) {
        return static_cast<std::int64_t>(
            std::sin(static_cast<double>((x1 + m1) / 2) / 65535.0 * 6.28) * strength * 60.0);
    };
    std::int64_t g = 0, o = 0;
    switch (mode) {
        case 1:
            if (!levels(P[0] / 2, P[1] / 2, g, o)) {
                break;
            }
            perPixel(in, out, [&](std::int64_t* c, int, int) {
                std::int64_t change[3];
                for (int k = 0; k < 3; ++k) {
                    change[k] = (c[k] * g) / 1024 + o - c[k];
                }
                halfShared(c, change);
            });
            return;
        case 2:
            if (!levels(P[3] / 2, P[4] / 2, g, o)) {
                break;
            }
            perPixel(in, out, [&](std::int64_t* c, int, int) {
                std::int64_t x1[3], change[3];
                for (int k = 0; k < 3; ++k) {
                    x1[k] = (c[k] * g) / 1024 + o;
                }
                std::int64_t m1 = (x1[0] + x1[1] + x1[2]) / 3;
                for (int k = 0; k < 3; ++k) {
                    // Subtracting the sine darkens the lower half and brightens the upper, which
                    // adds contrast. Mode 3 adds it and so does the opposite.
                    change[k] = (x1[k] - c[k]) - sine(x1[k], m1, P[2]);
                }
                halfShared(c, change);
            });
            return;
        case 3: {
            LUMO_STD::cRect filterRect;
            if (host) {
                host->GetFilterRect(filterRect);
            }
            // The height is that of the whole filter rectangle, not of the tile, so the ramp below
            // does not restart in every tile.
            const std::int64_t height = filterRect.Height(), black = P[5];
            if (!positive(256 - black) || !positive(height)) {
                break;
            }
            g = 262144 / (256 - black);
            perPixel(in, out, [&](std::int64_t* c, int, int y) {
                // The black offset fades from full at y = 0 to none at y = height. With black = 32
                // and g = 1170 it is -9216 at the top and -4608 halfway down, while the gain is
                // the same everywhere.
                std::int64_t offset = ((((y * black) / height - black) * g) / 1024) * 256;
                std::int64_t x1[3], h[3];
                for (int k = 0; k < 3; ++k) {
                    x1[k] = (c[k] * g) / 1024 + offset;
                }
                std::int64_t m1 = (x1[0] + x1[1] + x1[2]) / 3;
                std::int64_t t[3];
                for (int k = 0; k < 3; ++k) {
                    t[k] = sine(x1[k], m1, P[6]) + (x1[k] - c[k]);
                }
                std::int64_t m = (t[0] + t[1] + t[2]) / 3;
                for (int k = 0; k < 3; ++k) {
                    h[k] = (t[k] + m) / 2;
                    c[k] += h[k];
                }
                // Saturation rises with the size of the change: h adding up to 4500 gives 49500 /
                // 45000 = 1.1. c already holds the changed values, so m2 is their new mean.
                std::int64_t s = std::llabs(h[0] + h[1] + h[2]) + 45000,
                             m2 = (c[0] + c[1] + c[2]) / 3;
                for (int k = 0; k < 3; ++k) {
                    c[k] = Clamp16((c[k] - m2) * s / 45000 + m2);
                }
            });
            return;
        }
        case 4:
        case 5: {
            std::int64_t black = P[7] * 25000 / 100, white = (100 - P[8]) * 40000 / 100;
            std::int64_t u = (P[9] + P[10] - 100) / 2;
            // 50 is neutral for both parameters. P[9] = 60 and P[10] = 70 give u = 15 and the
            // amplitudes 12, 15 and 17, so the middle channel follows the average of the other
            // two.
            std::int64_t amplitude[3] = {(P[9] - 50 + u) >> 1, u, (P[10] - 50 + u) >> 1};
            // In mode 4, P[11] = 1 or 0 replaces the levels and amplitudes above; another value
            // keeps them, as mode 5 does.
            if (mode == 4 && P[11] == 1) {
                black = P[13] * 5000 / 100, white = 0;
                amplitude[0] = -20 * P[13] / 100, amplitude[1] = -24 * P[13] / 100,
                amplitude[2] = -26 * P[13] / 100;
            } else if (mode == 4 && P[11] == 0) {
                black = 0, white = P[12] * 5000 / 100;
                amplitude[0] = amplitude[1] = amplitude[2] = 32 * P[12] / 100;
            }
            if (!positive(65535 - black - white)) {
                break;
            }
            Tint tables[3];
            for (int k = 0; k < 3; ++k) {
                tables[k] = tintTable(amplitude[k]);
            }
            // The gain is in percent: black = 5000 and white = 0 give 6553500 / 60535 = 108. The
            // test above keeps the divisor positive.
            const std::int64_t gain = 6553500 / (65535 - black - white);
            perPixel(in, out, [&](std::int64_t* c, int, int) {
                for (int k = 0; k < 3; ++k) {
                    std::int64_t v = ((c[k] - black) + grain()) * gain;
                    std::int64_t x = v / 100;
                    // Keeps x between 1 and 65534, so the index stays inside the table. Values
                    // pushed below black or past white skip the curve and are clamped.
                    if (v >= 100 && v < 6553500) {
                        x += tables[k][static_cast<size_t>(x >> 6)];
                    }
                    c[k] = Clamp16(x);
                }
            });
            return;
        }
        default:
            break;
    }
    // Reached by unknown modes and by each break above, where the parameters were refused; the
    // cases that succeed return before it.
    in->Copy(out);
}
