/*
 * Implements sharpening, high-pass, edge and relief filters on RGB pixels. The cPixelBlock
 * versions run the filter on an RGB copy of the source, while the cRGBPixelBlock versions supply a
 * small per-pixel formula to one of three shared loops: against a blurred copy, over diagonal
 * differences, or against one offset neighbour. Each loop widens its blocks by the caller's margin
 * before visiting the pixels.
 */
#include <cmath>

#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"
#include "plugin/rinmoor/src/kernel/Walk.h"

namespace KERNEL {

using namespace walk;

// Only the source is swapped for an RGB copy; dest, the parameters and the margin go through
// unchanged, as in the forwarders below.
void cPixelBlock::Sharpen(int radius, int amount, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->Sharpen(radius, amount, dest, plus);
}

void cPixelBlock::Highpass(int radius, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->Highpass(radius, dest, plus);
}

void cPixelBlock::SobelC(cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->SobelC(dest, plus);
}

void cPixelBlock::SobelBW(cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->SobelBW(dest, plus);
}

void cPixelBlock::Relief(float distance, float angle, int amount, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->Relief(distance, angle, amount, dest, plus);
}

void cPixelBlock::MonoRelief(float distance, float angle, int amount, cPixelBlock* dest,
                             tPlus plus) {
    RgbCopy(this)->MonoRelief(distance, angle, amount, dest, plus);
}

void cPixelBlock::MonoReliefB(float distance, float angle, int amount, cPixelBlock* dest,
                              tPlus plus) {
    RgbCopy(this)->MonoReliefB(distance, angle, amount, dest, plus);
}

namespace {

// Calls combine(source sample, blurred sample) per channel, the blur a box blur of the source.
template <typename Combine>
void againstBlur(cPixelBlock* src, cPixelBlock* dest, int radius, tPlus plus, Combine combine) {
    if (!src->data || !dest->data) {
        return;
    }
    // The blur goes into a separate block because combine needs the untouched source sample beside
    // the blurred one. LinearBlur takes the margin itself, so it runs before Widened.
    auto blurred = LockedCopy(src);
    src->LinearBlur(static_cast<float>(radius), blurred.get(), plus);
    Widened widened(plus, src, dest, blurred.get());
    EachPixel(src, dest, [&](cPixel& s, cPixel& d, int x, int y) {
        cPixel b = blurred->GetPixel(x, y);
        for (int k = 0; k < 3; ++k) {
            *Channel(d, k) =
                static_cast<unsigned char>(Clamp8(combine(*Channel(s, k), *Channel(b, k))));
        }
    });
}

int grey(const cPixel& p) {
    // Weights 1, 1, 2 over 4: samples 10, 20, 30 give 90 >> 2 = 22, and three samples of 255 give
    // 255.
    return (*p.sample0 + *p.sample1 + 2 * *p.sample2) >> 2;
}

// The diagonal differences |P00 - P11| + |P01 - P10| of each channel.
template <typename Write3>
void diagonals(cPixelBlock* src, cPixelBlock* dest, tPlus plus, Write3 write) {
    Widened widened(plus, src, dest);
    EachPixel(src, dest, [&](cPixel& s, cPixel& d, int x, int y) {
        cPixel right = src->GetPixel(x + 1, y), below = src->GetPixel(x, y + 1),
               diagonal = src->GetPixel(x + 1, y + 1);
        int differences[3];
        for (int k = 0; k < 3; ++k) {
            // With pixel 10, diagonal 50, below 90 and right 20 this is 40 + 70 = 110. The maximum
            // is 510 per channel, so the writers must cap it at 255.
            differences[k] = std::abs(*Channel(s, k) - *Channel(diagonal, k)) +
                             std::abs(*Channel(below, k) - *Channel(right, k));
        }
        write(d, differences);
    });
}

// Calls shade(pixel, neighbour, destination, difference) for the neighbour at the distance
// and angle; the difference turns two values into the relief's amount-weighted step.
template <typename Shade>
void relief(cPixelBlock* src, cPixelBlock* dest, float distance, float angle, int amount,
            tPlus plus, Shade shade) {
    // The scale is a divisor below.
    if (src->scale <= 0) {
        return;
    }
    int dx = 0, dy = 0;
    // The angle is in radians. Truncation can turn a short distance into offset 0, 0, which would
    // compare each pixel with itself, so the distance grows until one axis moves: 0.5 at angle 0
    // becomes 1.0 and dx 1.
    for (;; distance += 0.25f) {
        dx = static_cast<int>(distance * std::cos(angle));
        dy = static_cast<int>(distance * std::sin(angle));
        if (dx || dy) {
            break;
        }
    }
    const int s = src->scale;
    auto difference = [amount, s](int v, int neighbour) {
        // Amount is a percentage, divided by the scale: 150 against 100 with amount 200 gives 100
        // at scale 1 and 50 at scale 2. Both divisions truncate towards zero.
        return ((v - neighbour) * amount / s) / 100;
    };
    Widened widened(plus, src, dest);
    EachPixel(src, dest, [&](cPixel& p, cPixel& d, int x, int y) {
        // The offset is multiplied by the scale, so the neighbour lies proportionally further away
        // in a scaled block.
        shade(p, src->GetPixel(x + dx * s, y + dy * s), d, difference);
    });
}

}  // namespace

void cRGBPixelBlock::Sharpen(int radius, int amount, cPixelBlock* dest, tPlus plus) {
    // For c 120, b 100 and amount 50 the result is 120 + 10 = 130; an amount of 0 leaves the
    // source sample.
    againstBlur(this, dest, radius, plus,
                [amount](int c, int b) { return c + ((c - b) * amount) / 100; });
}

void cRGBPixelBlock::Highpass(int radius, cPixelBlock* dest, tPlus plus) {
    // A sample equal to its blur becomes 128, so lighter and darker detail both stay visible
    // around mid-grey.
    againstBlur(this, dest, radius, plus, [](int c, int b) { return c - b + 128; });
}

void cRGBPixelBlock::SobelC(cPixelBlock* dest, tPlus plus) {
    diagonals(this, dest, plus, [](cPixel& d, const int* differences) {
        for (int k = 0; k < 3; ++k) {
            *Channel(d, k) = static_cast<unsigned char>(std::min(255, differences[k]));
        }
    });
}

void cRGBPixelBlock::SobelBW(cPixelBlock* dest, tPlus plus) {
    diagonals(this, dest, plus, [](cPixel& d, const int* differences) {
        // The three differences can add up to 1530, so the cap comes before the cast, which would
        // otherwise wrap.
        auto v = static_cast<unsigned char>(
            std::min(255, differences[0] + differences[1] + differences[2]));
        *d.sample0 = *d.sample1 = *d.sample2 = v;
    });
}

void cRGBPixelBlock::Relief(float distance, float angle, int amount, cPixelBlock* dest,
                            tPlus plus) {
    relief(this, dest, distance, angle, amount, plus,
           [](cPixel& p, cPixel n, cPixel& d, auto difference) {
               // Each channel gets its own step around 128, so flat areas turn mid-grey and edges
               // can be coloured.
               for (int k = 0; k < 3; ++k) {
                   *Channel(d, k) = static_cast<unsigned char>(
                       Clamp8(difference(*Channel(p, k), *Channel(n, k)) + 128));
               }
           });
}

void cRGBPixelBlock::MonoRelief(float distance, float angle, int amount, cPixelBlock* dest,
                                tPlus plus) {
    relief(this, dest, distance, angle, amount, plus,
           [](cPixel& p, cPixel n, cPixel& d, auto difference) {
               // A single step from the grey values goes to all three samples, which keeps the
               // relief colourless.
               auto v = static_cast<unsigned char>(Clamp8(difference(grey(p), grey(n)) + 128));
               *d.sample0 = *d.sample1 = *d.sample2 = v;
           });
}

void cRGBPixelBlock::MonoReliefB(float distance, float angle, int amount, cPixelBlock* dest,
                                 tPlus plus) {
    relief(this, dest, distance, angle, amount, plus,
           [](cPixel& p, cPixel n, cPixel& d, auto difference) {
               // The grey step is added to the pixel's own channels instead of 128, so flat areas
               // keep their colour: a step of 30 turns 200, 100, 50 into 230, 130, 80.
               int step = difference(grey(p), grey(n));
               for (int k = 0; k < 3; ++k) {
                   *Channel(d, k) = static_cast<unsigned char>(Clamp8(*Channel(p, k) + step));
               }
           });
}

}  // namespace KERNEL
