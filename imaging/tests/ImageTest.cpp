/*
 * Exercises an image as a rectangular window onto a tiled source: nested windows, tile numbering,
 * tile requests, job creation, release callbacks and log text. Cases that need just a tile layout
 * use a source without pixels, while the tile request case brings real tiles and the job case a
 * pattern source. A sub-image's rectangle is relative to its parent, and its tile indices count
 * from its own tile offset. Failed preconditions are read back through a log capture, which has to
 * exist before the call it watches.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/Image.h"
#include "imaging/ImageLogText.h"
#include "imaging/TilingImageSource.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using testing::PatternSource;

// A source of any layout that computes nothing.
class LayoutSource : public ImageSource {
public:
    // The constructor is private, so a source is handed out as a shared reference from the start
    // and no caller holds the bare pointer.
    static SharedPtr<ImageSource> create(const Vec2i& size, const TileLayout& layout) {
        return (new LayoutSource(size, layout))->selfRef();
    }
    TileLayout tileLayout() const override { return _layout; }

private:
    LayoutSource(const Vec2i& size, const TileLayout& layout)
        : ImageSource(size, PfRGBA8), _layout(layout) {}
    TileLayout _layout;
};

SharedPtr<ImageSource> gridSource(const Vec2i& size, const Vec2i& tile) {
    // The grid starts at the source's corner, so column c begins at c times the tile width.
    return LayoutSource::create(size, TileLayout(size, tile, Vec2i(0, 0), size));
}

TEST(ImageTest, CoversTheWholeSourceAndMovesSubImagesIntoItsCoordinates) {
    const Image::Ptr image = Image::create(gridSource(Vec2i(1000, 800), Vec2i(256, 256)));
    EXPECT_EQ(image->subrect(), Recti(Vec2i(0, 0), Vec2i(1000, 800)));
    EXPECT_EQ(image->size(), Vec2i(1000, 800));
    EXPECT_EQ(image->tileOffset(), Vec2i(0, 0));
    EXPECT_EQ(image->pixelFormat(), PfRGBA8);

    const Image::Ptr outer = image->subImage(Recti(Vec2i(20, 10), Vec2i(500, 400)));
    const Image::Ptr inner = outer->subImage(Recti(Vec2i(100, 50), Vec2i(300, 250)));
    // Starts add up through the nesting: 20 + 100 = 120 and 10 + 50 = 60. The ends are moved by
    // the same (20, 10), giving 320 and 260.
    EXPECT_EQ(inner->subrect(), Recti(Vec2i(120, 60), Vec2i(320, 260)));
    EXPECT_EQ(inner->source(), image->source());
}

// The offset is (start - origin) / tile size per axis. 300 / 256 gives 1, 255 / 256 gives 0 and
// 700 / 256 gives 2. With the origin at 10 a start of 0 yields -10 / 256, which truncates to 0
// where rounding down would give -1.
TEST(ImageTest, TileOffsetIsTheStartInWholeTilesTruncatedTowardZero) {
    struct Case {
        Vec2i origin;
        Vec2i start;
        Vec2i offset;
    } cases[] = {
        {Vec2i(0, 0), Vec2i(300, 0), Vec2i(1, 0)},
        {Vec2i(0, 0), Vec2i(255, 0), Vec2i(0, 0)},
        {Vec2i(0, 0), Vec2i(512, 700), Vec2i(2, 2)},
        {Vec2i(10, 10), Vec2i(0, 0), Vec2i(0, 0)},
    };
    for (const Case& c : cases) {
        const Vec2i size(1024, 1024);
        const Image::Ptr image = Image::create(LayoutSource::create(
            size, TileLayout(size, Vec2i(256, 256), c.origin, size - c.origin)));
        const Image::Ptr sub = image->subImage(Recti(c.start, Vec2i(1000, 1000)));
        EXPECT_EQ(sub->tileOffset(), c.offset) << c.start.x << "," << c.start.y;
    }
    const Image::Ptr image = Image::create(gridSource(Vec2i(600, 256), Vec2i(256, 256)));
    const Image::Ptr sub = image->subImage(Recti(Vec2i(300, 0), Vec2i(600, 256)));
    // The window starts at 300 inside source tile 1, which spans 256 to 512. In the window's
    // coordinates that is -44 to 212, so a first tile may begin at a negative position.
    EXPECT_EQ(sub->tileRect(0, 0), Recti(Vec2i(-44, 0), Vec2i(212, 256)));
    EXPECT_EQ(sub->tileLayout().tileRect(0, 0), sub->tileRect(0, 0));
    // 600 pixels need three columns of 256, and the one skipped by the offset leaves two.
    EXPECT_EQ(sub->tileLayout().tileCount, Vec2i(2, 1));
}

// A rectangle outside the image is reported but kept as it is.
TEST(ImageTest, SubImageOutsideTheImageIsReportedAndNotClipped) {
    const Image::Ptr image = Image::create(gridSource(Vec2i(100, 100), Vec2i(64, 64)));
    LogCapture log;
    const Image::Ptr sub = image->subImage(Recti(Vec2i(-5, 0), Vec2i(120, 100)));
    // The log text contains the condition that failed. -5 breaks the lower bound and 120 the upper
    // one of a 100 wide image, while ymin is 0 and must stay silent.
    EXPECT_EQ(log.count("rect.xmin() >= 0"), 1);
    EXPECT_EQ(log.count("rect.xmax() <= _subrect.width()"), 1);
    EXPECT_EQ(log.count("rect.ymin() >= 0"), 0);
    EXPECT_EQ(sub->subrect(), Recti(Vec2i(-5, 0), Vec2i(120, 100)));
}

TEST(ImageTest, ReleaseCallbackRunsOnceWhenTheLastReferenceGoes) {
    const Image::Ptr image = Image::create(gridSource(Vec2i(100, 100), Vec2i(64, 64)));
    int released = 0;
    Image::Ptr sub = image->subImage(Recti(Vec2i(10, 10), Vec2i(20, 20)),
                                     lumo::util::Function0<void>([&released] { ++released; }));
    // The second reference keeps the sub-image alive when the first is dropped, so the counter has
    // to stay at 0 until both are gone.
    Image::Ptr copy = sub;
    sub = Image::Ptr();
    EXPECT_EQ(released, 0);
    copy = Image::Ptr();
    EXPECT_EQ(released, 1);
    // The returned image is dropped at once, which takes the release path with an empty callback.
    image->subImage(Recti(Vec2i(0, 0), Vec2i(1, 1)), lumo::util::Function0<void>());
}

// A sub-image's tiles are the source's tiles moved by the offset; only requested entries are
// set, in arrays of the image's own tile count.
TEST(ImageTest, GetTilesWithAnOffsetFillsOnlyTheRequestedEntries) {
    const Vec2i size(100, 60);
    const Vec2i tile(32, 32);
    const TileLayout layout(size, tile, Vec2i(0, 0), size);
    // 100 x 60 pixels in tiles of 32 make four columns and two rows, the last of each only partly
    // filled.
    TilingImageSource::Grid grid(4, 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            grid(c, r) = ImageTile::create(layout.tileRect(c, r).size(), PfRGBA8, DrawParameters());
        }
    }
    const Image::Ptr image = Image::create(TilingImageSource::create(size, tile, grid, PfRGBA8));
    // The start at 40 lies in column 1, so the sub-image sees columns 1 to 3 and its arrays are
    // three wide.
    const Image::Ptr sub = image->subImage(Recti(Vec2i(40, 0), Vec2i(100, 60)));
    ASSERT_EQ(sub->tileOffset(), Vec2i(1, 0));
    TileCoordinateSet wanted;
    wanted.insert(Vec2i(0, 1));
    wanted.insert(Vec2i(2, 0));
    TileArray tiles;
    VersionArray versions;
    sub->getTiles(wanted, tiles, false, &versions, HandleCallback());
    ASSERT_EQ(tiles.columns(), 3u);
    ASSERT_EQ(tiles.rows(), 2u);
    int set = 0;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            set += bool(tiles(c, r));
        }
    }
    // Counting the set entries shows that unrequested ones stayed empty, which the comparisons
    // below would not reveal.
    EXPECT_EQ(set, 2);
    // Adding the offset (1, 0) turns entry (0, 1) into source tile (1, 1) and entry (2, 0) into
    // (3, 0).
    EXPECT_EQ(tiles(0, 1), grid(1, 1));
    EXPECT_EQ(tiles(2, 0), grid(3, 0));
    EXPECT_EQ(sub->getTile(0, 1, false), grid(1, 1));
}

TEST(ImageTest, CreatingJobsNeedsTheOutdatedFlag) {
    const SharedPtr<PatternSource> pattern = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    const Image::Ptr image = Image::create(pattern.static_cast_to<ImageSource>());
    lumo::thread::DependentJobList jobs;
    lumo::thread::JobSet existing;
    LogCapture log;
    // Without a place to store the flag both variants report the failed condition and return no
    // jobs.
    EXPECT_TRUE(image->createJobsForTiles({Vec2i(0, 0)}, jobs, existing, 0, nullptr).empty());
    EXPECT_TRUE(image->createJobsForTilesLocked({Vec2i(0, 0)}, jobs, existing, 0, nullptr).empty());
    EXPECT_EQ(log.count("outdated != 0"), 2);
    // The flag starts with the opposite of the expected value, so the check after the call proves
    // that it was written.
    bool outdated = true;
    EXPECT_EQ(image->createJobsForTilesLocked({Vec2i(1, 1)}, jobs, existing, 0, &outdated).size(),
              1u);
    EXPECT_FALSE(outdated);
    EXPECT_TRUE(image->createJobsForTiles({Vec2i(1, 1)}, jobs, existing, 5, &outdated).empty());
    EXPECT_TRUE(outdated);
}

TEST(ImageTest, LogArgumentsGoThroughTheHookOnlyWhenOneIsInstalled) {
    const SharedPtr<ImageData<uint8_t, 4>> data = ImageData<uint8_t, 4>::create(3, 2);
    std::memset(data->data(), 9, data->stride() * 2);
    const Image::Ptr image = Image::create(data);
    // With no hook installed an image argument formats just like a missing argument.
    EXPECT_EQ(std::string((lumo::text::FormatStream("[%*]") % image).string().c_str()),
              std::string(lumo::text::FormatStream("[%*]").string().c_str()));

    int calls = 0;
    setImageToTextHook(ImageToTextHook([&calls](const SharedPtr<ImageData<uint8_t, 4>>& pixels) {
        ++calls;
        return lumo::text::FastString<char>(std::to_string(pixels->width()) + "x" +
                                            std::to_string(pixels->height()) + ":" +
                                            std::to_string(pixels->pixel(2, 1)[3]));
    }));
    EXPECT_EQ(std::string((lumo::text::FormatStream("[%*]") % image).string().c_str()), "[3x2:9]");
    EXPECT_EQ(calls, 1);
    // The hook outlives this test while the lambda refers to the local counter, so it has to be
    // removed before returning.
    setImageToTextHook(ImageToTextHook());
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
