// The AVX forms of the pixel recursion and of the stream rows against their plain twins,
// bit for bit, on inputs that reach the ends of a run, the clamps and the rounding ties.
// Every buffer is exactly as long as its samples, so a read or write past a run shows
// under the address sanitizer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "classic/blur/lbYoungVanVlietLaneRun.h"
#include "classic/blur/lbYoungVanVlietPixelRun.h"
#include "classic/blur/lbYoungVanVlietStreamRow.h"

namespace formstest {

// The four coefficients sum to 1 (0.101625 + 1.69915 - 1.017617 + 0.216842), the condition for a
// recursion of this kind to leave a constant level unchanged.
const lbYvvCoefficients kSigma3 = {0.101625f, 1.69915f, -1.017617f, 0.216842f};

// Pairs a vector pixel run with the plain lane run it must match. size is the byte width of type;
// the test derives its strides and buffer lengths from it, so the two must agree.
struct SampleForm {
    const char* form;
    lbSampleType type;
    size_t size;
    lbYvvLaneRun lanes;
    lbYvvSamplePixelRun pixels;
};

// The forms this processor runs.
std::vector<SampleForm> pixelForms() {
    // Each run is added only behind its processor check, because calling it elsewhere would hit an
    // illegal instruction. The plain twin depends on the sample type alone, so the AVX and AVX-512
    // entries share it. The list stays empty if neither check passes.
    std::vector<SampleForm> forms;
    if (lbYvvStreamHasAVX()) {
        forms.push_back({"AVX", LB_SAMPLE_UINT8, 1, lbYvvLaneRunU8_ANSIC, lbYvvPixelRunU8_AVX});
        forms.push_back({"AVX", LB_SAMPLE_UINT16, 2, lbYvvLaneRunU16_ANSIC, lbYvvPixelRunU16_AVX});
        forms.push_back({"AVX", LB_SAMPLE_FLOAT32, 4, lbYvvLaneRunF32_ANSIC, lbYvvPixelRunF32_AVX});
    }
    if (lbYvvHasAVX512()) {
        forms.push_back(
            {"AVX-512", LB_SAMPLE_UINT8, 1, lbYvvLaneRunU8_ANSIC, lbYvvPixelRunU8_AVX512});
        forms.push_back(
            {"AVX-512", LB_SAMPLE_UINT16, 2, lbYvvLaneRunU16_ANSIC, lbYvvPixelRunU16_AVX512});
        forms.push_back(
            {"AVX-512", LB_SAMPLE_FLOAT32, 4, lbYvvLaneRunF32_ANSIC, lbYvvPixelRunF32_AVX512});
    }
    return forms;
}

// Sample i of a row: high, low and mid-range values, so that the recursion overshoots.
void putSample(const SampleForm& f, unsigned char* at, unsigned i) {
    // The unsigned product wraps modulo 2^32, so the value is scattered but repeatable. For i = 2
    // it wraps to 1013904226, the shift leaves 7921126, and the remainder by 256 gives the 8-bit
    // sample 230.
    const unsigned v = (i * 2654435761u) >> 7;
    const double top = f.type == LB_SAMPLE_UINT8 ? 255 : 65535;
    // Samples 0 and 1 of each five are the top value and 0, which puts a full-range step side by
    // side; the other three take the scattered value.
    const double x = i % 5 == 0 ? top : i % 5 == 1 ? 0 : (double)(v % (unsigned)(top + 1));
    if (f.type == LB_SAMPLE_UINT8) {
        *at = (unsigned char)x;
    } else if (f.type == LB_SAMPLE_UINT16) {
        const unsigned short s = (unsigned short)x;
        std::memcpy(at, &s, sizeof s);
    } else {
        // Float samples use the 16-bit range scaled to 0..1, so full scale is 1.0.
        const float s = (float)(x / top);
        std::memcpy(at, &s, sizeof s);
    }
}

}  // namespace formstest

using namespace formstest;

