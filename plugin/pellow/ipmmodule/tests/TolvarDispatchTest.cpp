/*
 * Checks how a filter call is routed by pixel depth and which pixels it may touch, using the black
 * output given before the whole-image pass. Images start with a known fill pattern, so a census
 * can tell pixels painted black inside the rectangle from pixels left alone outside it. The
 * variants are reached both through Filter, which picks one from the depths, and directly through
 * filterToBlack.
 */
#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using pellow_test::ImagePtr;
using pellow_test::MakeImage;
using pellow_test::Sample;
using tolvar_test::TolvarTest;

// Gives the depth the memory is really allocated with: 24 for 8 and 24, and 48 for the rest,
// including the depths that are to be refused, such as 32 and 96.
int BitsOf(int depth) {
    return depth == 8 || depth == 24 ? 24 : 48;
}

// The pixels of `image` inside `rect` that are 0 in every channel, and the samples
// outside it that still hold the fill byte pattern.
struct Census {
    int black = 0;
    int untouchedOutside = 0;
};

Census Count(const ImagePtr& image, const lumoRect& rect) {
    Census census;
    // The fill is a byte pattern, so a two-byte sample reads as the byte repeated.
    const uint32_t fill = LumoBytesPerSample(image.get()) == 1 ? 0xA5 : 0xA5A5;
    for (int y = 0; y < image->size.height; ++y) {
        for (int x = 0; x < image->size.width; ++x) {
            const bool inside =
                x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
            bool zero = true, filled = true;
            for (int c = 0; c < 3; ++c) {
                zero = zero && Sample(image, x, y, c) == 0;
                filled = filled && Sample(image, x, y, c) == fill;
            }
            // Both counters count pixels, not samples: a pixel adds 1 only if all three channels
            // agree.
            census.black += inside && zero;
            census.untouchedOutside += !inside && filled;
        }
    }
    return census;
}

TEST_F(TolvarTest, DepthsPickAVariantOrAreRefused) {
    struct Case {
        int source, destination, status;
    };
    const Case cases[] = {{24, 24, 0},  {24, 48, 0},  {48, 48, 0},  {48, 24, 0},
                          {32, 24, 83}, {24, 32, 83}, {48, 32, 83}, {96, 96, 83}};
    const lumoRect rect{3, 2, 21, 5};
    for (const Case& c : cases) {
        auto source = MakeImage(37, 9, lumoColorModeRGB, BitsOf(c.source));
        auto destination = MakeImage(37, 9, lumoColorModeRGB, BitsOf(c.destination));
        // The depth under test is written over the real one after allocation, so the filter sees
        // it while the memory keeps a layout the census can read.
        source->bitsPerPixel = c.source;
        destination->bitsPerPixel = c.destination;
        ZUZ_CALL_FILTER call{source.get(), destination.get(), rect, 1, zuzModePreview, 0, 1};
        EXPECT_EQ(filter->Filter(&call), c.status) << c.source << " -> " << c.destination;
        // Must come before the census, which reads samples by the image's stated depth.
        destination->bitsPerPixel = BitsOf(c.destination);
        // Before the whole-image pass every call is black, the rest untouched.
        const Census census = Count(destination, rect);
        // For an accepted pair 21 * 5 = 105 pixels are black. In both cases the other 333 - 105 =
        // 228 keep the fill; a refused call paints nothing.
        EXPECT_EQ(census.black, c.status == 0 ? rect.width * rect.height : 0);
        EXPECT_EQ(census.untouchedOutside, 37 * 9 - rect.width * rect.height);
    }
    // A zeroed call has no images and gets status 80, distinct from the 83 of an unsupported
    // depth.
    ZUZ_CALL_FILTER empty{};
    EXPECT_EQ(filter->Filter(&empty), 80);
}

template <class P>
void BlackOfVariant(zuzTolvar& filter, int bits) {
    // Full-width rows, a single pixel, an odd start that runs to the right edge, and a rectangle
    // reaching past the right and bottom edges.
    for (const lumoRect rect : {lumoRect{0, 0, 40, 3}, lumoRect{5, 1, 1, 1}, lumoRect{7, 0, 33, 4},
                                lumoRect{30, 2, 20, 5}}) {
        auto image = MakeImage(40, 4, lumoColorModeRGB, bits);
        ZUZ_CALL_FILTER call{image.get(), image.get(), rect, 1, zuzModeFullSize, 0, 1};
        EXPECT_EQ(filter.filterToBlack<P>(&call), 0);
        // Only what lies inside the image is written.
        lumoRect inside = rect;
        // For the last rectangle this gives 40 - 30 = 10 by 4 - 2 = 2, so 20 pixels turn black and
        // 140 of the 160 stay.
        inside.width = std::min(rect.x + rect.width, 40) - rect.x;
        inside.height = std::min(rect.y + rect.height, 4) - rect.y;
        const Census census = Count(image, inside);
        EXPECT_EQ(census.black, inside.width * inside.height) << rect.x << " " << rect.width;
        EXPECT_EQ(census.untouchedOutside, 160 - inside.width * inside.height);
    }
}

TEST_F(TolvarTest, EveryVariantPaintsJustItsRectangleBlack) {
    BlackOfVariant<lumoPixel<nvImplementationSSE2, unsigned short, 3, 16>>(*filter, 48);
    BlackOfVariant<lumoPixel<nvImplementationSSE2, unsigned char, 3, 16>>(*filter, 48);
    BlackOfVariant<lumoPixel<nvImplementationSSE2, unsigned char, 3, 8>>(*filter, 24);
    BlackOfVariant<lumoPixel<nvImplementationANSIC, unsigned short, 3, 16>>(*filter, 48);
    BlackOfVariant<lumoPixel<nvImplementationANSIC, unsigned char, 3, 16>>(*filter, 24);
    BlackOfVariant<lumoPixel<nvImplementationANSIC, unsigned char, 3, 8>>(*filter, 24);
}

TEST_F(TolvarTest, ACancelledRenderReportsTheAbort) {
    const lumoRect rect{0, 0, 16, 6};
    // The abort is noticed between rows: after 3 rows, 3 * 16 = 48 pixels are black and the rest
    // are not. With 0 the call stops before its first row.
    for (int rowsBeforeAbort : {0, 3}) {
        auto image = MakeImage(16, 6, lumoColorModeRGB, 48);
        ZUZ_CALL_FILTER call{image.get(), image.get(), rect, 1, zuzModePreview, 0, 1};
        host.abortAfter(rowsBeforeAbort);
        EXPECT_EQ(filter->Filter(&call), zuzTolvar::kAborted);
        EXPECT_EQ(Count(image, rect).black, rowsBeforeAbort * 16);
    }
    host.abortAfter(-1);
}

}  // namespace
