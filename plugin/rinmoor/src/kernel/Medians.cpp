#include <array>
#include <cstdlib>

#include "plugin/rinmoor/src/kernel/Exceptions.h"
#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"
#include "plugin/rinmoor/src/kernel/Walk.h"

namespace KERNEL {

using namespace walk;

namespace {

// A rank of the window kept while it slides: m is the smallest bucket whose cumulative
// count reaches the rank, L that cumulative count.
struct Rank {
    int rank;
    int m = -1;
    int L = 0;
};

// The sliding histogram of one channel over an n x n window. Samples outside the working
// range are counted in the nearest bucket, so the histogram is never indexed outside.
class Histogram {
public:
    Histogram(int buckets, int shift) : _buckets(buckets), _shift(shift) {}

    int Bucket(std::int64_t sample) const {
        std::int64_t bucket = sample >> _shift;
        if (bucket < 0) {
            LUMO_STD::Assert(false, "Pixelwert unter Null / RealMedian.a", __LINE__, __FILE__);
            return 0;
        }
        return bucket >= _buckets ? _buckets - 1 : static_cast<int>(bucket);
    }
    std::int64_t Value(int bucket) const { return static_cast<std::int64_t>(bucket) << _shift; }

    void Clear() { _counts.fill(0); }
    void Add(int bucket, Rank* ranks, int count) {
        ++_counts[static_cast<size_t>(bucket)];
        for (int i = 0; i < count; ++i) {
            if (bucket <= ranks[i].m) {
                ++ranks[i].L;
            }
        }
    }
    void Remove(int bucket, Rank* ranks, int count) {
        if (_counts[static_cast<size_t>(bucket)] <= 0) {
            LUMO_STD::Assert(false, "Warning: Median Bucket below zero!", __LINE__, __FILE__);
        }
        --_counts[static_cast<size_t>(bucket)];
        for (int i = 0; i < count; ++i) {
            if (bucket <= ranks[i].m) {
                --ranks[i].L;
            }
        }
    }
    // Moves m to the smallest bucket whose cumulative count reaches the rank; the rank
    // lies between 1 and the window's sample count, so m stays inside the buckets.
    void Settle(Rank& r) const {
        while (r.L < r.rank) {
            r.L += _counts[static_cast<size_t>(++r.m)];
        }
        while (r.L - _counts[static_cast<size_t>(r.m)] >= r.rank) {
            r.L -= _counts[static_cast<size_t>(r.m--)];
        }
    }
    static void Restart(Rank* ranks, int count) {
        for (int i = 0; i < count; ++i) {
            ranks[i].m = -1, ranks[i].L = 0;
        }
    }

private:
    int _buckets;
    int _shift;
    std::array<int, 512> _counts{};
};

Histogram forBits(int bits) {
    switch (bits) {
        case 9:
            return Histogram(512, 7);
        case 8:
            return Histogram(256, 8);
        case 7:
            return Histogram(128, 9);
        default:
            return Histogram(64, 10);
    }
}

// Walks n samples of one channel down a column from `top`, repeating the edge rows.
template <typename T, typename Visit>
void column(cPixel top, int n, int channel, Visit visit) {
    for (int i = 0; i < n; ++i) {
        visit(Read<T>(Channel(top, channel)));
        top.StepDown();
    }
}

// Slides an n x n window along every row of the source's (widened) inner rectangle, keeping
// `count` ranks, and calls decide(source cursor, destination cursor, ranks) per pixel.
template <typename T, typename Decide>
void slide(cPixelBlock* src, cPixelBlock* dst, int c, int n, int channel, Histogram& h, Rank* ranks,
           int count, Decide decide) {
    const LUMO_STD::cRect r = src->innerRect;
    for (int y = r.top; y < r.bottom; y += src->scale) {
        h.Clear();
        Histogram::Restart(ranks, count);
        cPixel leave = src->GetPixel(r.left - c, y - c);
        cPixel enter = leave;
        for (int i = 0; i < n; ++i) {
            column<T>(enter, n, channel, [&](std::int64_t v) { h.Add(h.Bucket(v), ranks, count); });
            enter.StepRight();
        }
        for (int i = 0; i < count; ++i) {
            h.Settle(ranks[i]);
        }
        cPixel s = src->GetPixel(r.left, y);
        cPixel d = dst->GetPixel(r.left, y);
        for (int x = r.left;;) {
            decide(s, d, ranks);
            x += src->scale;
            if (x >= r.right) {
                break;
            }
            column<T>(leave, n, channel,
                      [&](std::int64_t v) { h.Remove(h.Bucket(v), ranks, count); });
            column<T>(enter, n, channel, [&](std::int64_t v) { h.Add(h.Bucket(v), ranks, count); });
            for (int i = 0; i < count; ++i) {
                h.Settle(ranks[i]);
            }
            leave.StepRight();
            enter.StepRight();
            s.StepRight();
            d.StepRight();
        }
    }
}

}  // namespace

void cPixelBlock::Median(int, int, int, int, cPixelBlock*, tPlus) {}

void cPixelBlock::SplitMedian(int, int, int, int, int, int, cPixelBlock*, tPlus) {}

void cRGB32PixelBlock::Median(int radius, int threshold, int channel, int bits, cPixelBlock* dest,
                              tPlus plus) {
    if (scale <= 0 || radius / scale <= 0) {
        return;
    }
    RealMedian(radius, threshold, channel, bits, dest, plus);
}

void cRGB32PixelBlock::SplitMedian(int radius, int threshold, int a, int b, int channel, int bits,
                                   cPixelBlock* dest, tPlus plus) {
    if (scale <= 0 || radius / scale <= 0) {
        return;
    }
    SplitRealMedian(radius, threshold, std::max(a, b), std::min(a, b), channel, bits, dest, plus);
}

void cRGB32PixelBlock::RealMedian(int radius, int threshold, int channel, int bits,
                                  cPixelBlock* dest, tPlus plus) {
    using LUMO_STD::Assert;
    Assert(threshold < 256, "Median threshold must be provided as 0...255 8bit value!!!", __LINE__,
           __FILE__);
    Assert(threshold > 0, "Sicher, da\xDF Median-Threshold 0 sein soll? (= kein Median) !!!",
           __LINE__, __FILE__);
    Assert(bits >= 7 && bits <= 9, "Median only on 7,8 or 9 bits!!!", __LINE__, __FILE__);
    bool goodChannel = channel >= 0 && channel <= 2;
    Assert(goodChannel, "Stop: Bad Channel Number in Median function ", __LINE__, __FILE__);
    // Another channel would be read and written beyond the pixel.
    if (!goodChannel || scale <= 0 || !data || !dest->data) {
        return;
    }
    Histogram h = forBits(bits);
    const int c = radius / scale, n = 2 * c + 1;
    const std::int64_t limit = static_cast<std::int64_t>(threshold) * 256;
    Rank median{(n * n + 1) / 2};
    Widened widened(plus, this, dest);
    slide<std::int32_t>(
        this, dest, c, n, channel, h, &median, 1, [&](cPixel& s, cPixel& d, Rank* r) {
            std::int64_t p = Read<std::int32_t>(Channel(s, channel));
            std::int64_t v = h.Value(r[0].m);
            Write<std::int32_t>(Channel(d, channel), std::llabs(v - p) < limit ? v : p);
        });
}

void cRGB32PixelBlock::SplitRealMedian(int radius, int threshold, int top, int bottom, int channel,
                                       int bits, cPixelBlock* dest, tPlus plus) {
    using LUMO_STD::Assert;
    Assert(top < 256, "Median top must be provided as 0...255 8bit value!!!", __LINE__, __FILE__);
    Assert(top > 0, "Sicher, da\xDF Median-top 0 sein soll? (= kein Median) !!!", __LINE__,
           __FILE__);
    Assert(bottom < 256, "Median bottom must be provided as 0...255 8bit value!!!", __LINE__,
           __FILE__);
    Assert(bottom > 0, "Sicher, da\xDF Median-bottom 0 sein soll? (= kein Median) !!!", __LINE__,
           __FILE__);
    Assert(top > bottom,
           "SplitMedian: Top and Bottom provided in wrong sequence - top must be higher!", __LINE__,
           __FILE__);
    Assert(bits >= 7 && bits <= 9, "Median only on 7,8 or 9 bits!!!", __LINE__, __FILE__);
    bool goodChannel = channel >= -300 && channel <= 2;
    Assert(goodChannel, "Stop: Bad Channel Number in Median function ", __LINE__, __FILE__);
    if (scale <= 0 || !data || !dest->data) {
        return;
    }
    const int c = radius / scale, n = 2 * c + 1;
    // Ranks outside the window would run the search beyond the histogram.
    bool goodRanks = top >= 1 && top <= n * n && bottom >= 1 && bottom <= n * n;
    if (!goodChannel || !goodRanks) {
        return;
    }
    Histogram h = forBits(bits);
    const std::int64_t limit = static_cast<std::int64_t>(threshold) * 256;
    const bool mask = channel < 0;
    const int read = mask ? 0 : channel;
    const std::int64_t spread = -static_cast<std::int64_t>(channel);
    Rank ranks[3] = {Rank{(n * n + 1) / 2}, Rank{top}, Rank{bottom}};
    Widened widened(plus, this, dest);
    slide<std::int32_t>(this, dest, c, n, read, h, ranks, 3, [&](cPixel& s, cPixel& d, Rank* r) {
        std::int64_t p = Read<std::int32_t>(Channel(s, read));
        std::int64_t vm = h.Value(r[0].m), vt = h.Value(r[1].m), vb = h.Value(r[2].m);
        std::int64_t result;
        if (mask) {
            result = (vt - vb) / 256 >= spread ? 65535 : 0;
        } else if (vb < p && p < vt) {
            result = p;
        } else {
            result = std::llabs(p - vm) < limit ? vm : p;
        }
        Write<std::int32_t>(Channel(d, read), result);
    });
}

void cRGBPixelBlock::Median(int radius, int, int, cPixelBlock* dest, tPlus plus) {
    if (scale <= 0 || !data || !dest->data) {
        return;
    }
    const int c = radius / scale;
    const int n = (2 * radius) / scale + 1;
    Rank low{2 * c * c};
    // Rank 0 (a radius below the sampling step) picks no sample; nothing is written then.
    if (low.rank < 1 || low.rank > n * n) {
        return;
    }
    Histogram h(256, 0);
    Widened widened(plus, this, dest);
    slide<std::uint8_t>(this, dest, c, n, 0, h, &low, 1, [&](cPixel&, cPixel& d, Rank* r) {
        *d.sample0 = static_cast<unsigned char>(h.Value(r[0].m));
    });
}

}  // namespace KERNEL
