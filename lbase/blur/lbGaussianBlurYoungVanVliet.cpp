/*
 * Approximates a Gaussian blur with a third-order recursion, where each output depends on the
 * current input and the three outputs before it. The public blurs share blur(), which checks the
 * arguments and picks sample type, working type and channel count for RecursiveBlur. Its run()
 * takes rows forward and backward from the source into a planar work tile, then columns forward
 * inside that tile and backward into the destination. The source is read completely before the
 * destination is written, so output cannot feed back into input even where the two share pixels.
 */
#include "lbase/blur/lbGaussianBlurYoungVanVliet.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "lbase/blur/lbRowAccess.h"
#include "lbase/lbTile.h"

namespace {

struct Regions {
    lbRect work;    // W: the destination grown by the border, inside the source
    lbRect output;  // O: W inside the destination
};

lbRect rectOf(const lbTile& tile) {
    return tile.rect;
}
lbRect rectOf(const lbTileSet& set) {
    return set.rect;
}

int32_t last(int32_t start, int32_t extent) {
    return start + extent - 1;
}

// With sigma 2 the border is 11, so a destination covering columns 100..149 grows to 89..160; a
// source covering 0..119 then gives W = 89..119 and O = 100..119.
Regions regionsFor(const lbRect& source, const lbRect& destination, int32_t border) {
    lbRect grown = {int32_t(int64_t(destination.x) - border),
                    int32_t(int64_t(destination.y) - border),
                    int32_t(int64_t(destination.width) + 2 * int64_t(border)),
                    int32_t(int64_t(destination.height) + 2 * int64_t(border))};
    Regions r;
    lbIntersect2(&source, &grown, &r.work);
    lbIntersect2(&destination, &r.work, &r.output);
    return r;
}

// The blur of one image kind, sample type S, working type T and N channels.
template <typename S, typename T, int N, typename Image>
class RecursiveBlur {
public:
    RecursiveBlur(Image* source, Image* destination, double sigma)
        : _source(source), _destination(destination) {
        const lbYoungVanVlietCoefficients c = lbYoungVanVlietCoefficientsFor(sigma);
        _B = T(c.B);
        _b1 = T(c.b1);
        _b2 = T(c.b2);
        _b3 = T(c.b3);
        int32_t border = 0;
        // The returned error needs no check, since blur() has already had this sigma accepted by
        // the same function.
        lbGaussianBlurGetRequiredBorderYoungVanVliet(&border, sigma);
        const Regions r = regionsFor(rectOf(*source), rectOf(*destination), border);
        _w = r.work;
        _o = r.output;
    }

    // Once created, the work tile is destroyed whichever pass fails, and unlocked if it was
    // locked; the earliest error is the one returned.
    lbError run() {
        // Only the columns of O are kept after the row passes.
        const lbRect workRect = {_o.x, _w.y, _o.width, _w.height};
        lbTile* work = nullptr;
        lbError rc = lbCreateTile(&workRect,
                                  std::is_same_v<T, float> ? LB_SAMPLE_FLOAT32 : LB_SAMPLE_FLOAT64,
                                  N << 16, LB_BITMAP_PLANAR, &work, 32);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        rc = lbLockTile(work, LB_LOCKMODE_WRITE);
        if (rc == LB_ERROR_NONE) {
            _work = work;
            rc = rowPasses();
            if (rc == LB_ERROR_NONE) {
                columnForward();
                rc = columnBackward();
            }
            const lbError unlock = lbUnlockTile(work);
            rc = rc != LB_ERROR_NONE ? rc : unlock;
        }
        const lbError destroy = lbDestroyTile(work);
        return rc != LB_ERROR_NONE ? rc : destroy;
    }

private:
    // Rows count from W.y but columns from O.x, because the work tile is as tall as W and only as
    // wide as O.
    T* workRow(int c, int32_t y) const {
        return reinterpret_cast<T*>(_work->data + int64_t(y - _w.y) * _work->rowStride +
                                    int64_t(c) * _work->channelStride);
    }

    // B is 1 - (b1 + b2 + b3), so the weights sum to 1 and a flat signal keeps its level: x = w1 =
    // w2 = w3 = 7 gives 7, up to rounding.
    T step(T x, T w1, T w2, T w3) const { return ((_B * x + _b1 * w1) + _b2 * w2) + _b3 * w3; }

