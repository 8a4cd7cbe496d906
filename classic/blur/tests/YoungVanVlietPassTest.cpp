// The recursive passes against a scalar model of one line at a time, which reads every
// position through the edge clamp and evaluates the recursion in double in the
// documented order. Every sample type must match it bit for bit, under both
// implementations.
#include <gtest/gtest.h>

#include <tuple>

#include "classic/blur/lbYoungVanVlietPasses.h"
#include "classic/blur/tests/BlurTestTiles.h"
#include "classic/wavelet/lwave_implementation.h"

using namespace blurtest;

namespace {

// Bounds are inclusive at both ends. Positions from runStart up to writeStart - 1 are filtered
// only to bring the recursion up to speed; output starts at writeStart. A writeStart beyond runEnd
// means no output at all.
struct LineRun {
    int firstLine, lastLine, runStart, writeStart, runEnd;
};

const float kB = 0.101625f, kC1 = 1.69915f, kC2 = -1.017617f, kC3 = 0.216842f;

// Float destinations take the value as it is. Integer ones are tested against the range before
// rounding, so 255.4 becomes 255 through the upper limit and a NaN, failing the first comparison,
// becomes 0. In the default rounding mode std::nearbyint sends ties to the even neighbour.
double quantise(const lbTile* t, double v) {
    if (t->sampleType != LB_SAMPLE_UINT8 && t->sampleType != LB_SAMPLE_UINT16) {
        return v;
    }
    double top = t->sampleType == LB_SAMPLE_UINT8 ? 255.0 : 65535.0;
    return v >= 0.0 ? (v <= top ? std::nearbyint(v) : top) : 0.0;
}

// A three-channel pass asks for channels 0, 1 and 2. On a two-channel tile the third request falls
// back on stored channel 0, for reads and writes alike.
int storageChannel(const lbTile* t, int accessorChannel) {
    return channelsOf(t) == 2 && accessorChannel == 2 ? 0 : accessorChannel;
}

// The model keeps a snapshot of the source, so in-place runs are modelled as well.
void modelPass(bool vertical, int channels, LineRun r, const lbTile* src, lbTile* dst, float B,
               float c1, float c2, float c3) {
    // Samples are kept row by row with the channels of a pixel side by side, whatever layout the
    // tile has. Nothing is read from src after this copy, so writes to dst cannot reach later
    // reads.
    std::vector<double> snapshot;
    const lbRect& s = src->rect;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            for (int c = 0; c < channelsOf(src); ++c) {
                snapshot.push_back(getSample(src, s.x + x, s.y + y, c));
            }
        }
    }
    // Both coordinates are clamped, so a line outside the tile repeats the nearest edge line just
    // as a position before the run repeats the edge sample. In a tile 12 wide with two channels, x
    // = 3, y = 1, channel 1 is entry (1 * 12 + 3) * 2 + 1 = 31.
    auto read = [&](int line, int pos, int c) {
        int x = vertical ? line : pos, y = vertical ? pos : line;
        x = std::min(std::max(x, s.x), s.x + s.width - 1) - s.x;
        y = std::min(std::max(y, s.y), s.y + s.height - 1) - s.y;
        return snapshot[((size_t)y * s.width + x) * channelsOf(src) + storageChannel(src, c)];
    };
    // Widening the float arguments keeps their float values; double literals of the same decimals
    // would differ in the low bits and break the exact match.
    const double b = B, k1 = c1, k2 = c2, k3 = c3;
    for (int line = r.firstLine; line <= r.lastLine; ++line) {
        for (int c = 0; c < channels; ++c) {
            // The history before the run is made of unfiltered source samples. That suits
            // coefficients that sum to 1, as the test's own do (0.101625 + 1.69915 - 1.017617 +
            // 0.216842): a constant line then stays at its level from the first position, up to
            // rounding.
            double w3 = read(line, r.runStart - 3, c), w2 = read(line, r.runStart - 2, c);
            double w1 = read(line, r.runStart - 1, c);
            for (int n = r.runStart; n <= r.runEnd; ++n) {
                // The terms are added one by one because floating-point addition is not
                // associative: another grouping could change the last bit, and the comparison
                // allows no tolerance.
                double p = b * read(line, n, c);
                p = p + k1 * w1;
                p = p + k2 * w2;
                p = p + k3 * w3;
                // The oldest value has to be overwritten first, or the history would collapse into
                // copies of p. What is kept is p before quantising, so rounding and clamping stay
                // out of the recursion.
                w3 = w2, w2 = w1, w1 = p;
                if (n >= r.writeStart) {
                    int x = vertical ? line : n, y = vertical ? n : line;
                    // Unlike reads, the write coordinates are passed on without clamping, so the
                    // caller has to choose lines and a write range that suit dst.
                    setSample(dst, x, y, storageChannel(dst, c), quantise(dst, p));
                }
            }
        }
    }
}

