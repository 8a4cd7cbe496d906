// The brightness of an exposure sampled tile by tile, and what it does when a tile fails.
#include <gtest/gtest.h>

#include <functional>

#include "common/libs/stdlib/util/Exception.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageTile.h"
#include "imaging/ImagingException.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/io/AverageBrightness.h"

namespace kelda_brightness_test {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Sample = std::function<uint32_t(int x, int y, int c)>;

// Tiles of one format filled by `sample`; the tile of column `failing` throws.
class FilledSource : public lumo::imaging::ImageSource {
public:
    // The default of -1 matches no column, so a source fails only when a test asks for it.
    static lumo::util::SharedPtr<lumo::imaging::ImageSource> create(Vec2i size, Vec2i tile,
                                                                    RawPixelFormat format,
                                                                    Sample sample,
                                                                    int failing = -1) {
        return (new FilledSource(size, tile, format, std::move(sample), failing))->selfRef();
    }

    lumo::imaging::TileLayout tileLayout() const override {
        return lumo::imaging::TileLayout(size(), _tile, Vec2i(0, 0), size());
    }

    lumo::util::SharedPtr<const lumo::imaging::ImageTile> storedTile(int column, int row) override {
        // Only the column is compared, so the tile fails in each row of that column.
        if (column == _failing) {
            throw lumo::imaging::ImagingException(0, "this tile fails", "test");
        }
        // The tile's place in the whole image; `fill` adds its origin so that samples are asked
        // for in image coordinates, not tile coordinates.
        const Recti rect = tileRect(column, row);
        auto tile = lumo::imaging::ImageTile::create(rect.size(), pixelFormat(), drawParameters());
        auto storage = tile->getTargetStorage<lumo::imaging::RawImageStorage>();
        // The data target is typed by format, hence one branch each. The last branch takes
        // whatever is left as PfRGB8, so another format needs its own branch here.
        if (pixelFormat() == lumo::imaging::PfRGB16) {
            fill(*storage->lockedGetDataTarget<lumo::imaging::PfRGB16>(), rect, 3);
        } else if (pixelFormat() == lumo::imaging::PfRGBA8) {
            fill(*storage->lockedGetDataTarget<lumo::imaging::PfRGBA8>(), rect, 4);
        } else {
            fill(*storage->lockedGetDataTarget<lumo::imaging::PfRGB8>(), rect, 3);
        }
        return tile;
    }

private:
    FilledSource(Vec2i size, Vec2i tile, RawPixelFormat format, Sample sample, int failing)
        : ImageSource(size, format), _tile(tile), _sample(std::move(sample)), _failing(failing) {}

    template <typename Data>
    void fill(Data& data, const Recti& rect, int channels) {
        for (int y = 0; y < rect.height(); ++y) {
            auto* row = data.line(y);
            // Runs over channel values, not pixels: with 3 channels, x = 7 is channel 1 of pixel 2
            // (7 / 3 and 7 % 3).
            for (int x = 0; x < rect.width() * channels; ++x) {
                // The unary plus turns an 8-bit or 16-bit element into a plain int, which gives
                // the cast a type without a reference; one template thus serves both depths.
                row[x] = decltype(+row[0])(
                    _sample(rect.mins.x + x / channels, rect.mins.y + y, x % channels));
            }
        }
    }

