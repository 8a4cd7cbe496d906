/*
 * Blurs a tile or tile set with a Gaussian split into a horizontal and a vertical convolution. The
 * public calls share one template that checks the arguments, builds the kernel and picks the code
 * for the sample type and channel count. A blur object then filters source rows into a temporary
 * planar tile and filters that tile's columns into the destination. All source reading ends before
 * the first destination row is written. Integer samples are summed with whole-number weights and
 * divided at the end of each pass, while floating kernels already sum to one.
 */
#include "lbase/blur/lbGaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lbase/blur/lbRowAccess.h"
#include "lbase/lbCopy.h"
#include "lbase/lbTile.h"

namespace {

// The last usable index of the 600-entry weight arrays in lbGaussianKernel; the two sizes have to
// change together.
constexpr int32_t kMaxHalfSize = 599;

// These overloads let the templates below treat a tile and a tile set alike.
lbRect rectOf(const lbTile& tile) {
    return tile.rect;
}
lbRect rectOf(const lbTileSet& set) {
    return set.rect;
}

lbError copyWhole(lbTile* source, lbTile* destination) {
    return lbCopyTile2Tile(source, &destination->rect, 0, 0, destination);
}
lbError copyWhole(lbTileSet* source, lbTileSet* destination) {
    return lbCopyTileSet2TileSet(source, &destination->rect, 0, 0, destination);
}

// The convolution of sample type S in accumulator type A (int64 for integers) and N channels.
template <typename S, typename A, int N, typename Image>
class ConvolutionBlur {
public:
    ConvolutionBlur(Image* source, Image* destination, const lbGaussianKernel& k)
        : _source(source), _destination(destination), _n(k.n), _d(rectOf(*destination)) {
        // The kernel stores one half only, so it is mirrored here into 2n + 1 taps: for n = 2 they
        // are w2, w1, w0, w1, w2. Offset j sits at index j + n.
        for (int32_t j = -_n; j <= _n; ++j) {
            const int32_t i = j < 0 ? -j : j;
            if constexpr (std::is_integral_v<A>) {
                _taps.push_back(A(k.integerWeights[i]));
            } else {
                _taps.push_back(A(k.weights[i]));
            }
        }
        // Floating kernels leave integerSum at 0 and get a scale of 1, which store() does not use
        // for them.
        _scale = k.integerSum > 0 ? 1.0 / double(k.integerSum) : 1.0;
    }

    lbError run() {
        const lbRect source = rectOf(*_source);
        // Only rows are widened by n, since the column pass needs them above and below. Extra
        // columns are read during the row pass and never stored. Clipping to the source limits the
        // temporary tile to rows that exist.
        const lbRect wanted = {_d.x, _d.y - _n, _d.width, _d.height + 2 * _n};
        lbIntersect2(&source, &wanted, &_i);
        lbTile* intermediate = nullptr;
        lbError rc =
            lbCreateTile(&_i, _source->sampleType, N << 16, LB_BITMAP_PLANAR, &intermediate, 32);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        _inter = intermediate;
        rc = lbLockTile(intermediate, LB_LOCKMODE_WRITE);
        if (rc == LB_ERROR_NONE) {
            rc = rowPass();
            if (rc == LB_ERROR_NONE) {
                rc = columnPass();
            }
            // Once the tile exists, every path reaches the destroy call, and every successful lock
            // is undone. The first error is the one returned, so a failed unlock does not hide a
            // failed pass.
            const lbError unlock = lbUnlockTile(intermediate);
            rc = rc != LB_ERROR_NONE ? rc : unlock;
        }
        const lbError destroy = lbDestroyTile(intermediate);
        return rc != LB_ERROR_NONE ? rc : destroy;
    }

private:
    S* interRow(int c, int32_t y) const {
        // Rows count from _i.y and each channel has its own plane. The offset is formed in 64 bits
        // so that a large tile does not overflow it. The pointer is used only while run() holds
        // the lock.
        return reinterpret_cast<S*>(_inter->data + int64_t(y - _i.y) * _inter->rowStride +
                                    int64_t(c) * _inter->channelStride);
    }

    S store(A sum) const {
        if constexpr (std::is_integral_v<A>) {
            // The cast cuts off the fraction instead of rounding, so a mean of 99.7 is stored as
            // 99. Weights are never negative, so the mean stays within the range of the samples.
            return S(int64_t(double(sum) * _scale));
        } else {
            return S(sum);
        }
    }

    // out[x] = sum over j of tap j * in[x + j], for `width` outputs.
    void convolve(const A* in, int32_t width, A* acc) const {
        // The input must hold width + 2n values and begins n columns left of the first output.
        // With n = 1, acc[0] is w1 * in[0] + w0 * in[1] + w1 * in[2].
        std::fill(acc, acc + width, A(0));
        for (size_t j = 0; j < _taps.size(); ++j) {
            const A w = _taps[j];
            const A* line = in + j;
            for (int32_t x = 0; x < width; ++x) {
                acc[x] += w * line[x];
            }
        }
    }

