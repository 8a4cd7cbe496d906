// The image saver's row assembly over tile grids of one, two and several columns, image
// heights that end inside a tile row and sub-images that start inside their first tile; and
// how a save ends when the writer, the format, the tiles or a second call go wrong.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"
#include "imgio/ImageIOException.h"
#include "imgio/ImageSaver.h"
#include "imgio/tests/PatternSource.h"

namespace lumo::imgio {
namespace image_saver_test {

using lumo::imaging::Image;
using lumo::imaging::RawPixelFormat;
using lumo::imaging::Recti;
using lumo::math::Vec2i;
using test::PatternSource;

// Pulls every row in the getter of the format's samples and keeps their bytes; optionally
// throws after `throwAfter` rows.
class RecordingWriter : public ImageSaverInterface {
public:
    RecordingWriter(RawPixelFormat format, int width, int height)
        : _format(format), _width(width), _height(height) {}

    void write(ExportDataInterface& rows) override {
        // Rows are taken as tightly packed: width times bytes per pixel, with no padding at the
        // end.
        const size_t rowBytes = size_t(_width) * lumo::imaging::bytesPerPixel(_format);
        for (int y = 0; y < _height; ++y) {
            // The preset -1 matches no row, so a writer throws only when told to; 5 lets rows 0 to
            // 4 through first.
            if (y == throwAfter) {
                throw std::runtime_error("disk on fire");
            }
            const uint8_t* row = take(rows);
            if (!row) {
                // A null row means that no more will come. The writer returns normally, so the
                // save itself has to notice the failure and report it.
                nullRows += 1;
                return;
            }
            bytes.insert(bytes.end(), row, row + rowBytes);
        }
        // Asks for one row more than the image has, which must come back null. This is reached
        // only when all the rows before it arrived.
        afterLast = take(rows) == nullptr;
    }

    std::vector<uint8_t> bytes;
    int throwAfter = -1;
    int nullRows = 0;
    bool afterLast = false;

private:
    // Each pointer starts as null, so a getter that sets nothing also reads as the end of the
    // rows. Float samples are sorted out first, then 16-bit ones; the rest go through the 8-bit
    // getter.
    const uint8_t* take(ExportDataInterface& rows) {
        if (RAW_PF_EXTRACT_TYPE(_format) == RAW_PF_FLOAT) {
            float* row = nullptr;
            rows.nextRowFloat(row);
            return reinterpret_cast<uint8_t*>(row);
        }
        if (RAW_PF_EXTRACT_BITS(_format) == 16) {
            uint16_t* row = nullptr;
            rows.nextRow16(row);
            return reinterpret_cast<uint8_t*>(row);
        }
        uint8_t* row = nullptr;
        rows.nextRow8(row);
        return row;
    }