    Vec2i _tile;
    Sample _sample;
    int _failing;
};

// Passes no failing column, so each tile delivers its samples.
double brightness(Vec2i size, Vec2i tile, RawPixelFormat format, Sample sample) {
    return lumo::kelda::getAverageBrightness(
        lumo::imaging::Image::create(FilledSource::create(size, tile, format, std::move(sample))));
}

TEST(AverageBrightness, SamplesEachTileAndAveragesTheTiles) {
    const Sample white8 = [](int, int, int) { return 255u; };
    const Sample white16 = [](int, int, int) { return 65535u; };
    const Sample black = [](int, int, int) { return 0u; };
    // A ramp across: columns sampled every w / 32 pixels.
    const Sample ramp = [](int x, int, int c) { return uint32_t(c == 0 ? x * 4 : 0); };
    // The expected values follow the sampling step. For 100 pixels it is 100 / 32 = 3, which
    // visits 0, 3, ..., 99, or 34 positions; 34 / (100 / 3) = 1.02 in each direction, so white
    // comes out as 1.0404 and not 1. In the ramp only red is set, so its mean of 124 is divided by
    // 3 * 255 = 765.
    const struct {
        const char* name;
        Vec2i size, tile;
        RawPixelFormat format;
        Sample sample;
        double value;
    } cases[] = {
        {"white, one tile", {64, 64}, {64, 64}, lumo::imaging::PfRGB8, white8, 1.0},
        {"black", {64, 64}, {64, 64}, lumo::imaging::PfRGB8, black, 0.0},
        // 34 columns and rows sampled, each sum divided by 100 / 3.
        {"white 100 x 100", {100, 100}, {100, 100}, lumo::imaging::PfRGB8, white8, 1.02 * 1.02},
        {"white in 16 bits", {40, 30}, {40, 30}, lumo::imaging::PfRGB16, white16, 1.0},
        {"white RGBA, read as RGB", {16, 16}, {16, 16}, lumo::imaging::PfRGBA8, white8, 1.0},
        // x = 0, 2, ..., 62: red 0, 8, ..., 248 over 765, divided by 32.
        {"a ramp", {64, 8}, {64, 8}, lumo::imaging::PfRGB8, ramp, (124.0 / 765)},
        // Two tiles, white and black, count the same.
        {"half white by tiles",
         {64, 16},
         {32, 16},
         lumo::imaging::PfRGB8,
         [](int x, int, int) { return x < 32 ? 255u : 0u; },
         0.5},
        // A 64 x 16 tile beside a 16 x 16 one: each tile is one value.
        {"unequal tiles",
         {80, 16},
         {64, 16},
         lumo::imaging::PfRGB8,
         [](int x, int, int) { return x < 64 ? 0u : 255u; },
         0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance leaves room for rounding in double only; a sample more or less would show.
        EXPECT_NEAR(brightness(c.size, c.tile, c.format, c.sample), c.value, 1e-12);
    }
}

TEST(AverageBrightness, TheRectangleOfTheImageChoosesTheTiles) {
    // Three tile columns, of which only the first is white, so the whole image averages (1 + 0 +
    // 0) / 3.
    auto source = FilledSource::create({96, 32}, {32, 32}, lumo::imaging::PfRGB8,
                                       [](int x, int, int) { return x < 32 ? 255u : 0u; });
    const auto whole = lumo::imaging::Image::create(source);
    EXPECT_NEAR(lumo::kelda::getAverageBrightness(whole), 1.0 / 3, 1e-12);
    // Columns 0 to 19 lie inside the white tile. Were the rectangle ignored, the result would be
    // 1/3 again.
    EXPECT_NEAR(
        lumo::kelda::getAverageBrightness(whole->subImage(Recti(Vec2i(0, 0), Vec2i(20, 32)))), 1.0,
        1e-12);
    // Starts inside the second tile and ends with the third, both black; the white tile must not
    // be counted although it belongs to the same source.
    EXPECT_NEAR(
        lumo::kelda::getAverageBrightness(whole->subImage(Recti(Vec2i(40, 0), Vec2i(96, 32)))), 0.0,
        1e-12);
}

// A failing tile ends the wait with an error instead of waiting for ever or reading the tile.
TEST(AverageBrightness, AFailingTileIsAnErrorAndNotAValue) {
    // The image has 8 columns and 2 rows of tiles. Column 0 fails at the very start, column 3
    // among tiles that succeed; 14 of the 16 tiles are good in both runs, and the error must still
    // win.
    for (int failing : {0, 3}) {
        auto source = FilledSource::create(
            {256, 64}, {32, 32}, lumo::imaging::PfRGB8, [](int, int, int) { return 255u; },
            failing);
        // The source throws an ImagingException; the test asks only for lumo::Exception, so it
        // does not depend on whether the error is passed on or wrapped.
        EXPECT_THROW(lumo::kelda::getAverageBrightness(lumo::imaging::Image::create(source)),
                     lumo::Exception)
            << failing;
    }
}

}  // namespace kelda_brightness_test
