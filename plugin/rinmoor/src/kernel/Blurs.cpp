/*
 * Blurs pixel blocks of 8-bit or 32-bit samples, with a Gaussian kernel for small parameters and
 * repeated box averages for larger ones, and offers a faster 8-bit blur built from five widely
 * spaced taps. The work is split into passes along rows followed by passes along columns. Each
 * pass covers the target's inner rectangle, which Widened objects enlarge for as long as they are
 * in scope. Multi-pass blurs alternate between two locked copies, swapping them after each pass so
 * that the latest result is always the next input. Generic blocks convert themselves to RGB first
 * and forward the call.
 */
#include <cmath>
#include <vector>

#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"
#include "plugin/rinmoor/src/kernel/Walk.h"

namespace KERNEL {

using namespace walk;

namespace {

// The channels a blur reads and writes: all three, or one.
struct Channels {
    // A half-open range: {2, 3} selects the third channel alone, and {0, 3} selects all of them.
    int first;
    int last;  // exclusive
};
constexpr Channels kAll{0, 3};

// The 8-bit Gaussian kernel of a variance p, sampled at multiples of the sampling step.
struct Kernel {
    // For p = 1 and step 1 the entries are 255, 154, 34 and 2, and the next one truncates to 0 and
    // ends the list. That gives seven taps with a sum of 635. With step 2 the reach of 3 is cut to
    // 2, leaving the taps 34, 255, 34.
    Kernel(double p, int step) {
        // Written as a negation so that a NaN is turned away too. The kernel then has no taps and
        // Usable returns false.
        if (!(p > 0) || step <= 0) {
            return;
        }
        std::vector<int> entries;
        for (int k = 0; k <= 600; ++k) {
            int entry = static_cast<int>(255.0 * std::exp(-static_cast<double>(k) * k / (2 * p)));
            if (entry == 0) {
                break;
            }
            entries.push_back(entry);
        }
        int reach = static_cast<int>(entries.size()) - 1;
        reachStored = (reach - reach % step) / step;
        for (int i = -reachStored; i <= reachStored; ++i) {
            taps.push_back(entries[static_cast<size_t>(std::abs(i) * step)]);
            sum += taps.back();
        }
    }
    // Must hold before gaussPass runs, because the sum is its divisor.
    bool Usable() const { return sum > 0; }
    std::vector<std::int64_t> taps;
    std::int64_t sum = 0;
    int reachStored = 0;
};

// One separable Gaussian pass over the (widened) inner rectangle of `dst`, reading `from`
// along rows or columns. The 32-bit blocks take samples at 8-bit precision.
template <typename T, bool kWide>
void gaussPass(cPixelBlock* from, cPixelBlock* dst, const Kernel& kernel, bool horizontal,
               Channels channels) {
    // `from` and `dst` need separate memory: each output also depends on neighbours that the pass
    // has already written.
    const LUMO_STD::cRect r = dst->innerRect;
    const int s = dst->scale;
    // Taps are counted in stored samples, while GetPixel takes block units, hence the factor.
    const int reach = kernel.reachStored * s;
    for (int y = r.top; y < r.bottom; y += s) {
        cPixel d = dst->GetPixel(r.left, y);
        // The first tap lies a full reach before the output pixel. It moves right together with
        // the output in both directions; only the walk over the taps differs.
        cPixel start =
            horizontal ? from->GetPixel(r.left - reach, y) : from->GetPixel(r.left, y - reach);
        for (int x = r.left; x < r.right; x += s) {
            for (int k = channels.first; k < channels.last; ++k) {
                cPixel tap = start;
                std::int64_t total = 0;
                for (std::int64_t weight : kernel.taps) {
                    std::int64_t v = Read<T>(Channel(tap, k));
                    if (kWide) {
                        v = std::min<std::int64_t>(v >> 8, 255);
                    }
                    total += v * weight;
                    horizontal ? tap.StepRight() : tap.StepDown();
                }
                // Multiplying by 256 before the division restores the 16-bit scale and keeps
                // fractions of an 8-bit level. A flat 30000 is read as 117 and comes out as 117 *
                // 256 = 29952.
                Write<T>(Channel(d, k), kWide ? total * 256 / kernel.sum : total / kernel.sum);
            }
            start.StepRight();
            d.StepRight();
        }
    }
}

template <typename T, bool kWide>
void gaussBlur(cPixelBlock* src, cPixelBlock* dest, double p, tPlus plus, Channels channels) {
    Kernel kernel(p, src->scale);
    // An unusable kernel or missing data leaves the destination untouched; nothing is copied in
    // that case.
    if (!kernel.Usable() || !src->data || !dest->data) {
        return;
    }
    Widened widened(plus, src, dest);
    // The 8-bit blur also blurs the rows the vertical pass reaches beyond the rectangle.
    int extraRows = kWide ? 0 : static_cast<int>(p + 1) * src->scale;
    {
        Widened rows(tPlus{0, extraRows}, src, dest);
        gaussPass<T, kWide>(src, dest, kernel, true, channels);
    }
    // The column pass needs the row result unchanged while it overwrites dest, so it reads from a
    // copy.
    auto copy = LockedCopy(dest);
    gaussPass<T, kWide>(copy.get(), dest, kernel, false, channels);
}

// One running-sum box pass along rows (or columns) of `to`, reading `from`, over the
// rectangle grown by `grow` block units on both sides along the pass.
template <typename T>
void boxPass(cPixelBlock* from, cPixelBlock* to, bool horizontal, int grow, int hd, int width,
             float inverse, Channels channels) {
    const LUMO_STD::cRect r = to->innerRect;
    const int s = to->scale;
    const int x0 = horizontal ? r.left - grow : r.left, x1 = horizontal ? r.right + grow : r.right;
    const int y0 = horizontal ? r.top : r.top - grow, y1 = horizontal ? r.bottom : r.bottom + grow;
    auto step = [horizontal](cPixel& p) { horizontal ? p.StepRight() : p.StepDown(); };
    const int lines = horizontal ? y0 : x0, linesEnd = horizontal ? y1 : x1;
    const int along = horizontal ? x0 : y0, alongEnd = horizontal ? x1 : y1;
    for (int line = lines; line < linesEnd; line += s) {
        cPixel leave =
            horizontal ? from->GetPixel(along - hd, line) : from->GetPixel(line, along - hd);
        cPixel out = horizontal ? to->GetPixel(along, line) : to->GetPixel(line, along);
        // Both ends of the window start at its first sample. Filling the sums moves `enter` just
        // past the window, so with hd = 2 at scale 1 `leave` stands at -2 and `enter` at 3
        // relative to the output.
        cPixel enter = leave;
        // For samples up to 65535 a 32-bit sum holds a window of at most 32768 samples.
        std::int32_t sums[3] = {0, 0, 0};
        for (int i = 0; i < width; ++i, step(enter)) {
            for (int k = channels.first; k < channels.last; ++k) {
                sums[k] += static_cast<std::int32_t>(Read<T>(Channel(enter, k)));
            }
        }
        for (int a = along; a < alongEnd; a += s) {
            for (int k = channels.first; k < channels.last; ++k) {
                // The output is written before the window slides, since the sums belong to the
                // current position at this point.
                Write<T>(Channel(out, k),
                         static_cast<std::int64_t>(static_cast<float>(sums[k]) * inverse));
                sums[k] += static_cast<std::int32_t>(Read<T>(Channel(enter, k)) -
                                                     Read<T>(Channel(leave, k)));
            }
            step(leave);
            step(enter);
            step(out);
        }
    }
}

template <typename T>
void boxBlur(cPixelBlock* src, cPixelBlock* dest, float r, tPlus plus, Channels channels,
             bool threeVertical) {
    if (src->scale <= 0 || !src->data || !dest->data) {
        return;
    }
    // h counts samples and hd block units. With r = 7.6 at scale 2, h is 3, hd is 6 and the window
    // is 7 samples wide.
    const int h = static_cast<int>(r) / src->scale;
    const int hd = h * src->scale, width = 2 * h + 1;
    const float inverse = 1.0f / static_cast<float>(width);
    // The loops below run from this number down to 0, so there is one pass more than it says: two
    // for r = 7.4, three for r = 7.6.
    const int passes = r - std::trunc(r) < 0.5f ? 1 : 2;
    // Working on copies leaves the source block unchanged and lets src and dest be the same block.
    auto a = LockedCopy(src);
    auto b = LockedCopy(dest);
    cPixelBlock* read = a.get();
    cPixelBlock* written = b.get();
    {
        // Up to three column passes follow, each reaching hd further out, so the row passes must
        // also prepare 3 * hd rows on both sides.
        Widened widened(tPlus{plus.x, plus.y + 3 * hd}, src, dest, a.get(), b.get());
        // m is the number of passes still to come. Each pass is grown by m * hd so that the next
        // one finds finished samples hd beyond its own area; the last covers just the rectangle.
        for (int m = passes; m >= 0; --m) {
            boxPass<T>(read, written, true, m * hd, hd, width, inverse, channels);
            std::swap(read, written);
        }
    }
    Widened widened(plus, src, dest, a.get(), b.get());
    for (int m = threeVertical ? 2 : passes; m >= 0; --m) {
        boxPass<T>(read, written, false, m * hd, hd, width, inverse, channels);
        std::swap(read, written);
    }
    // The last swap has left the result in `read`. Its rectangle is still widened by `plus` here,
    // so the margin is delivered as well.
    const LUMO_STD::cRect area = read->innerRect;
    if (channels.first == 0 && channels.last == 3) {
        read->CopyTile(dest, area.left, area.top, area.left, area.top, area);
        return;
    }
    // A single-channel blur leaves the destination's other channels alone.
    EachPixel(read, dest, [&](cPixel& s, cPixel& d, int, int) {
        for (int k = channels.first; k < channels.last; ++k) {
            Write<T>(Channel(d, k), Read<T>(Channel(s, k)));
        }
    });
}

// Keeps the kernel usable for zero or negative input. A parameter of 0 therefore still blurs a
// little: at 0.2 and scale 1 the taps are 20, 255, 20.
double atLeast(double p) {
    return p < 0.2 ? 0.2 : p;
}

}  // namespace

// The forwarding methods rely on the RGB copy having its own version of the blur; without one the
// call would come back here. The block itself is not modified.
void cPixelBlock::RealBlur(double p, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->RealBlur(p, dest, plus);
}

void cPixelBlock::FasterBlur(float g, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->FasterBlur(g, dest, plus);
}

void cPixelBlock::LinearBlur(float r, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->LinearBlur(r, dest, plus);
}

void cPixelBlock::Blur(double p, cPixelBlock* dest, tPlus plus) {
    RgbCopy(this)->Blur(p, dest, plus);
}

// Blocks without a version of their own leave the destination as it was.
void cPixelBlock::SplitBlur(double, int, cPixelBlock*, tPlus) {}

void cRGB32PixelBlock::RealBlur(double p, cPixelBlock* dest, tPlus plus) {
    gaussBlur<std::int32_t, true>(this, dest, p, plus, kAll);
}

// A channel outside 0 to 2 writes nothing. Otherwise both passes touch the chosen channel alone,
// and the other two keep what dest already held.
void cRGB32PixelBlock::SplitRealBlur(double p, int channel, cPixelBlock* dest, tPlus plus) {
    if (channel < 0 || channel > 2) {
        return;
    }
    gaussBlur<std::int32_t, true>(this, dest, p, plus, Channels{channel, channel + 1});
}

void cRGB32PixelBlock::LinearBlur(float r, cPixelBlock* dest, tPlus plus) {
    boxBlur<std::int32_t>(this, dest, r, plus, kAll, false);
}

// Runs three column passes whatever the fraction of r is, unlike LinearBlur: r = 7.2 gives two row
// passes and three column passes here.
void cRGB32PixelBlock::SplitLinearBlur(float r, int channel, cPixelBlock* dest, tPlus plus) {
    if (channel < 0 || channel > 2) {
        return;
    }
    boxBlur<std::int32_t>(this, dest, r, plus, Channels{channel, channel + 1}, true);
}

// The parameter changes meaning at 2.5. Below it p is the variance of the Gaussian, from there on
// the radius of the box: 2.5 at scale 1 gives three passes of width 5 in each direction.
void cRGB32PixelBlock::Blur(double p, cPixelBlock* dest, tPlus plus) {
    p = atLeast(p);
    if (p < 2.5) {
        RealBlur(p, dest, plus);
    } else {
        LinearBlur(static_cast<float>(p), dest, plus);
    }
}

void cRGB32PixelBlock::SplitBlur(double p, int channel, cPixelBlock* dest, tPlus plus) {
    p = atLeast(p);
    if (p < 2.5) {
        SplitRealBlur(p, channel, dest, plus);
    } else {
        SplitLinearBlur(static_cast<float>(p), channel, dest, plus);
    }
}

void cRGBPixelBlock::RealBlur(double p, cPixelBlock* dest, tPlus plus) {
    gaussBlur<std::uint8_t, false>(this, dest, p, plus, kAll);
}

void cRGBPixelBlock::LinearBlur(float r, cPixelBlock* dest, tPlus plus) {
    boxBlur<std::uint8_t>(this, dest, r, plus, kAll, true);
}

void cRGBPixelBlock::Blur(double p, cPixelBlock* dest, tPlus plus) {
    p = atLeast(p);
    if (p >= 2.5) {
        LinearBlur(static_cast<float>(p), dest, plus);
        return;
    }
    // The parameter is stretched and then corrected in steps: p = 1 gives 1.6 - 0.1 + 0.1 = 1.6,
    // and p = 1.2 gives 1.92 - 0.1 + 0.2 = 2.02. At the lower limit of 0.2 the result is 0.22,
    // still positive.
    const double scaled = 1.6 * p;
    const double t = scaled - 0.1 + (scaled > 1.5 ? 0.1 : 0) + (scaled > 1.8 ? 0.1 : 0) +
                     (scaled > 2.1 ? 0.1 : 0);
    RealBlur(t, dest, plus);
}

void cRGBPixelBlock::FasterBlur(float g, cPixelBlock* dest, tPlus plus) {
    struct Weights {
        std::int64_t a, b, c, d;
    };
    // Below a parameter of 1 the exponential weights grow past the centre weight; they are
    // formed in 64 bits, and where even that cannot hold them the blur is not run.
    auto weights = [](double gi, bool fixed, Weights& w) {
        if (fixed || gi >= 2) {
            w = {1650, 1000, 223, 4096};
            return true;
        }
        // A value of 1.5 gives l = 1, so the weights are 1000, 367 and 18 with a divisor of 1000 +
        // 734 + 36 = 1770. At exactly 1 both side weights become 0 and the pass leaves the row as
        // it is.
        float l = 2.0f * static_cast<float>(gi) - 2.0f;
        double b = std::floor(1000.0 * static_cast<double>(std::exp(-1.0f / l)));
        double c = std::floor(1000.0 * static_cast<double>(std::exp(-4.0f / l)));
        if (!(b < 1e12) || !(c < 1e12)) {
            return false;
        }
        w = {1000, static_cast<std::int64_t>(b), static_cast<std::int64_t>(c), 0};
        w.d = 1000 + 2 * w.b + 2 * w.c;
        return true;
    };
    // A NaN also fails this comparison and ends in a plain copy.
    if (!(static_cast<double>(g) > 0.3) || !data || !dest->data) {
        if (data && dest->data) {
            Copy(dest);
        }
        return;
    }
    Weights check;
    // Testing g alone is enough. Later values come from halving something that is at least 2, so
    // they stay at or above 1, where the weights cannot overflow; the loop can therefore ignore
    // the return value.
    if (!weights(g, false, check)) {
        Copy(dest);
        return;
    }
    // Both buffers start as the source image, so positions that no pass writes still hold its
    // pixels.
    auto first = LockedCopy(this), second = LockedCopy(this);
    cPixelBlock* read = first.get();
    cPixelBlock* written = second.get();
    Widened widened(plus, this, dest, first.get(), second.get());
    const LUMO_STD::cRect r = innerRect;
    const int s = scale;
    for (bool horizontal : {true, false}) {
        double gi = g;
        // Each level halves gi and doubles the tap distance t. For g = 5 the levels use gi = 5,
        // 2.5 and 1.25 with t = 1, 2 and 4, and margins e of 15, 7 and 3.
        for (int t = 1; gi > 0.3; t *= 2) {
            const int e = static_cast<int>(3 * gi);
            Weights w{};
            weights(gi, !horizontal, w);
            const float inverse = 1.0f / 4096.0f;
            for (int y = r.top - e; y < r.bottom + e; y += s) {
                cPixel taps[5];
                for (int k = 0; k < 5; ++k) {
                    // The taps sit at -2, -1, 0, 1 and 2 times t samples from the output; for t =
                    // 4 at scale 1 that is -8 to 8.
                    taps[k] = horizontal ? read->GetPixel(r.left - e + (k - 2) * t * s, y)
                                         : read->GetPixel(r.left - e, y + (k - 2) * t * s);
                }
                cPixel out = written->GetPixel(r.left - e, y);
                for (int x = r.left - e; x < r.right + e; x += s) {
                    for (int ch = 0; ch < 3; ++ch) {
                        std::int64_t p[5];
                        for (int k = 0; k < 5; ++k) {
                            p[k] = *Channel(taps[k], ch);
                        }
                        std::int64_t v;
                        if (horizontal) {
                            v = (w.a * p[2] + w.b * (p[1] + p[3]) + w.c * (p[0] + p[4])) / w.d;
                        } else {
                            // The fixed weights add up to 4096, so a flat area keeps its value.
                            // The sum is at most 255 * 4096 = 1044480, which a float holds
                            // exactly.
                            v = static_cast<std::int64_t>(
                                static_cast<float>(223 * p[0] + 1000 * p[1] + 1650 * p[2] +
                                                   1000 * p[3] + 223 * p[4]) *
                                inverse);
                        }
                        *Channel(out, ch) = static_cast<unsigned char>(Clamp8(v));
                    }
                    for (cPixel& tap : taps) {
                        tap.StepRight();
                    }
                    out.StepRight();
                }
            }
            // A level below 2 is the last one; setting gi to 0 ends the loop.
            gi = gi < 2 ? 0 : gi / 2;
            std::swap(read, written);
        }
    }
    read->Copy(dest);
}

}  // namespace KERNEL