    // Rows of the row passes run together, so that their recursions (each one serial) overlap.
    static constexpr int kRows = 4;
    // Lane r * N + c holds channel c of the group's row r; with N = 3, lane 7 is row 2, channel 1.
    static constexpr int kLanes = kRows * N;

    // Passes 1 and 2: each row of W forward from W.x (state from the three samples before it,
    // edge-clamped), then backward from W.right over the forward result into the columns of O.
    lbError rowPasses() {
        const int32_t width = _w.width;
        std::vector<T> buffer(static_cast<size_t>(kLanes) * static_cast<size_t>(width));
        T* lanes[kLanes];
        for (int l = 0; l < kLanes; ++l) {
            lanes[l] = buffer.data() + size_t(l) * size_t(width);
        }
        lbPixel in(LB_PIXEL_LOCK_ROW);
        in.attach(_source, LB_LOCKMODE_READ);
        if (in.error != LB_ERROR_NONE) {
            return in.error;
        }
        const int32_t wr = last(_w.x, _w.width);
        const int32_t bottom = last(_w.y, _w.height);
        for (int32_t y = _w.y; y <= bottom; y += kRows) {
            // A short last group repeats its last row in the lanes it does not fill.
            T state[3][kLanes];
            for (int r = 0; r < kRows; ++r) {
                const int32_t row = y + r <= bottom ? y + r : bottom;
                for (int k = 0; k < 3; ++k) {
                    // k = 0 is the sample nearest to W and becomes w1 in forward(). Where W starts
                    // at the source's own edge, these positions lie outside it and rely on the
                    // accessor's clamping.
                    const lbError rc = lbPixelMoveTo(&in, _w.x - 1 - k, row);
                    if (rc != LB_ERROR_NONE) {
                        return rc;
                    }
                    for (int c = 0; c < N; ++c) {
                        state[k][r * N + c] = T(lbcopy::load<S>(in.current + in.channelOffset[c]));
                    }
                }
                const lbError rc = lbblur::readRow<S, T, N>(in, row, _w.x, wr, lanes + r * N);
                if (rc != LB_ERROR_NONE) {
                    return rc;
                }
            }
            forward(lanes, width, state);
            backward(lanes, width, y, bottom);
        }
        return LB_ERROR_NONE;
    }

    void forward(T* const* lanes, int32_t width, const T (&state)[3][kLanes]) const {
        T w1[kLanes], w2[kLanes], w3[kLanes];
        for (int l = 0; l < kLanes; ++l) {
            w1[l] = state[0][l];
            w2[l] = state[1][l];
            w3[l] = state[2][l];
        }
        for (int32_t i = 0; i < width; ++i) {
            // Each column needs the outputs of the one before it, so the independent work is
            // across the lanes, hence the inner loop. The state shifts oldest first, or a value
            // would be lost before it moved on.
            for (int l = 0; l < kLanes; ++l) {
                const T v = step(lanes[l][i], w1[l], w2[l], w3[l]);
                w3[l] = w2[l];
                w2[l] = w1[l];
                w1[l] = v;
                lanes[l][i] = v;
            }
        }
    }

    // From W.right down to O.x, writing the columns of O of the group's rows.
    void backward(T* const* lanes, int32_t width, int32_t y, int32_t bottom) const {
        const int32_t to = _o.x - _w.x;
        const int32_t outRight = last(_o.x, _o.width) - _w.x;
        T w1[kLanes], w2[kLanes], w3[kLanes];
        T* out[kLanes];
        for (int l = 0; l < kLanes; ++l) {
            // Starts as if the signal had settled at the last forward value, the steady state for
            // a constant continuation beyond W.right.
            w1[l] = w2[l] = w3[l] = lanes[l][width - 1];
            const int32_t row = y + l / N <= bottom ? y + l / N : bottom;
            // Shifted back by `to` so that out[l] takes the same W-relative index as the lanes.
            // With W.x = 89 and O.x = 100, `to` is 11 and i = 11 lands on element 0 of the work
            // row.
            out[l] = workRow(l % N, row) - to;
        }
        // Columns right of O only build up the recursion state. Those left of O are skipped, as
        // nothing to their right depends on them in this direction.
        for (int32_t i = width - 1; i >= to; --i) {
            T v[kLanes];
            for (int l = 0; l < kLanes; ++l) {
                v[l] = step(lanes[l][i], w1[l], w2[l], w3[l]);
                w3[l] = w2[l];
                w2[l] = w1[l];
                w1[l] = v[l];
            }
            if (i <= outRight) {
                // Lanes of a repeated last row write the same values twice.
                for (int l = 0; l < kLanes; ++l) {
                    out[l][i] = v[l];
                }
            }
        }
    }