    RawPixelFormat _format;
    int _width;
    int _height;
};

struct Geometry {
    const char* name;
    Vec2i sourceSize;
    Vec2i tileSize;
    Recti rect;  // of the source; the whole source when empty
    RawPixelFormat format;
};

class ImageSaverRows : public testing::TestWithParam<Geometry> {};

TEST_P(ImageSaverRows, HandsOutTheImageRowByRow) {
    const Geometry& g = GetParam();
    const auto source = PatternSource::create(g.sourceSize, g.tileSize, g.format);
    Image::Ptr image = Image::create(source);
    // A rectangle without width stands for the whole source, in which case no sub-image is made.
    const Recti rect = g.rect.width() > 0 ? g.rect : Recti(g.sourceSize);
    if (g.rect.width() > 0) {
        image = image->subImage(rect);
    }
    RecordingWriter writer(g.format, rect.width(), rect.height());
    ImageSaver saver(image);
    saver.save(ImageSaver::Text(std::string("rows.tif")), g.format, writer);
    // The expected bytes are worked out from the rectangle in source coordinates, so rows that
    // start at the wrong offset within a tile show up.
    EXPECT_EQ(writer.bytes, PatternSource::bytesOf(rect, g.format));
    EXPECT_TRUE(writer.afterLast);
    EXPECT_EQ(saver.state(), ImageSaver::Done);
}

// The grids reach the edge cases of the row assembly. "OneColumn" is 23 rows high with tiles of 8,
// so its third tile row holds only 7. The first sub-image starts at (5, 3) inside tile (0, 0) and
// spans six tile columns and four tile rows; the second stays in column 0 and starts on the third
// line of tile row 1.
INSTANTIATE_TEST_SUITE_P(
    Grids, ImageSaverRows,
    testing::Values(
        Geometry{"OneColumn", Vec2i(13, 23), Vec2i(16, 8), Recti(), lumo::imaging::PfRGB8},
        Geometry{"TwoColumns", Vec2i(21, 9), Vec2i(16, 4), Recti(), lumo::imaging::PfRGBA8},
        Geometry{"ManyColumns", Vec2i(45, 17), Vec2i(8, 8), Recti(), lumo::imaging::PfRGB16},
        Geometry{"OnePixel", Vec2i(1, 1), Vec2i(8, 8), Recti(), lumo::imaging::PfRGBA16},
        Geometry{"FloatRows", Vec2i(19, 6), Vec2i(8, 4), Recti(), lumo::imaging::PfRGB32F},
        Geometry{"SubImageInsideFirstTile", Vec2i(50, 40), Vec2i(8, 8),
                 Recti(Vec2i(5, 3), Vec2i(42, 30)), lumo::imaging::PfRGBA32F},
        Geometry{"SubImageWithinOneTileColumn", Vec2i(32, 32), Vec2i(16, 16),
                 Recti(Vec2i(3, 18), Vec2i(12, 31)), lumo::imaging::PfRGB8}),
    [](const testing::TestParamInfo<Geometry>& info) { return std::string(info.param.name); });

class ImageSaverEnds : public testing::Test {
protected:
    // Keeps the source in the fixture as well, so that a test can still ask it for its counters
    // once the image has gone to a saver. Each call puts a new source in its place.
    Image::Ptr image(const PatternSource::Faults& faults = PatternSource::Faults(),
                     const Vec2i& size = Vec2i(40, 30)) {
        source = PatternSource::create(size, Vec2i(8, 8), lumo::imaging::PfRGB8, faults);
        return Image::create(source);
    }
    lumo::util::SharedPtr<PatternSource> source;
};

TEST_F(ImageSaverEnds, AWriterThatThrowsIsLoggedAndItsExceptionReachesTheCaller) {
    LogCapture log;
    RecordingWriter writer(lumo::imaging::PfRGB8, 40, 30);
    writer.throwAfter = 5;
    ImageSaver saver(image());
    EXPECT_THROW(
        saver.save(ImageSaver::Text(std::string("out.jpg")), lumo::imaging::PfRGB8, writer),
        std::runtime_error);
    EXPECT_TRUE(log.contains("Failed to write image (url = out.jpg): disk on fire"));
    // Either end state is accepted here; only the exception and the log line are fixed.
    EXPECT_TRUE(saver.state() == ImageSaver::Failed || saver.state() == ImageSaver::Cancelled);
}

TEST_F(ImageSaverEnds, AFailedTileStopsTheRowsAndFailsTheSaveWithTheRequestsError) {
    PatternSource::Faults faults;
    // Tile (2, 2) covers rows 16 to 23, so at most the 16 rows above it, 40 * 3 bytes each, can
    // reach the writer before the rows stop.
    faults.failingTile = Vec2i(2, 2);
    RecordingWriter writer(lumo::imaging::PfRGB8, 40, 30);
    ImageSaver saver(image(faults));
    try {
        saver.save(ImageSaver::Text(std::string("out.tif")), lumo::imaging::PfRGB8, writer);
        ADD_FAILURE() << "the save succeeded";
    } catch (const lumo::imaging::ImagingException& e) {
        EXPECT_NE(std::string(e.what()).find("the pattern tile cannot be computed"),
                  std::string::npos);
        // The exception names the file being saved, not the source of the pixels.
        EXPECT_EQ(e.source(), "out.tif");
    }
    EXPECT_EQ(writer.nullRows, 1);
    EXPECT_LE(writer.bytes.size(), size_t(40 * 3 * 16));
    EXPECT_EQ(saver.state(), ImageSaver::Failed);
}

// A rectangle reaching a tile row below its source asks for tiles that the source has not:
// the request ends successfully without them.
TEST_F(ImageSaverEnds, ARequestThatEndsWithoutAllTilesFailsInsteadOfWaitingForThem) {
    LogCapture log;
    RecordingWriter writer(lumo::imaging::PfRGB8, 40, 40);
    {
        // The 32 rows of the source fill tile rows 0 to 3, while the rectangle's 40 rows also ask
        // for tile row 4. The inner block makes the saver's destructor run within the test, where
        // waiting for those tiles would hang it.
        ImageSaver saver(image(PatternSource::Faults(), Vec2i(40, 32))
                             ->subImage(Recti(Vec2i(0, 0), Vec2i(40, 40))));
        try {
            saver.save(ImageSaver::Text(std::string("out.tif")), lumo::imaging::PfRGB8, writer);
            ADD_FAILURE() << "the save succeeded";
        } catch (const ImageIOException& e) {
            EXPECT_STREQ(e.what(), "terminating tile callback without having computed all tiles");
        }
        EXPECT_EQ(saver.state(), ImageSaver::Failed);
    }  // and the saver goes without waiting
    // Tile rows count from 0, and 40 pixels in tiles of 8 make the 5 missing tiles.
    EXPECT_TRUE(log.contains("row 4 has 5 unfinished tiles."));
    EXPECT_EQ(writer.nullRows, 1);
}

TEST_F(ImageSaverEnds, HalfFloatFormatsAreRefusedBeforeAnythingIsComputed) {
    for (const RawPixelFormat format : {lumo::imaging::PfRGB16F, lumo::imaging::PfRGBA16F}) {
        RecordingWriter writer(format, 40, 30);
        ImageSaver saver(image());
        EXPECT_THROW(saver.save(ImageSaver::Text(std::string("half.tif")), format, writer),
                     ImageIOException);
        EXPECT_TRUE(writer.bytes.empty());
        // The source was made anew in this round, so its counter tells of this save alone.
        EXPECT_EQ(source->tilesComputed.load(), 0);
    }
}

TEST_F(ImageSaverEnds, ASaverServesOneSave) {
    LogCapture log;
    ImageSaver saver(image());
    RecordingWriter first(lumo::imaging::PfRGB8, 40, 30);
    saver.save(ImageSaver::Text(std::string("a.tif")), lumo::imaging::PfRGB8, first);
    RecordingWriter second(lumo::imaging::PfRGB8, 40, 30);
    try {
        // Image, format and writer are as good as in the first call, so only the reuse can be the
        // reason for the refusal.
        saver.save(ImageSaver::Text(std::string("b.tif")), lumo::imaging::PfRGB8, second);
        ADD_FAILURE() << "the second save ran";
    } catch (const ImageIOException& e) {
        EXPECT_STREQ(e.what(), "ImageSaver::save() asynchronous call!");
    }
    EXPECT_TRUE(log.contains("Looks like ImageSaver is used multiple times!"));
    // The refused call must not disturb the outcome of the first save.
    EXPECT_EQ(saver.state(), ImageSaver::Done);
}

}  // namespace image_saver_test
}  // namespace lumo::imgio