using PassFn = void (*)(LB_YVV_PASS_ARGUMENTS(lbTile, lbTile));

// Every channel count other than 1 selects the three-channel pass. The tile-set variants take
// other argument types and cannot be returned as a PassFn, so their test picks them itself.
PassFn passFor(bool vertical, int channels) {
    if (vertical) {
        return channels == 1 ? lbGaussianBlurYoungVanVlietVerticalSingleChannel3
                             : lbGaussianBlurYoungVanVlietVerticalThreeChannels3;
    }
    return channels == 1 ? lbGaussianBlurYoungVanVlietHorizontalSingleChannel3
                         : lbGaussianBlurYoungVanVlietHorizontalThreeChannels3;
}

// Walks the rectangle of a, so b has to cover it too. The assertion leaves only this function when
// it fails; a caller that should stop as well must ask HasFatalFailure().
void expectSameSamples(const lbTile* a, const lbTile* b) {
    for (int y = a->rect.y; y < a->rect.y + a->rect.height; ++y) {
        for (int x = a->rect.x; x < a->rect.x + a->rect.width; ++x) {
            for (int c = 0; c < channelsOf(a); ++c) {
                ASSERT_EQ(getSample(a, x, y, c), getSample(b, x, y, c))
                    << "at " << x << "," << y << " channel " << c;
            }
        }
    }
}

// The scale handed to fillPattern for a type: full range for the integers, 1.0 for the
// floating-point types.
double maximumOf(lbSampleType t) {
    return t == LB_SAMPLE_UINT8 ? 255 : t == LB_SAMPLE_UINT16 ? 65535 : 1.0;
}

struct TypePair {
    lbSampleType src, dst;
};

}  // namespace

// One table per sample-type pair: direction x channels x layout x extent x run shape x
// implementation. Runs start on the edge, start outside the tile, or write nothing.
class YoungVanVlietPassTypes : public testing::TestWithParam<TypePair> {};