    // One step of the column recursion over a whole row: next = step(row, w1, w2, w3).
    void columnStep(const T* row, const T* w1, const T* w2, const T* w3, T* next) const {
        // next may be the same line as w3, because each element of w3 is read before that element
        // of next is written. Both column passes rely on this to manage with three lines per
        // channel.
        for (int32_t i = 0; i < _o.width; ++i) {
            next[i] = step(row[i], w1[i], w2[i], w3[i]);
        }
    }

    // Pass 3, in place: columns of O forward from W.y, state three copies of row W.y.
    void columnForward() {
        const size_t width = size_t(_o.width);
        std::vector<T> buffer(3 * width);
        for (int c = 0; c < N; ++c) {
            T* w[3] = {buffer.data(), buffer.data() + width, buffer.data() + 2 * width};
            for (T* line : w) {
                std::memcpy(line, workRow(c, _w.y), width * sizeof(T));
            }
            for (int32_t y = _w.y; y <= last(_w.y, _w.height); ++y) {
                T* row = workRow(c, y);
                // The oldest line is reused for the new result, then the pointers rotate so that
                // w[0] is the newest output and w[2] the oldest.
                T* next = w[2];
                columnStep(row, w[0], w[1], w[2], next);
                w[2] = w[1];
                w[1] = w[0];
                w[0] = next;
                // Rows above O.y serve only as state, since the backward pass stops at O.y. The
                // bottom row of W is written back, and columnBackward() takes its starting state
                // from it.
                if (y >= _o.y) {
                    std::memcpy(row, next, width * sizeof(T));
                }
            }
        }
    }

    // Pass 4: columns of O backward from W.bottom into the destination rows of O.
    lbError columnBackward() {
        const size_t width = size_t(_o.width);
        // Unlike in the forward pass, all channels advance together, because writeRow needs the
        // lines of all N channels for a row at once.
        std::vector<T> buffer(3 * width * N);
        T* w[N][3];
        for (int c = 0; c < N; ++c) {
            for (int k = 0; k < 3; ++k) {
                w[c][k] = buffer.data() + (size_t(c) * 3 + size_t(k)) * width;
                std::memcpy(w[c][k], workRow(c, last(_w.y, _w.height)), width * sizeof(T));
            }
        }
        lbPixel out(LB_PIXEL_LOCK_ROW);
        out.attach(_destination, LB_LOCKMODE_WRITE);
        if (out.error != LB_ERROR_NONE) {
            return out.error;
        }
        for (int32_t y = last(_w.y, _w.height); y >= _o.y; --y) {
            const T* lines[N];
            for (int c = 0; c < N; ++c) {
                T* next = w[c][2];
                columnStep(workRow(c, y), w[c][0], w[c][1], w[c][2], next);
                w[c][2] = w[c][1];
                w[c][1] = w[c][0];
                w[c][0] = next;
                lines[c] = next;
            }
            if (y <= last(_o.y, _o.height)) {
                const lbError rc =
                    lbblur::writeRow<S, T, N>(out, y, _o.x, last(_o.x, _o.width), lines);
                if (rc != LB_ERROR_NONE) {
                    return rc;
                }
            }
        }
        return LB_ERROR_NONE;
    }

