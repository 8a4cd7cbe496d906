/*
 * Runs one denoiser chosen by the mode: numbers from 100 up go to fixed presets, lower ones to
 * variants steered by the parameters. The median and blur cases copy the input to out first, so
 * that whatever the filter leaves alone is carried over, and then often mix the result with the
 * input again. Where a mask or a second result is needed beside out, a locked scratch block holds
 * it. A mode without a case copies the input through.
 */
#include "plugin/rinmoor/src/brush/Step2.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "plugin/rinmoor/src/brush/Samples.h"

using namespace brush;
using KERNEL::cPixelBlock;
using Block = std::unique_ptr<cPixelBlock>;

namespace {

struct Split {
    int radius, threshold, top, bottom;
};

// The index counts from 1, so P[4] = 2 picks {1, 15, 9, 2}; 0 or a number past the table picks the
// fallback. In the tables top stays within the (2 * radius + 1) squared samples that BigDenoiser
// counts for the same arguments, such as 25 at radius 2.
Split preset(const Split* table, int count, int index) {
    return index >= 1 && index <= count ? table[index - 1] : Split{1, 255, 9, 2};
}

void splitMedian(cPixelBlock* in, cPixelBlock* out, Split s) {
    in->Copy(out);
    in->SplitMedian(s.radius, s.threshold, s.top, s.bottom, 0, 8, out);
}

// The pixels are not set here, so a caller has to fill the block before reading it. The returned
// pointer owns it and frees it at the end of the case.
Block lockedClone(cPixelBlock* in) {
    Block block(in->Clone());
    block->Lock();
    return block;
}

// The four neighbours' values of channel 0 around (x, y).
void neighbours(cPixelBlock* block, int x, int y, std::int64_t* n) {
    n[0] = At(block, x - 1, y, 0);
    n[1] = At(block, x + 1, y, 0);
    n[2] = At(block, x, y - 1, 0);
    n[3] = At(block, x, y + 1, 0);
}

// Blurs in into out, then sets out.L from the blurred and the input L.
template <typename Mix>
void blurAndMix(cPixelBlock* in, cPixelBlock* out, double parameter, Mix mix) {
    in->Copy(out);
    in->Blur(parameter, out);
    // o still holds the blurred value when mix reads it, while in supplies the sharp one. Channels
    // 1 and 2 keep what the blur left there.
    EachPixel(in, in, out,
              [&](cPixel& i, cPixel& o, int, int) { Set(o, 0, mix(Get(i, 0), Get(o, 0))); });
}

}  // namespace

void cStep2::filter(cPixelBlock* in, cPixelBlock* out) {
    if (mode >= 100) {
        Preset(in, out);
    } else {
        Legacy(in, out);
    }
}

