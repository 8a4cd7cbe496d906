/*
 * Holds what the denoise steps share: parameter registration and the heavier denoisers for channel
 * 0. The pyramid splits that channel into a low pass and details by three-tap means at doubling
 * spacings, shrinks the details and adds them back. The other denoiser mixes in a blur under a
 * mask, runs a median and then walks each cell towards the blur. Both work on scratch blocks,
 * leave in unchanged and give out the input's channels 1 and 2.
 */
#include "plugin/rinmoor/src/brush/StepComponent.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <vector>

#include "plugin/rinmoor/src/brush/Samples.h"
#include "plugin/rinmoor/src/kernel/Nodes.h"

using namespace brush;
using KERNEL::cPixelBlock;

// Reads the format in pairs of characters and stops at the first pair that does not begin with
// '%'. A pair other than "%d" is stepped over without taking an argument. Arguments must be passed
// as int, since va_arg reads that type, although the list stores a wider one.
void cControllComponent::connect(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    for (const char* at = format; at[0] == '%'; at += 2) {
        if (at[1] == 'd') {
            connections.push_back(va_arg(arguments, int));
        }
    }
    va_end(arguments);
}

void cStepComponent::GetParameters(KERNEL::__cFilterComponent__* component) {
    component->AddScriptParameter(&mode, nullptr);
}

void cStepComponent::RegisterAll(KERNEL::__cFilterComponent__* component, int* parameters,
                                 int count) {
    for (int i = 0; i < count; ++i) {
        component->AddScriptParameter(&parameters[i], nullptr);
    }
    // The qualified name matters: steps override GetParameters and call RegisterAll from it, so a
    // virtual call here would recurse without end.
    cStepComponent::GetParameters(component);
}

// Three straight pieces that meet without a jump, with slopes 1, 2 and 4. 33 stays 33, 40 becomes
// 47, and 75 becomes 117 and then 144, so high settings grow much faster than low ones.
int cStepComponent::Stretch(int t) {
    if (t <= 33) {
        return t;
    }
    int once = 2 * t - 33;
    return once >= 91 ? 2 * once - 90 : once;
}

namespace {

using Block = std::unique_ptr<cPixelBlock>;

// A locked block of in's shape, its pixels zeroed: no level reads memory nobody wrote.
Block clearedClone(cPixelBlock* in) {
    Block block(in->Clone());
    block->Lock();
    if (block->data) {
        std::memset(block->data, 0,
                    static_cast<size_t>(block->rowBytes) * static_cast<size_t>(block->Rows()));
    }
    return block;
}

// Shrinks what survives by the threshold instead of just dropping what is small, so the result has
// no jump at the limit. With t = 300, 200 gives 0, 500 gives 200 and -500 gives -200.
std::int64_t soft(std::int64_t d, std::int64_t t) {
    if (std::llabs(d) < t) {
        return 0;
    }
    return d > 0 ? d - t : d + t;
}

// The pyramid of `levels` levels at spacings 1, 2, 4, ...; the thresholds are stretched and
// weighted, the reconstruction is the low pass plus the soft-thresholded details.
void laplace(const int* thresholds, const int* weights, int levels, cPixelBlock* in,
             cPixelBlock* out) {
    // At scale 2 and above the input passes through before any block is allocated.
    if (in->scale >= 2) {
        in->Copy(out);
        return;
    }
    std::vector<Block> blocks;
    for (int i = 0; i <= levels; ++i) {
        blocks.push_back(clearedClone(in));
    }
    // blocks[levels] starts as the input; each level leaves its detail there and its low
    // pass in the next lower block.
    in->Copy(blocks[static_cast<size_t>(levels)].get());
    for (int level = levels, spacing = 1; level > 0; --level, spacing *= 2) {
        cStepComponent::DifferentiatePyramid(spacing, blocks[static_cast<size_t>(level)].get(),
                                             blocks[static_cast<size_t>(level - 1)].get());
    }
    // Room for five levels, here and in details below; a sixth would need both arrays enlarged.
    std::int64_t limits[5];
    for (int i = 0; i < levels; ++i) {
        // Weight times stretched threshold gives the limit in pixel units: a threshold of 40
        // becomes 47 and, with weight 50, 2350.
        limits[i] = static_cast<std::int64_t>(weights[i]) * cStepComponent::Stretch(thresholds[i]);
    }
    const LUMO_STD::cRect r = in->innerRect;
    for (int y = r.top; y < r.bottom; ++y) {
        cPixel residual = blocks[0]->GetPixel(r.left, y);
        cPixel source = in->GetPixel(r.left, y);
        cPixel target = out->GetPixel(r.left, y);
        cPixel details[5];
        for (int i = 0; i < levels; ++i) {
            // Reverses the block order, so index 0 is the detail at spacing 1 and matches
            // thresholds[0].
            details[i] = blocks[static_cast<size_t>(levels - i)]->GetPixel(r.left, y);
        }
        for (int x = r.left; x < r.right; ++x) {
            // Each detail is its level's input minus the low pass handed down, so residual and
            // details add up to the original value when the limits are zero. The limits alone
            // decide what is lost.
            std::int64_t value = Get(residual, 0);
            for (int i = 0; i < levels; ++i) {
                value += soft(Get(details[i], 0) - 32000, limits[i]);
            }
            Set(target, 0, value);
            Set(target, 1, Get(source, 1));
            Set(target, 2, Get(source, 2));
            residual.StepRight();
            source.StepRight();
            target.StepRight();
            for (int i = 0; i < levels; ++i) {
                details[i].StepRight();
            }
        }
    }
}

}  // namespace

