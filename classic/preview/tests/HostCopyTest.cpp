/*
 * Checks the pixel copy and reduction kernels against plain sample-by-sample reads. An Image finds
 * a sample from its column, row and plane steps, so the same loops fill and compare interleaved,
 * planar and line-wise layouts. The larger tests fill a source from a fixed-seed generator, hand
 * raw steps and pointers to a kernel, then read both images back through At. Blocks end at their
 * last sample, so a kernel that reaches further leaves the allocation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "classic/preview/HostCopy.h"

namespace host_copy_test {

// An image of `channels` × `width` × `height` samples of T in a layout given by
// its steps, in a block that holds exactly the bytes the layout reaches.
template <typename T>
struct Image {
    int channels, width, height;
    long col, row, plane;
    std::vector<unsigned char> bytes;

    Image(int c, int w, int h, long colSteps, long rowSteps, long planeSteps)
        : channels(c), width(w), height(h), col(colSteps), row(rowSteps), plane(planeSteps) {
        // The last row has no trailing pad. Interleaved, three one-byte channels, 13 × 5, pad 6:
        // col 3, row 45, plane 1, so 4 * 45 + 12 * 3 + 2 * 1 + 1 = 219 bytes and not 5 * 45 = 225.
        // All three dimensions must be at least 1.
        const long last = (h - 1) * row + (w - 1) * col + (c - 1) * plane + sizeof(T);
        // A sample that a kernel skips keeps its 0xCD bytes and so differs from nearly any random
        // source value.
        bytes.assign(static_cast<size_t>(last), 0xCD);
    }
    T At(int c, int x, int y) const {
        T v;
        std::memcpy(&v, &bytes[y * row + x * col + c * plane], sizeof v);
        return v;
    }
    void Put(int c, int x, int y, T v) {
        std::memcpy(&bytes[y * row + x * col + c * plane], &v, sizeof v);
    }
};

template <typename T>
Image<T> Interleaved(int c, int w, int h, int pad) {
    const long s = sizeof(T);
    return Image<T>(c, w, h, c * s, w * c * s + pad, s);
}
template <typename T>
Image<T> Planar(int c, int w, int h, int pad) {
    const long s = sizeof(T);
    return Image<T>(c, w, h, s, w * s + pad, (w * s + pad) * h);
}
template <typename T>
Image<T> Lines(int c, int w, int h, int pad) {
    // Each row holds the channels' lines one after another, so the plane step is one line: 13
    // one-byte samples, three channels and pad 6 give plane 13 and row 45.
    const long s = sizeof(T);
    return Image<T>(c, w, h, s, w * c * s + pad, w * s);
}

template <typename T>
void Fill(Image<T>& image, std::mt19937& random) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            for (int c = 0; c < image.channels; ++c) {
                image.Put(c, x, y, static_cast<T>(random()));
            }
        }
    }
}

template <typename T>
void ExpectSame(const Image<T>& a, const Image<T>& b, const char* what) {
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            for (int c = 0; c < a.channels; ++c) {
                // ASSERT_EQ returns from this helper alone; the caller runs on to its next
                // comparison. Pad bytes are not compared.
                ASSERT_EQ(a.At(c, x, y), b.At(c, x, y))
                    << what << " at " << c << "," << x << "," << y;
            }
        }
    }
}

template <typename T>
void CopiesMatchTheReference() {
    std::mt19937 random(7);
    using Make = Image<T> (*)(int, int, int, int);
    const Make layouts[] = {Interleaved<T>, Planar<T>, Lines<T>};
    for (int channels : {1, 3, 4}) {
        for (Make from : layouts) {
            for (Make to : layouts) {
                Image<T> src = from(channels, 13, 5, 6);
                Fill(src, random);
                // Pad 2 here against pad 6 in the source makes the row steps differ even when both
                // layouts are the same, so mixing up the two sets of steps shows.
                Image<T> planar = to(channels, 13, 5, 2);
                Image<T> interleaved = to(channels, 13, 5, 2);
                copyPlanar<T>(channels, 13, 5, src.col, src.row, src.plane, src.bytes.data(),
                              planar.col, planar.row, planar.plane, planar.bytes.data());
                ExpectSame(src, planar, "copyPlanar");
                copyInterleaved<T>(channels, 13, 5, src.col, src.row, src.plane, src.bytes.data(),
                                   interleaved.col, interleaved.row, interleaved.plane,
                                   interleaved.bytes.data());
                ExpectSame(src, interleaved, "copyInterleaved");
            }
            // From interleaved delivery into each layout, ignoring the plane step given.
            Image<T> delivered = Interleaved<T>(channels, 13, 5, 4);
            Fill(delivered, random);
            Image<T> split = from(channels, 13, 5, 0);
            copyInterleavedToPlanar<T>(channels, 13, 5, delivered.col, delivered.row, 999,
                                       delivered.bytes.data(), split.col, split.row, split.plane,
                                       split.bytes.data());
            ExpectSame(delivered, split, "copyInterleavedToPlanar");
        }
    }
}

TEST(HostCopyTest, CopyKernelsMatchASampleBySampleReference) {
    CopiesMatchTheReference<unsigned char>();
    CopiesMatchTheReference<uint16_t>();
}

// The box mean of the reference: samples of the block inside the source.
template <typename T>
unsigned Mean(const Image<T>& src, int s, int c, int x, int y) {
    uint64_t sum = 0;
    unsigned count = 0;
    // Both loops stop at the block's end or the source's edge. With s = 3 and width 7, x = 2
    // averages column 6 alone and x = 3 finds no sample, which gives 0.
    for (int j = y * s; j < y * s + s && j < src.height; ++j) {
        for (int i = x * s; i < x * s + s && i < src.width; ++i) {
            sum += src.At(c, i, j);
            ++count;
        }
    }
    return count == 0 ? 0 : static_cast<unsigned>(sum / count);
}

TEST(HostCopyTest, ReductionAveragesOnlyTheSourceSamplesOfEachBlock) {
    std::mt19937 random(11);
    for (int s : {1, 2, 3, 4}) {
        // An edge tile: the destination is a tile's full size, the source the
        // image's last 7 × 5 pixels, in a block that ends at its last sample.
        Image<uint16_t> src = Planar<uint16_t>(3, 7, 5, 2);
        Fill(src, random);
        // Rounded up, plus one column and row wholly outside the source: s = 3 gives dw = 9 / 3 +
        // 1 = 4 and dh = 7 / 3 + 1 = 3. The extra cells must come out as 0, not as the 0xCD fill.
        const int dw = (7 + s - 1) / s + 1;
        const int dh = (5 + s - 1) / s + 1;
        Image<uint16_t> wide = Interleaved<uint16_t>(3, dw, dh, 0);
        copyData<uint16_t>(3, s, 7, 5, src.col, src.row, src.plane, src.bytes.data(), dw, dh,
                           wide.col, wide.row, wide.plane, wide.bytes.data());
        Image<unsigned char> narrow = Interleaved<unsigned char>(3, dw, dh, 0);
        copyData16to8(3, s, 7, 5, src.col, src.row, src.plane, src.bytes.data(), dw, dh, narrow.col,
                      narrow.row, narrow.plane, narrow.bytes.data());
        for (int y = 0; y < dh; ++y) {
            for (int x = 0; x < dw; ++x) {
                for (int c = 0; c < 3; ++c) {
                    const unsigned mean = Mean(src, s, c, x, y);
                    ASSERT_EQ(wide.At(c, x, y), mean) << s << ": " << x << "," << y;
                    // The byte is reduced from the 16-bit mean; averaging samples that were
                    // already reduced could round differently.
                    ASSERT_EQ(narrow.At(c, x, y), Reduce16to8(mean)) << s << ": " << x << "," << y;
                }
            }
        }
    }

    Image<unsigned char> row = Interleaved<unsigned char>(1, 7, 1, 0);
    const unsigned char values[] = {10, 11, 12, 40, 50, 60, 99};
    std::memcpy(row.bytes.data(), values, 7);
    unsigned char out[3] = {};
    // Blocks of three give 33 / 3 = 11, 150 / 3 = 50 and, for the lone last sample, 99 / 1 = 99;
    // dividing that one by 3 would give 33.
    copyData<unsigned char>(1, 3, 7, 1, 1, 7, 0, row.bytes.data(), 3, 1, 1, 3, 0, out);
    EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{11, 50, 99}));
}

TEST(HostCopyTest, SixteenBitSamplesReduceToBytesAndSaturate) {
    // The expected bytes match v * 255 / 32768 rounded down: 16384 gives 127.5 and so 127, 32767
    // gives 254, and 65535 would give 509 but is held at 255.
    const uint16_t wide[] = {32768, 16384, 1, 0, 32767, 65535};
    unsigned char narrow[6] = {};
    copyGray16to8(3, 2, 2, 6, wide, 1, 3, narrow);
    EXPECT_EQ(std::vector<int>(narrow, narrow + 6), (std::vector<int>{255, 127, 0, 0, 254, 255}));
    unsigned char untouched = 7;
    copyGray16to8(1, 1, 2, 2, nullptr, 1, 1, &untouched);
    copyData<unsigned char>(1, 1, 1, 1, 1, 1, 0, nullptr, 1, 1, 1, 1, 0, &untouched);
    copyPlanar<unsigned char>(1, 1, 1, 1, 1, 1, nullptr, 1, 1, 1, &untouched);
    EXPECT_EQ(untouched, 7);
}

}  // namespace host_copy_test
