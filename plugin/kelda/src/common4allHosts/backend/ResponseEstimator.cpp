/*
 * Recovers a response curve by alternating between pixel radiances and the curve that explains
 * them. The steps hand their results on through members, so their order in estimate is fixed: the
 * green planes feed the mask, the mask picks the samples, the samples fill the histogram, and
 * iterate needs both of these and a starting curve. The shaped form then gets a final smoothing
 * before the tables are written. Work split by forEachBand writes separate elements per index and
 * adds up its count atomically, so it takes no lock.
 */
#include "plugin/kelda/src/common4allHosts/backend/ResponseEstimator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/CurveRepair.h"
#include "plugin/kelda/src/common4allHosts/backend/CurveSolvers.h"
#include "plugin/kelda/src/common4allHosts/backend/PoolBands.h"
#include "plugin/kelda/src/common4allHosts/backend/ResponseTables.h"

namespace lumo::kelda {

namespace {

// A minimum for the mask, not a cap on the samples: three images ask for 3 * 1280 = 3840 passing
// pixels, and every pixel that passes is used.
constexpr int32_t kSamplesPerImage = 1280;
constexpr int32_t kMaxIterations = 10;
// Compared with the root of the summed squares over all 256 entries, so an even change must stay
// below 0.01 / 16 = 0.000625 per entry.
constexpr double kConvergence = 0.01;

void refuse() {
    throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
}

class ReadLock {
public:
    explicit ReadLock(lbTile* tile) : _tile(tile) {
        // If locking fails, the constructor throws and the destructor does not run, so a lock that
        // was not obtained is not released. Copying is deleted because two owners would unlock
        // twice.
        lbwrap::check(lbLockTile(tile, LB_LOCKMODE_READ));
    }
    ~ReadLock() { lbUnlockTile(_tile); }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

private:
    lbTile* _tile;
};

// The smoothing windows of the final shaping: start, length, lambda.
struct Window {
    int32_t start, length;
    double lambda;
};
// Applied in this order, each to the result of the one before. The first five cover 0 to 255
// without overlap; the next four straddle the seams at 13, 64, 128 and 192 (10 to 16, for
// example), and the last runs over 13 to 255.
constexpr Window kShapingWindows[] = {{0, 13, 2},    {13, 51, 25}, {64, 64, 25}, {128, 64, 25},
                                      {192, 64, 25}, {10, 7, 5},   {39, 51, 25}, {96, 64, 25},
                                      {160, 64, 25}, {13, 243, 5}};

// Replaces the values of the levels that occur (`counts` above 0) by the rising sequence
// closest to them in least squares, each level weighted by its count (pooling adjacent
// violators); levels that never occur are left alone. A level that only a few inconsistent
// samples reach, such as the pixels of an object that moved between the exposures, then
// costs the levels beside it as much as its samples weigh, instead of flattening every level
// up to the first one as high as it.
void fitRising(float* curve, const std::array<int64_t, 256>& counts) {
    struct Block {
        double mean, weight;
        int32_t first;
    };
    std::vector<Block> blocks;
    for (int32_t m = 0; m < 256; ++m) {
        if (counts[size_t(m)] == 0) {
            continue;
        }
        blocks.push_back({double(curve[m]), double(counts[size_t(m)]), m});
        // Merging lowers the mean of the block before, which may now lie below its own
        // predecessor, hence the loop. Values 1, 4, 2 with counts 1, 1, 3 merge the last two into
        // (4 + 2 * 3) / 4 = 2.5 and stop there, giving 1, 2.5, 2.5.
        while (blocks.size() > 1 && blocks[blocks.size() - 2].mean > blocks.back().mean) {
            const Block last = blocks.back();
            blocks.pop_back();
            Block& b = blocks.back();
            b.mean = (b.mean * b.weight + last.mean * last.weight) / (b.weight + last.weight);
            b.weight += last.weight;
        }
    }
    for (size_t b = 0; b < blocks.size(); ++b) {
        // A block reaches up to the first level of the next one. Levels without samples inside
        // that range keep the gap marker, which iterate fills afterwards.
        const int32_t end = b + 1 < blocks.size() ? blocks[b + 1].first : 256;
        for (int32_t m = blocks[b].first; m < end; ++m) {
            if (counts[size_t(m)] > 0) {
                curve[m] = float(blocks[b].mean);
            }
        }
    }
}

}  // namespace

float ResponseEstimator::certainty(int32_t z) {
    // Chosen so that the ends get 1e-7: at z = 0, u is -0.5 and the exponent -0.125 / sigma2
    // equals log(1e-7). That makes sigma2 about 0.00776, and z = 64 gets a weight of about 0.018.
    static const float sigma2 = -0.125f / std::log(1e-7f);
    const float u = float(z) / 255.0f - 0.5f;
    return std::exp(-0.5f * u * u / sigma2);
}

void normalizeCurve(float* curve, int32_t n, int32_t index, float value) {
    // Worked out before the loop, which rescales curve[index] along with the rest.
    const float factor = curve[index] != 0.0f ? value / curve[index] : 1.0f;
    for (int32_t i = 0; i < n; ++i) {
        curve[i] *= factor;
    }
}

void expandCurve(const float* curve, float* target) {
    const float marker = curveGapMarker<float>();
    // The target is overwritten before the curve is read, so the two must not overlap. Level 128
    // lands on entry 256 * 128 = 32768, the one normalized below.
    std::fill(target, target + 65536, marker);
    for (int32_t i = 0; i < 256; ++i) {
        target[256 * i] = curve[i];
    }
    fillMarkedGaps(target, 65536, marker);
    normalizeCurve(target, 65536, 32768, 0.18f);
}

void ResponseEstimator::estimate(const std::vector<lbwrap::TilePtr>& images,
                                 const std::vector<float>& factors, hdrResponseCurves* curves) {
    if (images.empty() || factors.size() != images.size() || images.size() > kMaxExposures ||
        curves == nullptr || (curves->length != 256 && curves->length != 65536)) {
        refuse();
    }
    const lbRect& first = images[0]->rect;
    for (const lbwrap::TilePtr& image : images) {
        if (!image || image->sampleType != LB_SAMPLE_UINT8 ||
            lbGetChannelCount(image->channelDetails) != 3 || image->rect.width != first.width ||
            image->rect.height != first.height) {
            refuse();
        }
    }
    if (first.width < 3 || first.height < 3) {
        refuse();
    }
    for (float f : factors) {
        if (!std::isfinite(f) || !(f > 0.0f)) {
            refuse();
        }
    }
    // The argument checks come before this point, so a call they refuse leaves the previous
    // estimation's results in place.
    clear();
    _n = int32_t(images.size());
    _width = first.width;
    _height = first.height;
    // Factors become relative to the middle image: 1, 4, 16 turn into 0.25, 1, 4.
    const float middle = factors[size_t(_n / 2)];
    for (float f : factors) {
        _t.push_back(f / middle);
    }
    copyGreenPlanes(images);
    selectSamplePixels();
    // clear() does not touch the histogram, so counts from an earlier estimation must be wiped
    // here.
    _histogram.fill(0);
    for (uint8_t z : _samples) {
        ++_histogram[z];
    }
    const ResponseTable& initial = responseTable5DII();
    std::copy(initial.begin(), initial.end(), _curve.begin());
    normalizeCurve(_curve.data(), 256, 128, 0.18f);
    iterate();
    if (_form == Form::Shaped) {
        shape();
    }
    // The caller's tables are written last, so an exception from a smoothing step leaves them
    // unchanged.
    writeResponseCurves(curves);
}

void ResponseEstimator::clear() {
    _n = _width = _height = 0;
    _t.clear();
    _green.clear();
    _mask.clear();
    _samples.clear();
    _sampleCount = 0;
}

void ResponseEstimator::copyGreenPlanes(const std::vector<lbwrap::TilePtr>& images) {
    _green.assign(size_t(_n), std::vector<uint8_t>(size_t(_width) * size_t(_height)));
    for (int32_t l = 0; l < _n; ++l) {
        lbTile* tile = images[size_t(l)].get();
        // The lock lasts for one image's copy; the later steps read the planes instead of the
        // tiles.
        const ReadLock lock(tile);
        // Green is the middle channel in every three-channel order.
        const uint8_t* base = tile->data + tile->channelStride;
        uint8_t* plane = _green[size_t(l)].data();
        for (int32_t y = 0; y < _height; ++y) {
            const uint8_t* row = base + int64_t(y) * tile->rowStride;
            for (int32_t x = 0; x < _width; ++x) {
                plane[size_t(y) * size_t(_width) + size_t(x)] = row[int64_t(x) * tile->pixelStride];
            }
        }
    }
}

int64_t ResponseEstimator::buildMask(bool withDipTest) {
    _mask.assign(size_t(_width) * size_t(_height), 0.0f);
    std::atomic<int64_t> passed{0};
    const int32_t w = _width;
    // Band indices start at 0 for row 1, hence the + 1 below. The outermost rows and columns stay
    // 0 in the mask, which keeps the eight neighbours of the dip test inside the plane.
    forEachBand(_height - 2, 16, [&](int64_t first, int64_t end) {
        int64_t count = 0;
        for (int32_t y = int32_t(first) + 1; y < int32_t(end) + 1; ++y) {
            for (int32_t x = 1; x + 1 < w; ++x) {
                const size_t c = size_t(y) * size_t(w) + size_t(x);
                bool ok = true;
                for (int32_t l = 1; l < _n && ok; ++l) {
                    const uint8_t* g = _green[size_t(l)].data();
                    // A longer exposure may read at most 1 lower than the one before it: 100
                    // followed by 99 passes, 98 does not.
                    ok = int32_t(g[c]) + 1 >= int32_t(_green[size_t(l) - 1][c]);
                    if (ok && withDipTest) {
                        const int32_t cross = g[c - w] + g[c + w] + g[c - 1] + g[c + 1];
                        const int32_t diagonal =
                            g[c - w - 1] + g[c - w + 1] + g[c + w - 1] + g[c + w + 1];
                        // The neighbour weights add up to 12, so a flat area gives 0. Neighbours
                        // all 10 above the centre give 120 and pass, 11 above give 132 and fail; a
                        // centre brighter than its surroundings passes.
                        ok = 2 * cross + diagonal - 12 * int32_t(g[c]) <= 127;
                    }
                }
                if (ok) {
                    _mask[c] = 1.0f;
                    ++count;
                }
            }
        }
        passed += count;
    });
    return passed;
}

void ResponseEstimator::selectSamplePixels() {
    const int64_t wanted = int64_t(_n) * kSamplesPerImage;
    // The second call runs when the strict mask falls short, and rebuilds the mask without the dip
    // test. If that is still too few, every interior pixel is used.
    if (buildMask(true) < wanted && buildMask(false) < wanted) {
        std::fill(_mask.begin(), _mask.end(), 1.0f);
    }
    std::vector<size_t> pixels;
    for (int32_t y = 1; y + 1 < _height; ++y) {
        for (int32_t x = 1; x + 1 < _width; ++x) {
            const size_t c = size_t(y) * size_t(_width) + size_t(x);
            if (_mask[c] > 0.0f) {
                pixels.push_back(c);
            }
        }
    }
    _sampleCount = int64_t(pixels.size());
    // The same pixel list serves each image, so index j means the same pixel in all of them.
    _samples.resize(size_t(_n) * pixels.size());
    for (int32_t l = 0; l < _n; ++l) {
        const uint8_t* g = _green[size_t(l)].data();
        uint8_t* out = _samples.data() + size_t(l) * pixels.size();
        for (size_t j = 0; j < pixels.size(); ++j) {
            out[j] = g[pixels[j]];
        }
    }
}

void ResponseEstimator::iterate() {
    std::array<float, 256> w{};
    for (int32_t z = 0; z < 256; ++z) {
        w[size_t(z)] = certainty(z);
    }
    const size_t S = size_t(_sampleCount);
    std::vector<double> radiance(S);
    for (int32_t iteration = 0; iteration < kMaxIterations; ++iteration) {
        const std::array<float, 256> previous = _curve;
        forEachBand(int64_t(S), 16384, [&](int64_t first, int64_t end) {
            for (size_t j = size_t(first); j < size_t(end); ++j) {
                double num = 0.0, den = 0.0;
                for (int32_t l = 0; l < _n; ++l) {
                    const uint8_t z = _samples[size_t(l) * S + j];
                    const double wt = double(w[z]) * _t[size_t(l)];
                    num += wt * _curve[z];
                    den += wt * _t[size_t(l)];
                }
                // The weighted least-squares radiance: with factors 1 and 2, equal weights and
                // curve values 0.2 and 0.4 it is (0.2 + 2 * 0.4) / (1 + 4) = 0.2. If the
                // denominator vanishes, the middle image's curve value stands in.
                radiance[j] = den > 0.0 ? num / den : _curve[_samples[size_t(_n / 2) * S + j]];
            }
        });
        std::array<double, 256> sums{};
        for (int32_t l = 0; l < _n; ++l) {
            const uint8_t* z = _samples.data() + size_t(l) * S;
            const double t = _t[size_t(l)];
            for (size_t j = 0; j < S; ++j) {
                sums[z[j]] += t * radiance[j];
            }
        }
        const float marker = curveGapMarker<float>();
        for (int32_t m = 0; m < 256; ++m) {
            // A level's new value is the mean of factor times radiance over its samples. The
            // histogram counted these same samples, so it is the right divisor; levels without
            // samples are marked as gaps.
            _curve[size_t(m)] = _histogram[size_t(m)] > 0
                                    ? float(sums[size_t(m)] / double(_histogram[size_t(m)]))
                                    : marker;
        }
        if (_form == Form::Consistent) {
            // Has to run before the gaps are filled, so that measured levels alone shape the fit.
            fitRising(_curve.data(), _histogram);
        }
        fillMarkedGaps(_curve.data(), 256, marker);
        makeMonotone(_curve.data(), 256);
        lbwrap::check(smoothCurve(_curve.data(), 256, 0.25));
        // Curve and radiances could grow or shrink together without changing the fit, so the scale
        // is pinned before the change is measured.
        normalizeCurve(_curve.data(), 256, 128, 0.18f);
        double change = 0.0;
        for (int32_t m = 0; m < 256; ++m) {
            const double d = double(_curve[size_t(m)]) - previous[size_t(m)];
            change += d * d;
        }
        if (std::sqrt(change) < kConvergence) {
            break;
        }
    }
}

void ResponseEstimator::shape() {
    // Shaping works on a copy, so a failing step leaves _curve as iterate left it.
    std::array<float, 256> s = _curve;
    lbwrap::check(limitCurveSteps(s.data(), 256, 15, 75, 1, 6));
    normalizeCurve(s.data(), 256, 128, 0.18f);
    for (const Window& window : kShapingWindows) {
        lbwrap::check(smoothCurve(s.data() + window.start, window.length, window.lambda));
    }
    // Smoothing can move level 128, so it is brought back to 0.18.
    normalizeCurve(s.data(), 256, 128, 0.18f);
    _curve = s;
}

void ResponseEstimator::writeResponseCurves(hdrResponseCurves* curves) const {
    float* tables[4] = {curves->red, curves->green, curves->blue, curves->lum};
    for (float* table : tables) {
        // estimate has already limited the length to 256 or 65,536; the four tables must each have
        // room for that many entries.
        if (curves->length == 256) {
            std::copy(_curve.begin(), _curve.end(), table);
        } else {
            expandCurve(_curve.data(), table);
        }
    }
}

}  // namespace lumo::kelda