// Each level is computed over the block's whole outer rectangle, so that the taps of the
// next level find values written for this block wherever they fall.
void cStepComponent::DifferentiatePyramid(int s, cPixelBlock* in, cPixelBlock* out) {
    if (in->scale <= 0 || !in->data || !out->data) {
        return;
    }
    const LUMO_STD::cRect r = in->outerRect;
    for (int y = r.top; y < r.bottom; y += in->scale) {
        cPixel left = in->GetPixel(r.left - s * in->scale, y), centre = in->GetPixel(r.left, y),
               right = in->GetPixel(r.left + s * in->scale, y);
        for (int x = r.left; x < r.right; x += in->scale) {
            // The horizontal mean is parked in channel 1 of in, which destroys what was there;
            // hence the pyramid works on a copy. This pass must cover all rows first, because the
            // next one reads the rows above and below.
            Set(centre, 1,
                (static_cast<std::int64_t>(Get(left, 0)) + Get(centre, 0) + Get(right, 0)) / 3);
            left.StepRight();
            centre.StepRight();
            right.StepRight();
        }
    }
    for (int y = r.top; y < r.bottom; y += in->scale) {
        cPixel above = in->GetPixel(r.left, y - s * in->scale), centre = in->GetPixel(r.left, y),
               below = in->GetPixel(r.left, y + s * in->scale), low = out->GetPixel(r.left, y);
        for (int x = r.left; x < r.right; x += in->scale) {
            std::int64_t mean =
                (static_cast<std::int64_t>(Get(above, 1)) + Get(centre, 1) + Get(below, 1)) / 3;
            Set(low, 0, mean);
            // The offset lets a negative detail be stored as a positive number: centre 19000 and
            // mean 20000 give 31000, which laplace reads back as -1000. Channel 0 may be
            // overwritten now because the means come from channel 1.
            Set(centre, 0, static_cast<std::int64_t>(Get(centre, 0)) + 32000 - mean);
            above.StepRight();
            below.StepRight();
            low.StepRight();
            centre.StepRight();
        }
    }
}

void cStepComponent::LaplacePyramidDenoise4(int t1, int t2, int t3, int, cPixelBlock* in,
                                            cPixelBlock* out) {
    // Three levels, with a widest spacing of 4. The weights fall with the spacing, so fine detail
    // is cut hardest: thresholds 15, 10 and 4 give limits of 750, 300 and 80.
    const int thresholds[] = {t1, t2, t3}, weights[] = {50, 30, 20};
    laplace(thresholds, weights, 3, in, out);
}