    Image* _source;
    Image* _destination;
    lbTile* _work = nullptr;
    lbRect _w;
    lbRect _o;
    T _B, _b1, _b2, _b3;
};

template <typename S, typename T, typename Image>
lbError blurChannels(Image* source, Image* destination, double sigma, int32_t channels) {
    switch (channels) {
        case 1:
            return RecursiveBlur<S, T, 1, Image>(source, destination, sigma).run();
        case 2:
            return RecursiveBlur<S, T, 2, Image>(source, destination, sigma).run();
        case 3:
            return RecursiveBlur<S, T, 3, Image>(source, destination, sigma).run();
        case 4:
            return RecursiveBlur<S, T, 4, Image>(source, destination, sigma).run();
        default:
            return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
}

bool packedFourChannels(const lbTile& t) {
    return t.sampleType == LB_SAMPLE_FLOAT32 && lbGetChannelCount(t.channelDetails) == 4 &&
           lbGetBitmapFormat(&t) == LB_BITMAP_INTERLEAVED && lbIsDim2PackedTile(&t);
}
bool packedFourChannels(const lbTileSet&) {
    return false;
}

template <typename Image>
lbError blur(Image* source, Image* destination, double sigma) {
    if (!source || !destination) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    if (source->channelDetails != destination->channelDetails ||
        source->sampleType != destination->sampleType) {
        return LB_ERROR_ARGUMENT_MISMATCH;
    }
    int32_t border = 0;
    lbError rc = lbGaussianBlurGetRequiredBorderYoungVanVliet(&border, sigma);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    int32_t channels = lbGetChannelCount(source->channelDetails);
    const bool packed = packedFourChannels(*source) && packedFourChannels(*destination);
    // Four channels need both images packed; otherwise the count becomes 0, which blurChannels
    // answers with LB_ERROR_UNSUPPORTED_CHANNELS. Packing demands LB_SAMPLE_FLOAT32 and a single
    // tile, so four-channel integer or double images and four-channel tile sets end there too.
    if (channels > 3 && !packed) {
        channels = 0;
    }
    switch (source->sampleType) {
        case LB_SAMPLE_UINT8:
            return blurChannels<uint8_t, float>(source, destination, sigma, channels);
        case LB_SAMPLE_UINT16:
            return blurChannels<uint16_t, float>(source, destination, sigma, channels);
        case LB_SAMPLE_FLOAT32:
            return blurChannels<float, float>(source, destination, sigma, channels);
        // Only double images are worked on in double, though with coefficients that were computed
        // in float.
        case LB_SAMPLE_FLOAT64:
            return blurChannels<double, double>(source, destination, sigma, channels);
        default:
            return LB_ERROR_UNSUPPORTED_FORMAT;
    }
}

}  // namespace

// Sigma 2 takes the square-root branch and gives q of about 1.153; sigma 10 takes the linear one
// and gives 8.9078. At the branch limit of 2.5 the root's argument is still about 0.328, so it
// cannot go negative.
lbYoungVanVlietCoefficients lbYoungVanVlietCoefficientsFor(double sigma) {
    const double q = sigma <= 2.5 ? std::sqrt(1.0 - 0.26891 * sigma) * -4.14554 + 3.97156
                                  : 0.98711 * sigma - 0.9633;
    const float qf = float(q);
    const float qf2 = qf * qf;
    const float qf3 = qf * qf2;
    const float b0 = ((1.57825f + 2.44413f * qf) + 1.4281f * qf2) + 0.422205f * qf3;
    const float b1 = (2.85619f * qf2 + 2.44413f * qf) + 1.26661f * qf3;
    const float b2 = -1.4281f * qf2 - 1.26661f * qf3;
    const float b3 = 0.422205f * qf3;
    const float B = 1.0f - ((b1 + b2) + b3) / b0;
    return {B, b1 / b0, b2 / b0, b3 / b0};
}

// The border is 5 sigma cut to an integer, plus one: 0.5 gives 2 + 1 = 3 and 2 gives 11. The
// largest accepted sigma gives 500000001, which still fits. On refusal border is left unwritten.
lbError lbGaussianBlurGetRequiredBorderYoungVanVliet(int32_t* border, double sigma) {
    // Also refuses NaN, and sigmas whose border would not fit the coordinates.
    if (!(sigma >= 0.5) || !(sigma <= 1e8)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    *border = int32_t(5.0 * sigma) + 1;
    return LB_ERROR_NONE;
}

lbError lbGaussianBlurTile2TileYoungVanVliet(lbTile* source, lbTile* destination, double sigma) {
    return blur(source, destination, sigma);
}

lbError lbGaussianBlurTileSet2TileSetYoungVanVliet(lbTileSet* source, lbTileSet* destination,
                                                   double sigma) {
    return blur(source, destination, sigma);
}