void cStep2::Legacy(cPixelBlock* in, cPixelBlock* out) {
    switch (mode) {
        case 1: {
            // Larger parameters tighten the flatness test and widen the outlier test. The defaults
            // 55 and 70 give k = 10 - 13 = -3 and flatLimit = 50 - 35 = 15, so the neighbours must
            // lie within 15 * 256 = 3840 of each other. A negative k lets a pixel between lo and
            // hi be smoothed too.
            const std::int64_t flatLimit = 50 - P[1] / 2, k = 10 - P[0] / 4;
            EachPixel(in, in, out, [&](cPixel& i, cPixel& o, int x, int y) {
                std::int64_t n[4];
                neighbours(in, x, y, n);
                std::int64_t hi = *std::max_element(n, n + 4), lo = *std::min_element(n, n + 4);
                std::int64_t p = Get(i, 0), v = p;
                if ((hi - lo) >> 8 < flatLimit) {
                    std::int64_t m = (n[0] + n[1] + n[2] + n[3]) >> 2;
                    if (p > hi + 256 * k) {
                        v = (p + 2 * m) / 3;
                    }
                    // Tests p but averages v, so with a negative k a pixel can be pulled twice.
                    // For k = -3, four neighbours of 20000 and p = 20600, v becomes 20200 and then
                    // 20066.
                    if (p < lo - 256 * k) {
                        v = (v + 2 * m) / 3;
                    }
                }
                Set(o, 0, v);
                Set(o, 1, Get(i, 1));
                Set(o, 2, Get(i, 2));
            });
            break;
        }
        case 2:
            in->Copy(out);
            in->Median(P[2], 31 - P[3], 0, 8, out);
            break;
        case 3: {
            static const Split table[] = {
                {1, 10, 9, 2},  {1, 15, 9, 2},  {1, 20, 8, 3},  {2, 10, 25, 4}, {2, 10, 24, 5},
                {2, 15, 24, 5}, {3, 13, 44, 7}, {3, 15, 43, 8}, {3, 16, 42, 9}, {4, 15, 61, 22}};
            splitMedian(in, out, preset(table, 10, P[4]));
            break;
        }
        case 4: {
            Block c = lockedClone(in);
            in->Copy(out);
            in->Median(1, P[5] + 11 - P[6] / 10, 0, 8, out);
            // The second median needs a source other than its destination, so the first result
            // moves to c. Afterwards c is free to become the detail mask.
            out->Copy(c.get());
            c->SplitMedian(1, 10 - P[6] / 10, 9, 2, 0, 8, out);
            EachPixel(in, out, c.get(), [&](cPixel& o, cPixel& detail, int x, int y) {
                std::int64_t n[4];
                neighbours(out, x, y, n);
                std::int64_t p = Get(o, 0), sum = 0;
                for (std::int64_t v : n) {
                    sum += std::llabs(p - v);
                }
                // The mask measures local contrast in the denoised image. Differences summing to
                // 1024 or less clamp to 0; a sum of 3000 gives 23712, which the blend below turns
                // into w = 5.
                Set(detail, 0, Clamp16(12 * sum - 12288));
                Set(detail, 1, Get(o, 1));
                Set(detail, 2, Get(o, 2));
            });
            // A pass of its own, because the mask reads neighbours in out that this blend
            // overwrites. w runs from 0 to 15, so detailed spots take back up to 15/16 of the
            // input; w = 5 mixes 11 parts denoised with 5 parts input.
            EachPixel(in, in, out, [&](cPixel& i, cPixel& o, int x, int y) {
                std::int64_t w = At(c.get(), x, y, 0) >> 12;
                for (int k = 0; k < 3; ++k) {
                    Set(o, k, (Get(o, k) * (16 - w) + Get(i, k) * w) >> 4);
                }
            });
            break;
        }
        case 5:
            in->Copy(out);
            in->Blur(1.0, out);
            EachPixel(in, in, out, [&](cPixel& i, cPixel& o, int, int) {
                std::int64_t l = Get(i, 0), b = Get(o, 0);
                // Differences count in units of 256. With the defaults 15 and 70, l = 20000 and b
                // = 21000 differ by 3 units, within the 7 allowed, and give 20300. Beyond the
                // limit l stays, which keeps edges sharp.
                Set(o, 0,
                    (std::llabs(l - b) >> 8) <= P[7] / 2 ? (l * P[8] + b * (100 - P[8])) / 100 : l);
            });
            break;
        case 6: {
            static const Split table[] = {{1, 80, 9, 2},   {1, 120, 8, 3}, {2, 80, 24, 3},
                                          {2, 120, 22, 5}, {3, 80, 46, 5}, {3, 120, 42, 9}};
            splitMedian(in, out, preset(table, 6, P[9]));
            break;
        }
        case 7: {
            in->Copy(out);
            const int h = P[11] / 2;
            LaplacePyramidDenoise4(h * 60 / 100, h * 40 / 100, h * 20 / 100, 0, in, out);
            const std::int64_t r = 256 * P[12], g = 256 * P[13], b = 256 * P[14];
            // Converts the colour given by P[12] to P[14] into the block's own channels, with
            // neutral at 32767. The defaults 40, 50 and 70 give lt = 12750, at = 28927 and bt =
            // 30207.
            const std::int64_t lt = (170 * (2 * r + 3 * g + b)) >> 10, at = ((r - b) >> 1) + 32767,
                               bt = ((g - b) >> 1) + 32767;
            const std::int64_t q = (2 * P[10]) / 3 + 2;
            EachPixel(in, in, out, [&](cPixel& i, cPixel& o, int, int) {
                std::int64_t s = (std::llabs(lt - Get(i, 0)) / 2 + std::llabs(at - Get(i, 1)) +
                                  std::llabs(bt - Get(i, 2))) /
                                 2;
                // w is the share of the input in percent, so denoising is strongest near the
                // chosen colour. With P[10] = 100, q is 68: distances below 1428 give w = 0 and
                // those from 8160 up give 100. The zero test matters only for small negative
                // P[10], where q can reach 0.
                std::int64_t w = q ? std::clamp<std::int64_t>(s / q - 20, 0, 100) : 100;
                Set(o, 0, (w * Get(i, 0) + (100 - w) * Get(o, 0)) / 100);
                Set(o, 1, Get(i, 1));
                Set(o, 2, Get(i, 2));
            });
            break;
        }
        case 9:
            switch (P[15]) {
                case 0:
                    BigDenoiser(in, out, 3, 3, 4, 2, 2, 2, 5, 40, 0);
                    break;
                case 1:
                    BigDenoiser(in, out, 3, 4, 6, 2, 2, 3, 10, 60, 0);
                    break;
                case 2:
                    LaplacePyramidDenoise4(15, 10, 4, 0, in, out);
                    break;
                case 3:
                    // Five levels need the wider margin, so GetPlus tests for this preset and for
                    // modes 102 and 106. A new five-level case has to be added there as well.
                    LaplacePyramidDenoise16(40, 25, 10, 5, 5, 0, in, out);
                    break;
                default:
                    in->Copy(out);
                    break;
            }
            break;
        default:
            in->Copy(out);
            break;
    }
}