void cStepComponent::LaplacePyramidDenoise16(int t1, int t2, int t3, int t4, int t5, int,
                                             cPixelBlock* in, cPixelBlock* out) {
    // Five levels with spacings up to 16, whose taps add up to 1 + 2 + 4 + 8 + 16 = 31 pixels of
    // reach.
    const int thresholds[] = {t1, t2, t3, t4, t5}, weights[] = {50, 30, 20, 15, 10};
    laplace(thresholds, weights, 5, in, out);
}

void cStepComponent::BigDenoiser(cPixelBlock* in, cPixelBlock* out, int r1, int k, int e1, int br,
                                 int r2, int e2, int lim2, int K, int) {
    Block mask = clearedClone(in);
    // The blur starts as a copy, so the rows its vertical pass reads beyond the rectangle
    // hold the input rather than whatever the new memory held.
    Block blur = KERNEL::walk::LockedCopy(in);
    in->Copy(out);
    in->Blur(br, blur.get());
    if (r1 > 0) {
        int n = 2 * r1 + 1;
        // n * n is the number of samples in the window. With r1 = 3 and e1 = 4 that is 49, and the
        // two positions are 45 and 6.
        in->SplitMedian(r1, 15, n * n - e1, e1 + 2, -k, 8, mask.get());
        EachPixel(in, in, out, [&](cPixel& i, cPixel& o, int x, int y) {
            std::int32_t flat = At(mask.get(), x, y, 0), l = Get(i, 0);
            // A high mask value or a dark pixel keeps the input. Elsewhere the result lies halfway
            // to the blur: 20000 and 21000 give 20500.
            Set(o, 0,
                flat > 32000 || l < 12000
                    ? l
                    : (static_cast<std::int64_t>(l) + At(blur.get(), x, y, 0)) >> 1);
            Set(o, 1, Get(i, 1));
            Set(o, 2, Get(i, 2));
        });
    }
    if (r2 > 0) {
        int n = 2 * r2 + 1;
        // The mask has done its work and now serves as the median's source, since out is the
        // destination.
        out->Copy(mask.get());
        mask->SplitMedian(r2, lim2, n * n - e2, e2 + 2, 0, 8, out);
    }
    if (in->scale == 1 && K > 0) {
        const LUMO_STD::cRect r = in->innerRect;
        // Whole cells on multiples of 20 are processed, so up to 19 pixels beyond the inner
        // rectangle are touched, inside the 20 that cStep2 asks for.
        for (int cy = r.top / 20 * 20; cy < r.bottom; cy += 20) {
            for (int cx = r.left / 20 * 20; cx < r.right; cx += 20) {
                // A cell has 400 pixels and a full step costs 250. K = 40 gives 16000, the price
                // of 64 such steps; a pixel that lands on its target costs nothing.
                std::int64_t budget = static_cast<std::int64_t>(K) * 400;
                for (;;) {
                    const std::int64_t before = budget;
                    for (int y = cy; y < cy + 20; ++y) {
                        cPixel o = out->GetPixel(cx, y), b = blur->GetPixel(cx, y);
                        for (int x = 0; x < 20; ++x, o.StepRight(), b.StepRight()) {
                            std::int64_t value = Get(o, 0), target = Get(b, 0);
                            if (value < target) {
                                if (value + 250 >= target) {
                                    Set(o, 0, target);
                                } else {
                                    Set(o, 0, value + 250);
                                    budget -= 250;
                                }
                            } else if (value - 250 <= target) {
                                Set(o, 0, target);
                            } else {
                                Set(o, 0, value - 250);
                                budget -= 250;
                            }
                        }
                    }
                    // The budget is checked after a complete pass, so a cell may overspend but is
                    // treated evenly. An unchanged budget means that no pixel is still short of
                    // the blur, which ends the loop when there is budget left.
                    if (budget <= 0 || budget == before) {
                        break;
                    }
                }
            }
        }
    }
}