// Rows of two- and three-sample pixels, one to eight rows at once, in every form, walked up and
// down memory, written and not: the pixel run gives the lane recursion's outputs and states.
TEST(YoungVanVlietForms, PixelRunsGiveTheLaneRecursionsBits) {
    const std::vector<SampleForm> forms = pixelForms();
    if (forms.empty()) {
        // An empty list would run no expectation and count as a pass; the skip makes that visible
        // and leaves the test here.
        GTEST_SKIP() << "the processor does not run AVX";
    }
    for (const SampleForm& f : forms) {
        for (int channels : {2, 3}) {
            for (int rows = 1; rows <= LB_YVV_SAMPLE_ROWS; ++rows) {
                for (int count : {1, 2, 7}) {
                    for (bool down : {false, true}) {
                        for (bool write : {false, true}) {
                            SCOPED_TRACE(testing::Message()
                                         << f.form << " type " << f.type << " channels " << channels
                                         << " rows " << rows << " count " << count
                                         << (down ? " down" : " up") << (write ? " written" : ""));
                            // Strides are signed because the downward walk negates them below.
                            // Input pixels hold samples of f.size bytes but output pixels hold
                            // floats: three 16-bit channels step 6 bytes in and 12 bytes out.
                            const ptrdiff_t pixel = (ptrdiff_t)(channels * f.size);
                            const ptrdiff_t outPixel = channels * (ptrdiff_t)sizeof(float);
                            std::vector<std::vector<unsigned char>> in(rows), a(rows), b(rows);
                            // Sized for the largest row count; only the first rows entries are
                            // set, and rows is passed along with them.
                            const unsigned char* from[LB_YVV_SAMPLE_ROWS];
                            unsigned char *toA[LB_YVV_SAMPLE_ROWS], *toB[LB_YVV_SAMPLE_ROWS];
                            lbYvvSampleState pixelState{};
                            lbYvvLaneState laneState[LB_YVV_SAMPLE_ROWS]{};
                            for (int r = 0; r < rows; ++r) {
                                in[r].resize((size_t)(pixel * count));
                                a[r].assign((size_t)(outPixel * count), 0);
                                b[r].assign((size_t)(outPixel * count), 0);
                                for (int i = 0; i < channels * count; ++i) {
                                    // Offsetting by 97 per row gives the rows different data and
                                    // moves the extremes: row 0 opens with top and 0, while row 1
                                    // opens at i = 97, a mid-range sample.
                                    putSample(f, in[r].data() + i * f.size, (unsigned)(i + 97 * r));
                                }
                                // A downward walk starts on the last pixel. With count 7 it starts
                                // at pixel 6 and the negative step ends it at pixel 0, so both
                                // directions cover exactly the same buffer.
                                const int start = down ? count - 1 : 0;
                                from[r] = in[r].data() + start * pixel;
                                toA[r] = a[r].data() + start * outPixel;
                                toB[r] = b[r].data() + start * outPixel;
                                for (int c = 0; c < channels; ++c) {
                                    for (int k = 0; k < 3; ++k) {
                                        const double w = 0.25 * (r + 1) + c - k;
                                        // Both states get the same start, but their index order
                                        // differs: the pixel state puts k before the channel, the
                                        // lane state after it. Row 1, channel 2, k 1 gives 0.5 + 2
                                        // - 1 = 1.5. The values are multiples of 0.25, so they are
                                        // exact in binary.
                                        pixelState.w[r][k][c] = laneState[r].w[c][k] = w;
                                    }
                                }
                            }
                            const ptrdiff_t step = down ? -pixel : pixel;
                            const ptrdiff_t outStep = down ? -outPixel : outPixel;
                            // One call advances all the rows together. A null output asks for the
                            // states only; both buffers then stay zero and the state comparison
                            // below carries the check.
                            f.pixels(from, step, write ? toA : nullptr, outStep, count, rows,
                                     channels, &pixelState, &kSigma3);
                            for (int r = 0; r < rows; ++r) {
                                const unsigned char* laneFrom[3];
                                unsigned char* laneTo[3];
                                for (int c = 0; c < channels; ++c) {
                                    // The lane run takes one row at a time with its channels as
                                    // lanes. Each lane starts c samples into the first pixel and
                                    // moves by the whole pixel stride, so interleaved data needs
                                    // no copying. It starts from the same from pointers as the
                                    // pixel run, which must still stand at the start pixel.
                                    laneFrom[c] = from[r] + c * f.size;
                                    laneTo[c] = toB[r] + c * sizeof(float);
                                }
                                f.lanes(laneFrom, step, write ? laneTo : nullptr, outStep, count,
                                        channels, &laneState[r], &kSigma3);
                                // The buffers hold the floats as bytes, so this compares bit
                                // patterns: a zero of the other sign would fail.
                                EXPECT_EQ(a[r], b[r]) << "row " << r;
                                for (int c = 0; c < channels; ++c) {
                                    for (int k = 0; k < 3; ++k) {
                                        EXPECT_EQ(pixelState.w[r][k][c], laneState[r].w[c][k])
                                            << "row " << r << " channel " << c << " state " << k;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// A row of float results stored as 8- or 16-bit samples by every form: rounded to
// nearest with ties to even, clamped, NaN and negative zero to 0; runs of every length
// around the samples the vector forms store at once. Then the same rows recursed from
// a state, which every form must give alike.
TEST(YoungVanVlietForms, StreamRowsRoundAndClampAlike) {
    // Each entry holds a selector, which returns the row function for an input and an output
    // sample type.
    std::vector<std::pair<const char*, lbYvvStreamRow (*)(lbSampleType, lbSampleType)>> forms;
    if (lbYvvStreamHasAVX()) {
        forms.push_back({"AVX", lbYvvStreamRowFor_AVX});
    }
    if (lbYvvHasAVX512()) {
        forms.push_back({"AVX-512", lbYvvStreamRowFor_AVX512});
    }
    if (forms.empty()) {
        GTEST_SKIP() << "the processor does not run AVX";
    }
    const float inf = std::numeric_limits<float>::infinity();
    // Expected results for both output widths. Ties go to the even neighbour: 0.5 to 0, 1.5 and
    // 2.5 to 2, 254.5 to 254. Some values separate the widths: 255.6 clamps to 255 in 8 bits but
    // rounds to 256 in 16.
    const struct {
        float value;
        double u8, u16;
    } cases[] = {{0.5f, 0, 0},           {1.5f, 2, 2},
                 {2.5f, 2, 2},           {-0.0f, 0, 0},
                 {-0.4f, 0, 0},          {-3.0f, 0, 0},
                 {254.5f, 254, 254},     {255.4f, 255, 255},
                 {255.6f, 255, 256},     {65534.5f, 255, 65534},
                 {65535.4f, 255, 65535}, {65535.6f, 255, 65535},
                 {1e30f, 255, 65535},    {inf, 255, 65535},
                 {-inf, 0, 0},           {std::numeric_limits<float>::quiet_NaN(), 0, 0},
                 {7.5f, 8, 8},           {300.5f, 255, 300}};
    const int n = (int)(sizeof cases / sizeof cases[0]);
    // With a gain of 1 and no feedback the row only converts its input, so the results can be
    // checked against the table.
    const lbYvvCoefficients copy = {1.0, 0.0, 0.0, 0.0};
    for (const auto& form : forms) {
        for (lbSampleType out : {LB_SAMPLE_UINT8, LB_SAMPLE_UINT16}) {
            const size_t size = out == LB_SAMPLE_UINT8 ? 1 : 2;
            for (int count = 1; count <= n; ++count) {
                SCOPED_TRACE(testing::Message()
                             << form.first << " type " << out << " count " << count);
                std::vector<float> in(count);
                for (int i = 0; i < count; ++i) {
                    // Rotating by count moves each case through different positions. The NaN,
                    // entry 15, is first when count is 15 and last when count is 8, so special
                    // values meet both ends of a run.
                    in[i] = cases[(i + count) % n].value;
                }
                const unsigned char* from = reinterpret_cast<const unsigned char*>(in.data());
                // Runs one row from fresh buffers of exactly count entries, so nothing carries
                // over between forms. Every position has its own history in w3, w2 and w1. w3 goes
                // back to the caller for comparison; the other two are dropped.
                auto run = [&](lbYvvStreamRow row, const lbYvvCoefficients& c, bool fromState,
                               std::vector<unsigned char>& samples, std::vector<double>& w3) {
                    samples.assign(count * size, 0);
                    std::vector<double> w2(count), w1(count);
                    w3.assign(count, 0.0);
                    for (int i = 0; fromState && i < count; ++i) {
                        // The history differs by position, so a form that mixed up neighbours
                        // would show. Position 2 starts from 80, 64998 and 1. Without fromState
                        // all three stay zero.
                        w3[i] = 40.0 * i;
                        w2[i] = 65000.0 - i;
                        w1[i] = 0.5 * i;
                    }
                    row(from, sizeof(float), samples.data(), (ptrdiff_t)size, count, w3.data(),
                        w2.data(), w1.data(), &c);
                };
                std::vector<unsigned char> plain, vector;
                std::vector<double> plainState, vectorState;
                run(lbYvvStreamRowFor_ANSIC(LB_SAMPLE_FLOAT32, out), copy, false, plain,
                    plainState);
                run(form.second(LB_SAMPLE_FLOAT32, out), copy, false, vector, vectorState);
                EXPECT_EQ(plain, vector);
                for (int i = 0; i < count; ++i) {
                    const auto& c = cases[(i + count) % n];
                    // Zeroed first because the copy fills only size bytes; on little-endian x86
                    // those are the low ones, so v becomes the sample's value.
                    unsigned v = 0;
                    std::memcpy(&v, plain.data() + i * size, size);
                    EXPECT_EQ((double)v, out == LB_SAMPLE_UINT8 ? c.u8 : c.u16) << c.value;
                }
                // The second pass uses real feedback, where the order of the arithmetic can change
                // the last bits of a result.
                run(lbYvvStreamRowFor_ANSIC(LB_SAMPLE_FLOAT32, out), kSigma3, true, plain,
                    plainState);
                run(form.second(LB_SAMPLE_FLOAT32, out), kSigma3, true, vector, vectorState);
                EXPECT_EQ(plain, vector) << "recursed";
                for (int i = 0; i < count; ++i) {
                    // Compared as bytes because the NaN input can leave a NaN state, which never
                    // equals itself under ==. The states also reveal differences that rounding and
                    // clamping hide in the stored samples.
                    EXPECT_TRUE(std::memcmp(&plainState[i], &vectorState[i], sizeof(double)) == 0)
                        << "state " << i;
                }
            }
        }
    }
}