void cStep2::Preset(cPixelBlock* in, cPixelBlock* out) {
    switch (mode) {
        case 100:
            blurAndMix(in, out, 6.0, [](std::int64_t l, std::int64_t b) { return (b + l) / 2; });
            break;
        case 101:
            blurAndMix(in, out, 5.0,
                       [](std::int64_t l, std::int64_t b) { return (2 * b + l) / 3; });
            break;
        case 102:
            LaplacePyramidDenoise16(30, 25, 15, 10, 5, 0, in, out);
            break;
        case 103:
            splitMedian(in, out, Split{4, 255, 75, 7});
            break;
        case 104:
            blurAndMix(in, out, 6.0,
                       [](std::int64_t l, std::int64_t b) { return (2 * l + b) / 3; });
            break;
        case 105:
            LaplacePyramidDenoise4(5, 3, 2, 0, in, out);
            break;
        case 106: {
            Block c = lockedClone(in);
            LaplacePyramidDenoise16(60, 45, 25, 20, 15, 0, in, c.get());
            EachPixel(in, in, out, [&](cPixel& i, cPixel& o, int x, int y) {
                // Keeps three tenths of the input, so some texture survives the strong thresholds:
                // 20000 in and 21000 from the pyramid give 20700. The pyramid writes to c, and out
                // is filled here.
                Set(o, 0,
                    (7 * static_cast<std::int64_t>(At(c.get(), x, y, 0)) + 3 * Get(i, 0)) / 10);
                Set(o, 1, Get(i, 1));
                Set(o, 2, Get(i, 2));
            });
            break;
        }
        case 107:
            in->Copy(out);
            in->Blur(5.0, out);
            EachPixel(in, in, out, [&](cPixel& i, cPixel& o, int, int) {
                Set(o, 0, Get(i, 0));
                for (int k = 1; k <= 2; ++k) {
                    // Smooths colour but lets it move by at most 2000, which limits bleeding
                    // across colour edges: input 30000 with a blur of 37000 gives 32000.
                    Set(o, k,
                        std::clamp<std::int64_t>(Get(o, k), Get(i, k) - 2000, Get(i, k) + 2000));
                }
            });
            break;
        case 108: {
            Block c(in->Copy());
            c->Lock();
            in->Copy(out);
            in->Blur(20.0, c.get());
            EachPixel(in, in, out, [&](cPixel& i, cPixel& o, int x, int y) {
                for (int k = 0; k < 3; ++k) {
                    int limit = k == 0 ? 300 : 1000;
                    // The blur is wide, so the limits do the real work: channel 0 moves by at most
                    // 300, the others by at most 1000. Small ripples vanish while larger steps
                    // keep their shape.
                    Set(o, k,
                        std::clamp<std::int64_t>(At(c.get(), x, y, k), Get(i, k) - limit,
                                                 Get(i, k) + limit));
                }
            });
            break;
        }
        default:
            in->Copy(out);
            break;
    }
}