    lbError rowPass() {
        const int32_t span = _d.width + 2 * _n;
        std::vector<A> buffer(static_cast<size_t>(N) * static_cast<size_t>(span));
        std::vector<A> acc(static_cast<size_t>(_d.width));
        A* lines[N];
        for (int c = 0; c < N; ++c) {
            lines[c] = buffer.data() + static_cast<size_t>(c) * static_cast<size_t>(span);
        }
        lbPixel in(LB_PIXEL_LOCK_ROW);
        in.attach(_source, LB_LOCKMODE_READ);
        if (in.error != LB_ERROR_NONE) {
            return in.error;
        }
        const lbRect s = rectOf(*_source);
        const int32_t left = s.x;
        const int32_t right = s.x + s.width - 1;
        // The intermediate's columns are the destination's inside the source.
        const int32_t offset = _i.x - _d.x;
        for (int32_t y = _i.y; y < _i.y + _i.height; ++y) {
            // Columns beyond the source's left and right edges are filled from the edge pixels.
            // The row needs no such care, because _i holds source rows only.
            const lbError rc = lbblur::readRowClamped<S, A, N>(
                in, y, _d.x - _n, _d.x + _d.width - 1 + _n, left, right, lines);
            if (rc != LB_ERROR_NONE) {
                return rc;
            }
            for (int c = 0; c < N; ++c) {
                convolve(lines[c], _d.width, acc.data());
                S* out = interRow(c, y);
                for (int32_t x = 0; x < _i.width; ++x) {
                    // acc starts at the destination's first column and out at the first one shared
                    // with the source. If those are 10 and 14, offset is 4 and out[0] takes
                    // acc[4].
                    out[x] = store(acc[size_t(x + offset)]);
                }
            }
        }
        return LB_ERROR_NONE;
    }

    lbError columnPass() {
        const size_t width = size_t(_i.width);
        std::vector<A> acc(width);
        std::vector<S> result(static_cast<size_t>(N) * width);
        const S* lines[N];
        for (int c = 0; c < N; ++c) {
            lines[c] = result.data() + static_cast<size_t>(c) * width;
        }
        lbPixel out(LB_PIXEL_LOCK_ROW);
        out.attach(_destination, LB_LOCKMODE_WRITE);
        if (out.error != LB_ERROR_NONE) {
            return out.error;
        }
        const int32_t top = _i.y;
        const int32_t bottom = _i.y + _i.height - 1;
        for (int32_t y = _d.y; y < _d.y + _d.height; ++y) {
            for (int c = 0; c < N; ++c) {
                std::fill(acc.begin(), acc.end(), A(0));
                for (int32_t j = -_n; j <= _n; ++j) {
                    int32_t r = y + j;
                    // Rows outside the temporary tile are replaced by its first or last row: with
                    // top = 0 and n = 2, output row 1 asks for row -1 and gets row 0.
                    r = r < top ? top : (r > bottom ? bottom : r);
                    const A w = _taps[size_t(j + _n)];
                    const S* row = interRow(c, r);
                    for (size_t x = 0; x < width; ++x) {
                        // These values were already brought back to S by the row pass, so integer
                        // images lose a fraction in both passes.
                        acc[x] += w * A(row[x]);
                    }
                }
                // The pointers are const because writeRow() takes them so; the memory is the
                // local, writable result buffer.
                S* stored = const_cast<S*>(lines[c]);
                for (size_t x = 0; x < width; ++x) {
                    stored[x] = store(acc[x]);
                }
            }
            // An error here ends the pass with the earlier rows already in the destination.
            const lbError rc = lbblur::writeRow<S, S, N>(out, y, _i.x, _i.x + _i.width - 1, lines);
            if (rc != LB_ERROR_NONE) {
                return rc;
            }
        }
        return LB_ERROR_NONE;
    }

