/*
 * Applies per-pixel effects: inversion, desaturation, a channel-driven brightness change and three
 * kinds of noise. The general block forwards these to an RGB copy of itself, so the arithmetic is
 * written for RGB layouts only. The RGB versions set up a Widened object from plus and both blocks
 * first, then walk source and destination together with EachPixel. The noise effects share the C
 * library's random generator and reseed it on each call.
 */
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"
#include "plugin/rinmoor/src/kernel/Walk.h"

namespace KERNEL {

using namespace walk;

void cPixelBlock::Invert(cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->Invert(dest, plus);
}

void cPixelBlock::Desaturate(cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->Desaturate(dest, plus);
}

void cPixelBlock::Brightness(int channel, int amount, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->Brightness(channel, amount, dest, plus);
}

void cPixelBlock::Noise(int amount, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->Noise(amount, dest, plus);
}

void cPixelBlock::GaussNoise(int amount, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->GaussNoise(amount, dest, plus);
}

void cPixelBlock::PixelNoise(int amount, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->PixelNoise(amount, dest, plus);
}

void cPixelBlock::Clouds(cPixelBlock*, tPlus) {}

// 65280 is 255 << 8, the value an 8-bit 255 takes in a 4-byte sample, so 0 and 65280 swap places.
void cRGB32PixelBlock::Invert(cPixelBlock* dest, tPlus plus) {
    Widened widened(plus, this, dest);
    EachPixel(this, dest, [](cPixel& s, cPixel& d, int, int) {
        for (int k = 0; k < 3; ++k) {
            Write<std::int32_t>(Channel(d, k), 65280 - Read<std::int32_t>(Channel(s, k)));
        }
    });
}

void cRGBPixelBlock::Invert(cPixelBlock* dest, tPlus plus) {
    Widened widened(plus, this, dest);
    EachPixel(this, dest, [](cPixel& s, cPixel& d, int, int) {
        for (int k = 0; k < 3; ++k) {
            *Channel(d, k) = static_cast<unsigned char>(255 - *Channel(s, k));
        }
    });
}

void cRGBPixelBlock::Desaturate(cPixelBlock* dest, tPlus plus) {
    Widened widened(plus, this, dest);
    EachPixel(this, dest, [](cPixel& s, cPixel& d, int, int) {
        // Sample 2 counts double: 10, 20 and 40 give 110 >> 2 = 27. The largest sum, 1020, gives
        // 255, so no clamp is needed.
        auto g = static_cast<unsigned char>((*s.sample0 + *s.sample1 + 2 * *s.sample2) >> 2);
        *d.sample0 = *d.sample1 = *d.sample2 = g;
    });
}

// Adds one offset to all three channels, taken from how far the chosen channel lies from the mean
// of channels 1 and 2. At amount 100 the gain is 128, which >> 7 cancels: for 10, 20, 60 and
// channel 2 the mean is 40, the offset 20 and the result 30, 40, 80. A pixel with equal channels
// does not change.
void cRGBPixelBlock::Brightness(int channel, int amount, cPixelBlock* dest, tPlus plus) {
    const int k = std::clamp(channel, 0, 2);
    const auto gain =
        static_cast<std::int64_t>(static_cast<double>(static_cast<float>(amount)) * 1.28);
    Widened widened(plus, this, dest);
    EachPixel(this, dest, [k, gain](cPixel& s, cPixel& d, int, int) {
        std::int64_t c[3] = {*s.sample0, *s.sample1, *s.sample2};
        std::int64_t mean = (2 * c[1] + 2 * c[2]) >> 2;
        std::int64_t delta = ((c[k] - mean) * gain) >> 7;
        for (int j = 0; j < 3; ++j) {
            *Channel(d, j) = static_cast<unsigned char>(Clamp8(c[j] + delta));
        }
    });
}

namespace {

// One noise value per pixel, added to all three channels; a zero amount copies.
template <typename Draw>
void addNoise(cPixelBlock* src, cPixelBlock* dest, int amount, Draw draw) {
    // Noise shrinks with the root of the scale: at scale 4 it is halved.
    const double root = std::sqrt(static_cast<double>(src->scale));
    EachPixel(src, dest, [&](cPixel& s, cPixel& d, int, int) {
        std::int64_t n = amount ? static_cast<std::int64_t>(static_cast<double>(draw()) / root) : 0;
        for (int k = 0; k < 3; ++k) {
            *Channel(d, k) = static_cast<unsigned char>(Clamp8(*Channel(s, k) + n));
        }
    });
}

// The remainder of a non-negative draw, as the C library gives it for any divisor but 0.
std::int64_t remainder(std::int64_t divisor) {
    // The draw comes before the test, so a zero divisor still advances the random sequence.
    std::int64_t draw = std::rand();
    return divisor ? draw % divisor : 0;
}

}  // namespace

void cRGBPixelBlock::Noise(int amount, cPixelBlock* dest, tPlus plus) {
    // Adding the position gives blocks with a different left + top a different seed within the
    // same second.
    std::srand(static_cast<unsigned>(std::time(nullptr) + innerRect.left + innerRect.top));
    const std::int64_t a = amount;
    Widened widened(plus, this, dest);
    // Amount 10 draws 0 to 39 and shifts it to -20 to 19.
    addNoise(this, dest, amount, [a] { return remainder(4 * a) - 2 * a; });
}

void cRGBPixelBlock::GaussNoise(int amount, cPixelBlock* dest, tPlus plus) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const std::int64_t a = amount;
    Widened widened(plus, this, dest);
    // Summing three draws makes values near the middle more frequent than extremes. For amount 10
    // each is 0 to 19, so the result runs from -30 to 27.
    addNoise(this, dest, amount, [a] {
        std::int64_t sum = remainder(2 * a);
        sum += remainder(2 * a);
        sum += remainder(2 * a);
        return sum - 3 * a;
    });
}

void cRGBPixelBlock::PixelNoise(int amount, cPixelBlock* dest, tPlus plus) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const std::int64_t a = amount;
    Widened widened(plus, this, dest);
    EachPixel(this, dest, [&](cPixel& s, cPixel& d, int x, int y) {
        cPixel from = s;
        if (a) {
            // One offset serves both x and y, so the replacement pixel comes from the diagonal
            // through this one; amount 5 gives offsets of -5 to 4.
            auto o = static_cast<int>(remainder(2 * a) - a);
            from = GetPixel(x + o, y + o);
        }
        for (int k = 0; k < 3; ++k) {
            *Channel(d, k) = *Channel(from, k);
        }
    });
}

}  // namespace KERNEL