TEST_P(YoungVanVlietPassTypes, MatchesTheLineModelExactly) {
    const TypePair tp = GetParam();
    // With extent 1 all three history reads land on the only sample. 63, 64 and 65 lie on both
    // sides of a power of two, so a pass that works in groups meets exact and leftover lengths.
    const int extents[] = {1, 5, 63, 64, 65, 130};
    for (int selector : {lwave_SelectorSSE2, lwave_SelectorGeneric}) {
        // Lives for the whole loop body, so the optimised and the generic selector each go through
        // the same complete set of cases.
        SelectorGuard guard(selector);
        for (bool vertical : {false, true}) {
            for (int channels : {1, 3}) {
                for (int layout = 0; layout < 3; ++layout) {
                    for (int extent : extents) {
                        for (int shape = 0; shape < 3; ++shape) {
                            SCOPED_TRACE(testing::Message()
                                         << "selector " << selector << " types " << tp.src << "->"
                                         << tp.dst << " vertical " << vertical << " channels "
                                         << channels << " layout " << layout << " extent " << extent
                                         << " shape " << shape);
                            // The extent always runs along the filter direction. Vertical runs get
                            // 67 lines next to each other and horizontal runs 6, and the origin
                            // (-3, 2) keeps coordinates from doubling as zero-based indices.
                            int along = extent, across = vertical ? 67 : 6;
                            lbRect rect = vertical ? lbRect{-3, 2, across, along}
                                                   : lbRect{-3, 2, along, across};
                            lbChannelDetails details =
                                channels == 1 ? LB_CHANNELS_1 : LB_CHANNELS_RGB;
                            // Layout 0 is interleaved, 1 planar, and 2 interleaved again but seen
                            // through the mirrored views made below.
                            lbBitmapFormat format =
                                layout == 1 ? LB_BITMAP_PLANAR : LB_BITMAP_INTERLEAVED;
                            TilePtr src = makeTile(rect, tp.src, details, format);
                            TilePtr got = makeTile(rect, tp.dst, details, format);
                            TilePtr want = makeTile(rect, tp.dst, details, format);
                            fillPattern(src.get(), maximumOf(tp.src));
                            // Both destinations start from the same pattern, made with another
                            // last argument than the source's. The comparison covers the whole
                            // tile, so a sample written outside the requested range shows up as a
                            // difference.
                            fillPattern(got.get(), maximumOf(tp.dst), 7);
                            fillPattern(want.get(), maximumOf(tp.dst), 7);
                            // The passes write through these records while the comparison reads
                            // got and want, so the views must share the tiles' samples, and the
                            // tiles must outlive them.
                            lbTile srcView = *src, gotView = *got, wantView = *want;
                            if (layout == 2) {
                                srcView = mirroredView(src.get(), !vertical);
                                gotView = mirroredView(got.get(), !vertical);
                                wantView = mirroredView(want.get(), !vertical);
                            }
                            // The bounds come from the view and not from rect, so the runs stay
                            // right whatever rectangle a mirrored view reports.
                            const lbRect& v = srcView.rect;
                            int lo = vertical ? v.y : v.x;
                            int hi = lo + along - 1;
                            int firstLine = vertical ? v.x : v.y;
                            // For a horizontal extent of 5, lo is -3 and hi is 1. The second run
                            // then covers -8 to 1, writes from -1 on and leaves out the first and
                            // last line. The third has its writeStart past the end; at extent 1
                            // even its run is empty, as it starts at lo + 1.
                            LineRun runs[] = {
                                {firstLine, firstLine + across - 1, lo, lo, hi},
                                {firstLine + 1, firstLine + across - 2, lo - 5, lo + along / 2, hi},
                                {firstLine, firstLine + across - 1, lo + 1, hi + 1, hi}};
                            LineRun r = runs[shape];
                            passFor(vertical, channels)(r.firstLine, r.lastLine, r.runStart,
                                                        r.writeStart, r.runEnd, &srcView, &gotView,
                                                        kB, kC1, kC2, kC3);
                            modelPass(vertical, channels, r, &srcView, &wantView, kB, kC1, kC2,
                                      kC3);
                            expectSameSamples(got.get(), want.get());
                            // The failed assertion has returned only from the helper. Without this
                            // exit the remaining combinations would go on and bury the first
                            // mismatch.
                            if (HasFatalFailure()) {
                                return;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Each pair becomes a test of its own that goes through 2 x 2 x 2 x 3 x 6 x 3 = 432 combinations.
// The pairs cover equal types, integer to float and float to integer.
INSTANTIATE_TEST_SUITE_P(All, YoungVanVlietPassTypes,
                         testing::Values(TypePair{LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT32},
                                         TypePair{LB_SAMPLE_FLOAT64, LB_SAMPLE_FLOAT64},
                                         TypePair{LB_SAMPLE_UINT8, LB_SAMPLE_FLOAT32},
                                         TypePair{LB_SAMPLE_UINT16, LB_SAMPLE_FLOAT32},
                                         TypePair{LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT8},
                                         TypePair{LB_SAMPLE_FLOAT32, LB_SAMPLE_UINT16},
                                         TypePair{LB_SAMPLE_UINT8, LB_SAMPLE_UINT8},
                                         TypePair{LB_SAMPLE_UINT16, LB_SAMPLE_UINT16}));

TEST(YoungVanVlietPass, InPlaceEqualsSeparateTiles) {
    for (bool vertical : {false, true}) {
        for (int channels : {1, 3}) {
            lbRect rect{4, -9, 70, 66};
            lbChannelDetails details = channels == 1 ? LB_CHANNELS_1 : LB_CHANNELS_BGR;
            TilePtr a = makeTile(rect, LB_SAMPLE_FLOAT32, details, LB_BITMAP_PLANAR);
            TilePtr b = makeTile(rect, LB_SAMPLE_FLOAT32, details, LB_BITMAP_PLANAR);
            TilePtr out = makeTile(rect, LB_SAMPLE_FLOAT32, details, LB_BITMAP_PLANAR);
            fillPattern(a.get(), 1.0);
            fillPattern(b.get(), 1.0);
            fillPattern(out.get(), 1.0);
            int lo = vertical ? rect.y : rect.x, n = vertical ? rect.height : rect.width;
            int first = vertical ? rect.x : rect.y, m = vertical ? rect.width : rect.height;
            // Output starts three positions into the run. In place, those first three samples are
            // read but must keep their source values, while the later ones are overwritten as the
            // run proceeds.
            passFor(vertical, channels)(first, first + m - 1, lo, lo + 3, lo + n - 1, a.get(),
                                        a.get(), kB, kC1, kC2, kC3);
            passFor(vertical, channels)(first, first + m - 1, lo, lo + 3, lo + n - 1, b.get(),
                                        out.get(), kB, kC1, kC2, kC3);
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    for (int c = 0; c < channels; ++c) {
                        int pos = vertical ? y : x;
                        // The separate output tile holds filtered values only from lo + 3 on;
                        // before that the reference is b, which was never written and equals what
                        // a held at the start.
                        double want = pos >= lo + 3 ? getSample(out.get(), x, y, c)
                                                    : getSample(b.get(), x, y, c);
                        ASSERT_EQ(getSample(a.get(), x, y, c), want);
                    }
                }
            }
        }
    }
}

TEST(YoungVanVlietPass, EmptyLineRangeWritesNothing) {
    lbRect rect{0, 0, 9, 9};
    TilePtr src = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    TilePtr dst = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    TilePtr copy = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED);
    fillPattern(src.get(), 1.0);
    fillPattern(dst.get(), 1.0, 3);
    fillPattern(copy.get(), 1.0, 3);
    for (bool vertical : {false, true}) {
        passFor(vertical, 3)(5, 4, 0, 0, 8, src.get(), dst.get(), kB, kC1, kC2, kC3);
    }
    expectSameSamples(dst.get(), copy.get());
}

// With B = 1 and no feedback the pass copies its input, so the written sample shows
// how a float value is quantised: rounded to nearest, clamped, never wrapped.
TEST(YoungVanVlietPass, IntegerWritesRoundAndClamp) {
    struct Case {
        lbSampleType type;
        float value;
        double expected;
    };
    // 0.49999997f is the float just below one half: adding 0.5 in float and truncating would give
    // 1 where rounding to nearest gives 0. Keeping just the low byte would turn 300 into 44.
    const Case cases[] = {{LB_SAMPLE_UINT8, 254.99f, 255},     {LB_SAMPLE_UINT8, 254.4f, 254},
                          {LB_SAMPLE_UINT8, 255.4f, 255},      {LB_SAMPLE_UINT8, 300.0f, 255},
                          {LB_SAMPLE_UINT8, -0.5f, 0},         {LB_SAMPLE_UINT8, -40.0f, 0},
                          {LB_SAMPLE_UINT8, 0.49999997f, 0},   {LB_SAMPLE_UINT8, 256.4f, 255},
                          {LB_SAMPLE_UINT16, 256.4f, 256},     {LB_SAMPLE_UINT16, 65534.9f, 65535},
                          {LB_SAMPLE_UINT16, 65535.5f, 65535}, {LB_SAMPLE_UINT16, 70000.0f, 65535},
                          {LB_SAMPLE_UINT16, -2.0f, 0},        {LB_SAMPLE_UINT16, -1.3f, 0}};
    for (const Case& c : cases) {
        lbRect rect{0, 0, 1, 1};
        TilePtr src = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
        TilePtr dst = makeTile(rect, c.type, LB_CHANNELS_1, LB_BITMAP_PLANAR);
        setSample(src.get(), 0, 0, 0, c.value);
        // One line with one position. The three zero feedback factors cancel the history, which
        // would otherwise contribute the same edge sample.
        lbGaussianBlurYoungVanVlietVerticalSingleChannelUInt(0, 0, 0, 0, 0, src.get(), dst.get(),
                                                             1.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(getSample(dst.get(), 0, 0, 0), c.expected) << c.value << " into " << c.type;
    }
}

// An overshoot is clamped only where it is written: the recursion goes on with the
// unclamped value, so the next output is the float recursion's.
TEST(YoungVanVlietPass, ClampDoesNotFeedBack) {
    lbRect rect{0, 0, 1, 2};
    TilePtr src = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    TilePtr dst = makeTile(rect, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_PLANAR);
    setSample(src.get(), 0, 0, 0, 300.0);
    setSample(src.get(), 0, 1, 0, 0.0);
    // w = 0.5 x + 0.5 w1: state starts at 300 (edge), 300, then 150.
    lbGaussianBlurYoungVanVlietVerticalSingleChannelUInt(0, 0, 0, 0, 1, src.get(), dst.get(), 0.5f,
                                                         0.5f, 0.0f, 0.0f);
    EXPECT_EQ(getSample(dst.get(), 0, 0, 0), 255);
    // 0.5 * 0 + 0.5 * 300 = 150. Had the clamped 255 been fed back, the result would be 127.5,
    // stored as 128.
    EXPECT_EQ(getSample(dst.get(), 0, 1, 0), 150);
}

// A two-channel tile through a three-channel pass: channel 1 is filtered twice to the
// same values, channel 2 once.
TEST(YoungVanVlietPass, TwoChannelTileThroughThreeChannelPass) {
    lbRect rect{0, 0, 12, 5};
    TilePtr src = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_2, LB_BITMAP_INTERLEAVED);
    TilePtr got = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_2, LB_BITMAP_INTERLEAVED);
    TilePtr want = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_2, LB_BITMAP_INTERLEAVED);
    fillPattern(src.get(), 1.0);
    lbGaussianBlurYoungVanVlietHorizontalThreeChannels3(0, 4, 0, 0, 11, src.get(), got.get(), kB,
                                                        kC1, kC2, kC3);
    // The model runs with two channels and so writes each stored channel once. The run covers all
    // 12 x 5 pixels, which is why neither destination needs a fill first.
    modelPass(false, 2, {0, 4, 0, 0, 11}, src.get(), want.get(), kB, kC1, kC2, kC3);
    expectSameSamples(got.get(), want.get());
}

// A set of 3 x 2 tiles reads, and receives, the same samples as one tile holding them.
TEST(YoungVanVlietPass, TileSetsMatchOneTile) {
    lbRect whole{-5, 3, 29, 23};
    // Neighbouring entries bound a tile, the upper one excluded: columns 11, 11 and 7 wide and
    // rows 11 and 12 high, which add up to the 29 x 23 of the whole.
    const int columnEdges[] = {-5, 6, 17, 24}, rowEdges[] = {3, 14, 26};
    for (int channels : {1, 3}) {
        lbChannelDetails details = channels == 1 ? LB_CHANNELS_1 : LB_CHANNELS_RGB;
        TilePtr one = makeTile(whole, LB_SAMPLE_UINT16, details, LB_BITMAP_INTERLEAVED);
        fillPattern(one.get(), 65535);
        std::vector<TilePtr> parts;
        // The set points at these records, while parts owns the tiles they were copied from. Both
        // vectors must stay alive and unresized while the set is in use.
        std::vector<lbTile> records;
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 3; ++i) {
                lbRect r{columnEdges[i], rowEdges[j], columnEdges[i + 1] - columnEdges[i],
                         rowEdges[j + 1] - rowEdges[j]};
                parts.push_back(makeTile(r, LB_SAMPLE_UINT16, details, LB_BITMAP_PLANAR));
                for (int y = r.y; y < r.y + r.height; ++y) {
                    for (int x = r.x; x < r.x + r.width; ++x) {
                        for (int c = 0; c < channels; ++c) {
                            setSample(parts.back().get(), x, y, c, getSample(one.get(), x, y, c));
                        }
                    }
                }
                // Rows are the outer loop, so the tile in column i of row j is record j * 3 + i.
                records.push_back(*parts.back());
            }
        }
        lbTileSet set{};
        set.rect = whole;
        set.sampleType = LB_SAMPLE_UINT16;
        set.channelDetails = details;
        set.columns = 3;
        set.rows = 2;
        set.tiles = records.data();

        TilePtr fromSet = makeTile(whole, LB_SAMPLE_UINT16, details, LB_BITMAP_PLANAR);
        TilePtr fromTile = makeTile(whole, LB_SAMPLE_UINT16, details, LB_BITMAP_PLANAR);
        auto horizontalSet = channels == 1
                                 ? lbGaussianBlurYoungVanVlietHorizontalSingleChannel3FromSet
                                 : lbGaussianBlurYoungVanVlietHorizontalThreeChannels3FromSet;
        horizontalSet(whole.y - 2, whole.y + whole.height + 1, whole.x + 1, whole.x + 2,
                      whole.x + whole.width - 1, &set, fromSet.get(), kB, kC1, kC2, kC3);
        passFor(false, channels)(whole.y - 2, whole.y + whole.height + 1, whole.x + 1, whole.x + 2,
                                 whole.x + whole.width - 1, one.get(), fromTile.get(), kB, kC1, kC2,
                                 kC3);
        expectSameSamples(fromSet.get(), fromTile.get());

        auto verticalSet = channels == 1 ? lbGaussianBlurYoungVanVlietVerticalSingleChannel3ToSet
                                         : lbGaussianBlurYoungVanVlietVerticalThreeChannels3ToSet;
        // Both vertical runs read the same fromTile, so a difference can come only from how the
        // output is spread over the set. They overwrite the parts and one, which were the
        // horizontal sources and are no longer needed as such.
        verticalSet(whole.x, whole.x + whole.width - 1, whole.y - 4, whole.y,
                    whole.y + whole.height - 1, fromTile.get(), &set, kB, kC1, kC2, kC3);
        passFor(true, channels)(whole.x, whole.x + whole.width - 1, whole.y - 4, whole.y,
                                whole.y + whole.height - 1, fromTile.get(), one.get(), kB, kC1, kC2,
                                kC3);
        // The set's records share their samples with parts, so what the pass wrote through the set
        // is read back here tile by tile.
        for (const TilePtr& part : parts) {
            for (int y = part->rect.y; y < part->rect.y + part->rect.height; ++y) {
                for (int x = part->rect.x; x < part->rect.x + part->rect.width; ++x) {
                    for (int c = 0; c < channels; ++c) {
                        ASSERT_EQ(getSample(part.get(), x, y, c), getSample(one.get(), x, y, c));
                    }
                }
            }
        }
    }
}