    Image* _source;
    Image* _destination;
    int32_t _n;
    lbRect _d;
    lbRect _i{};
    lbTile* _inter = nullptr;
    std::vector<A> _taps;
    double _scale = 1.0;
};

// Turns the run-time channel count into a template argument, which sizes the pointer arrays in the
// passes. A count of 0 is handled as one channel.
template <typename S, typename A, typename Image>
lbError convolveChannels(Image* source, Image* destination, const lbGaussianKernel& k,
                         int32_t channels) {
    switch (channels) {
        case 0:
        case 1:
            return ConvolutionBlur<S, A, 1, Image>(source, destination, k).run();
        case 2:
            return ConvolutionBlur<S, A, 2, Image>(source, destination, k).run();
        case 3:
            return ConvolutionBlur<S, A, 3, Image>(source, destination, k).run();
        default:
            return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
}

template <typename Image>
lbError blur(Image* source, Image* destination, double sigma) {
    // Written as a negation so that NaN is refused too. It comes before the null check, so a bad
    // sigma decides the error when both are wrong.
    if (!(sigma > 0)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    if (!source || !destination) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    // Both images must have the same layout and type, as a single sample type S serves for reading
    // and writing.
    if (source->channelDetails != destination->channelDetails ||
        source->sampleType != destination->sampleType) {
        return LB_ERROR_ARGUMENT_MISMATCH;
    }
    const lbSampleType type = source->sampleType;
    if (type != LB_SAMPLE_UINT8 && type != LB_SAMPLE_UINT16 && type != LB_SAMPLE_INT16 &&
        type != LB_SAMPLE_FLOAT32 && type != LB_SAMPLE_FLOAT64) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    const int32_t channels = lbGetChannelCount(source->channelDetails);
    if (channels > 3) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    const lbGaussianKernel k = lbGaussianKernelFor(type, sigma);
    // Only the centre tap is left, so blurring would change nothing. Sigma 0.3 gets here: its
    // weight at distance 1 is about 0.0039 * 255 = 0.99, cut to 0.
    if (k.n == 0) {
        return copyWhole(source, destination);
    }
    switch (type) {
        case LB_SAMPLE_UINT8:
            return convolveChannels<uint8_t, int64_t>(source, destination, k, channels);
        case LB_SAMPLE_UINT16:
            return convolveChannels<uint16_t, int64_t>(source, destination, k, channels);
        case LB_SAMPLE_INT16:
            return convolveChannels<int16_t, int64_t>(source, destination, k, channels);
        case LB_SAMPLE_FLOAT32:
            return convolveChannels<float, float>(source, destination, k, channels);
        default:
            return convolveChannels<double, double>(source, destination, k, channels);
    }
}

}  // namespace

// Adds taps outwards from the centre until one is too small to count or the arrays are full. Sigma
// must be above zero, which blur() checks first. For sigma 1 the integer taps are 255, 154, 34 and
// 2, the next one is 0, so n = 3 and the sum is 255 + 2 * 190 = 635.
lbGaussianKernel lbGaussianKernelFor(lbSampleType type, double sigma) {
    lbGaussianKernel k;
    const bool integer = type != LB_SAMPLE_FLOAT32 && type != LB_SAMPLE_FLOAT64;
    double sum = 0;
    int32_t n = -1;
    for (int32_t i = 0; i <= kMaxHalfSize; ++i) {
        const double x = i / sigma;
        const double e = std::exp(x * -0.5 * x);
        if (integer) {
            const int32_t w = int32_t(e * 255.0);
            if (w == 0) {
                break;
            }
            k.integerWeights[i] = w;
            // A tap off the centre stands for both sides, so it counts twice.
            k.integerSum += i == 0 ? w : 2 * w;
        } else {
            // For float images the taps are rounded to float before they are summed and again
            // after scaling, so they have the precision the convolution uses.
            const double f = type == LB_SAMPLE_FLOAT32 ? double(float(e)) : e;
            if ((type == LB_SAMPLE_FLOAT32 ? float(f) <= 0.00390625f : f <= 0.00390625)) {
                break;
            }
            k.weights[i] = f;
            sum += i == 0 ? f : 2 * f;
        }
        n = i;
    }
    k.n = n < 0 ? 0 : n;
    if (!integer) {
        const double scale = 1.0 / sum;
        for (int32_t i = 0; i <= k.n; ++i) {
            k.weights[i] = type == LB_SAMPLE_FLOAT32 ? double(float(k.weights[i] * scale))
                                                     : k.weights[i] * scale;
        }
    }
    return k;
}

lbError lbGaussianBlurGetRequiredBorder(int32_t* border, double sigma) {
    if (!(sigma > 0)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // Finds the first distance whose weight is at most 1/256; the border is the one before it, 3
    // for sigma 1. Integer taps vanish already below 1/255, so their kernels reach no further than
    // this.
    int32_t i = 0;
    for (; i <= kMaxHalfSize; ++i) {
        const double x = i / sigma;
        if (std::exp(x * -0.5 * x) <= 1.0 / 256) {
            break;
        }
    }
    *border = i > kMaxHalfSize ? kMaxHalfSize : i - 1;
    return LB_ERROR_NONE;
}

lbError lbGaussianBlurTile2Tile(lbTile* source, lbTile* destination, double sigma) {
    return blur(source, destination, sigma);
}

lbError lbGaussianBlurTileSet2TileSet(lbTileSet* source, lbTileSet* destination, double sigma) {
    return blur(source, destination, sigma);
}
