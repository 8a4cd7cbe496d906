/*
 * Drives a PreviewTile through block-by-block conversion of its source buffers into bitmaps and
 * checks sizes, step counts and resulting pixels. SolidBuffer supplies uniform samples, so one
 * pixel value tells which buffer, or which load of it, a bitmap came from. Most tests build
 * buffers, hand raw pointers to a tile, call RunConversion until no work is left and then read the
 * bitmaps. Changes follow a fixed order: the buffer is renewed, BufferUpdated tells the tile, and
 * the conversion runs again. The buffers and the BitmapHelper are declared before the tile, so
 * they outlive it.
 */
#include "classic/preview/control/PreviewTile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/filtering/InvertFilter.h"
#include "classic/preview/filtering/Thumbnail.h"
#include "platform/hostapi/Types.h"

namespace preview_tile_test {

// A buffer whose every sample is `value` once loaded; a failing one never loads.
class SolidBuffer : public PreviewBuffer {
public:
    SolidBuffer(const wxRect& rect, int den, int imageMode, unsigned char value, bool fails = false)
        : PreviewBuffer(rect, den, LayoutInterleaved, imageMode), value(value), fails(fails) {}

    // Loads with a new value: the revision moves on, as after filtering.
    void Renew(unsigned char newValue) {
        // Set before Update, so that a load made by the update already fills with the new value.
        value = newValue;
        Update(true);
    }

    unsigned char value;
    bool fails;
    // Counts attempts, including those that fail, so zero proves that nobody asked for a load.
    int loads = 0;

protected:
    bool DoLoad() override {
        ++loads;
        // Fails before allocating, so a failing buffer gets no sample memory from here.
        if (fails) {
            return false;
        }
        // The memory is kept between loads; a renewed buffer is overwritten in place.
        if (data == nullptr) {
            allocateBuffer();
        }
        // A failed allocation shows only as a null pointer, which memset must not receive.
        if (data == nullptr) {
            return false;
        }
        // Fills whole rows of the scaled height, so every channel holds the same value and an RGB
        // pixel comes out grey, such as 40, 40, 40. The size_t cast keeps the product out of int
        // range limits.
        std::memset(data, value, rowBytes * size_t(scaledRect.height));
        return true;
    }
    void DoParams() override {}
    // A constant estimate, independent of how fast the machine is.
    void EstimateUpdateTime() override { updateTime = 1; }
};

// Returns a buffer that has already been updated. The caller keeps ownership and must hold it for
// as long as a tile uses the raw pointer.
std::unique_ptr<SolidBuffer> Ready(const wxRect& rect, int den, int mode, unsigned char value) {
    auto buffer = std::make_unique<SolidBuffer>(rect, den, mode, value);
    buffer->Update(true);
    return buffer;
}

// Runs the continuation steps a preview would route back; the number of steps
// that were taken (the last one answers false).
int RunConversion(PreviewTile& tile) {
    // The count goes up before each call, so the final step that answers false is included: six
    // blocks give 6, and a tile with nothing to do gives 1. The limit of 1000 turns a conversion
    // that never ends into a wrong count instead of a hang.
    int steps = 0;
    while (steps < 1000) {
        ++steps;
        if (!tile.CopyImgPart()) {
            break;
        }
    }
    return steps;
}

TEST(PreviewTileTest, SizesAndBlocksFollowTheScale) {
    struct Case {
        wxRect rect;
        int num, den;
        int width, height, across, down;
    };
    // Blocks are up to 256 scaled pixels wide and high, and a remainder takes a block of its own:
    // 300 at 2/1 is 600, so 3 across, while 256 fits in 1 and 257 needs 2. A fractional size is
    // not cut off: 200 at 1/3 is 66.67 and becomes 67. In the last case the scale alone decides,
    // with 85 * 3 = 255 in one block and 86 * 3 = 258 in two.
    const Case cases[] = {
        {wxRect(0, 0, 300, 200), 2, 1, 600, 400, 3, 2},
        {wxRect(0, 0, 300, 200), 1, 3, 100, 67, 1, 1},
        {wxRect(10, 20, 256, 256), 1, 1, 256, 256, 1, 1},
        {wxRect(0, 0, 257, 1), 1, 1, 257, 1, 2, 1},
        {wxRect(0, 0, 85, 86), 3, 1, 255, 258, 1, 2},
    };
    BitmapHelper helper;
    for (const Case& c : cases) {
        // The geometry is known from the rectangle and scale alone, so no buffer is needed.
        PreviewTile tile(nullptr, c.rect, c.num, c.den, 1.0, nullptr, nullptr, nullptr, nullptr,
                         &helper, ChannelModeAll);
        EXPECT_EQ(tile.GetScaledWidth(), c.width)
            << c.rect.width << " at " << c.num << "/" << c.den;
        EXPECT_EQ(tile.GetScaledHeight(), c.height);
        EXPECT_EQ(tile.GetBlocksAcross(), c.across);
        EXPECT_EQ(tile.GetBlocksDown(), c.down);
    }
}

TEST(PreviewTileTest, ATileWithoutBuffersHasNothingToShow) {
    BitmapHelper helper;
    PreviewTile tile(nullptr, wxRect(0, 0, 64, 64), 1, 1, 1.0, nullptr, nullptr, nullptr, nullptr,
                     &helper, ChannelModeAll);
    EXPECT_FALSE(tile.PrepareTileBitmap());
    EXPECT_FALSE(tile.PrepareFilteredBitmap());
    EXPECT_FALSE(tile.CopyImgPart());
    EXPECT_EQ(tile.GetTileBitmap(), nullptr);
    EXPECT_EQ(tile.GetFilteredBitmap(), nullptr);
    // The size argument is optional; null is accepted when only the plane is wanted.
    EXPECT_EQ(tile.GetAlpha(nullptr), nullptr);
}

TEST(PreviewTileTest, BothBitmapsConvertBlockByBlockThenFilteredStepByStep) {
    const wxRect rect(0, 0, 300, 200);
    auto original = Ready(rect, 1, plugInModeRGBColor, 40);
    auto filtered = Ready(rect, 1, plugInModeRGBColor, 200);
    BitmapHelper helper;
    PreviewTile tile(nullptr, rect, 2, 1, 0.0, original.get(), filtered.get(), nullptr, nullptr,
                     &helper, ChannelModeAll);
    EXPECT_TRUE(original->IsReferenced());
    EXPECT_TRUE(filtered->IsReferenced());
    // 3 x 2 blocks of the original, then as many whole steps of the filtered one.
    EXPECT_EQ(RunConversion(tile), 12);
    ASSERT_NE(tile.GetTileBitmap(), nullptr);
    ASSERT_NE(tile.GetFilteredBitmap(), nullptr);
    EXPECT_EQ(tile.GetTileBitmap()->GetSize(), wxSize(600, 400));
    // The two opposite corners lie in the first and the last block, and (300, 200) falls in the
    // second block of the top row, so a block left unconverted there would show.
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(599, 399), wxPoint(300, 200)}) {
        EXPECT_EQ(lumo::guitest::PixelAt(*tile.GetTileBitmap(), p.x, p.y), wxColour(40, 40, 40));
        EXPECT_EQ(lumo::guitest::PixelAt(*tile.GetFilteredBitmap(), p.x, p.y),
                  wxColour(200, 200, 200));
    }
    // Nothing changed: nothing to convert.
    EXPECT_FALSE(tile.PrepareTileBitmap());
    EXPECT_FALSE(tile.PrepareFilteredBitmap());
    // A renewed filtered buffer converts the filtered bitmap alone.
    filtered->Renew(90);
    tile.BufferUpdated(filtered.get(), PreviewBufferLink::BufferContentUpdated);
    // Six steps instead of twelve: the 3 x 2 blocks of the filtered bitmap, with none spent on the
    // original.
    EXPECT_EQ(RunConversion(tile), 6);
    EXPECT_EQ(lumo::guitest::PixelAt(*tile.GetFilteredBitmap(), 5, 5), wxColour(90, 90, 90));
    EXPECT_EQ(lumo::guitest::PixelAt(*tile.GetTileBitmap(), 5, 5), wxColour(40, 40, 40));
}

TEST(PreviewTileTest, ATileWhoseBuffersCannotLoadShowsBlack) {
    const wxRect rect(0, 0, 90, 70);
    SolidBuffer original(rect, 1, plugInModeRGBColor, 120, true);
    BitmapHelper helper;
    PreviewTile tile(nullptr, rect, 1, 1, 0.0, &original, nullptr, nullptr, nullptr, &helper,
                     ChannelModeAll);
    RunConversion(tile);
    // A failed load still leaves a bitmap to draw; its pixels are black and not the 120 the buffer
    // would have held.
    ASSERT_NE(tile.GetTileBitmap(), nullptr);
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(45, 35), wxPoint(89, 69)}) {
        EXPECT_EQ(lumo::guitest::PixelAt(*tile.GetTileBitmap(), p.x, p.y), wxColour(0, 0, 0));
    }
}

TEST(PreviewTileTest, ABufferAFilterThreadWorksOnIsNeverRead) {
    const wxRect rect(0, 0, 30, 20);
    SolidBuffer filtered(rect, 1, plugInModeRGBColor, 140);
    // Locked before the tile exists, so the tile never sees it in an unlocked state.
    filtered.Lock(true);
    BitmapHelper helper;
    PreviewTile tile(nullptr, rect, 1, 1, 0.0, nullptr, &filtered, nullptr, nullptr, &helper,
                     ChannelModeAll);
    RunConversion(tile);
    EXPECT_EQ(filtered.loads, 0) << "not loaded behind the thread's back";
    EXPECT_EQ(lumo::guitest::PixelAt(*tile.GetFilteredBitmap(), 4, 4), wxColour(0, 0, 0));
    // The thread's end: unlocked and renewed, then announced.
    filtered.Unlock();
    // Renewed with the same value as before, so the step from black to 140 comes from the load
    // being allowed now and not from a different sample.
    filtered.Renew(140);
    tile.BufferUpdated(&filtered, PreviewBufferLink::BufferContentUpdated);
    RunConversion(tile);
    EXPECT_EQ(lumo::guitest::PixelAt(*tile.GetFilteredBitmap(), 4, 4), wxColour(140, 140, 140));
}

TEST(PreviewTileTest, TheMaskBecomesTheAlphaOfBothImagesAndItsUpdatePreparesBoth) {
    const wxRect rect(0, 0, 40, 30);
    auto original = Ready(rect, 1, plugInModeRGBColor, 10);
    auto filtered = Ready(rect, 1, plugInModeRGBColor, 20);
    auto alpha = Ready(rect, 1, plugInModeGrayScale, 77);
    BitmapHelper helper;
    PreviewTile tile(nullptr, rect, 1, 1, 0.0, original.get(), filtered.get(), alpha.get(), nullptr,
                     &helper, ChannelModeAll);
    RunConversion(tile);
    wxSize size;
    const unsigned char* plane = tile.GetAlpha(&size);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(size, wxSize(40, 30));
    EXPECT_EQ(plane[0], 77);
    // The plane has one byte per pixel without row padding, so the last pixel of 40 x 30 is at
    // index 1199.
    EXPECT_EQ(plane[40 * 30 - 1], 77);
    EXPECT_EQ(lumo::guitest::RawAt(*tile.GetFilteredBitmap(), 3, 3).alpha, 77);

    alpha->Renew(200);
    tile.BufferUpdated(alpha.get(), PreviewBufferLink::BufferContentUpdated);
    // Both bitmaps convert again: one block each.
    EXPECT_EQ(RunConversion(tile), 2);
    // The plane is fetched again after the conversion; the pointer obtained earlier is not relied
    // on.
    EXPECT_EQ(tile.GetAlpha(nullptr)[7], 200);
    EXPECT_EQ(lumo::guitest::RawAt(*tile.GetTileBitmap(), 3, 3).alpha, 200);
    EXPECT_EQ(lumo::guitest::RawAt(*tile.GetFilteredBitmap(), 3, 3).alpha, 200);
}

TEST(PreviewTileTest, ANewChannelModeCopiesEverythingAnewTheSameModeNothing) {
    const wxRect rect(0, 0, 16, 16);
    auto original = Ready(rect, 1, plugInModeRGBColor, 60);
    auto filtered = Ready(rect, 1, plugInModeRGBColor, 70);
    BitmapHelper helper;
    PreviewTile tile(nullptr, rect, 1, 1, 0.0, original.get(), filtered.get(), nullptr, nullptr,
                     &helper, ChannelModeAll);
    RunConversion(tile);
    tile.SetChannelMode(ChannelModeAll);
    EXPECT_FALSE(tile.PrepareTileBitmap());
    EXPECT_FALSE(tile.PrepareFilteredBitmap());
    tile.SetChannelMode(ChannelModeRed);
    // Each bitmap is asked separately, since a mode change has to invalidate both.
    EXPECT_TRUE(tile.PrepareTileBitmap());
    EXPECT_TRUE(tile.PrepareFilteredBitmap());
}

TEST(PreviewTileTest, TheExtraScaleMakesScaledCopiesOnlyWhenPositive) {
    const wxRect rect(0, 0, 256, 256);
    auto original = Ready(rect, 1, plugInModeRGBColor, 30);
    auto filtered = Ready(rect, 1, plugInModeRGBColor, 50);
    BitmapHelper helper;
    // An extra scale of 0.0 turns the scaled copies off, and their getters then answer null.
    PreviewTile plain(nullptr, rect, 1, 1, 0.0, original.get(), filtered.get(), nullptr, nullptr,
                      &helper, ChannelModeAll);
    RunConversion(plain);
    EXPECT_EQ(plain.GetScaledTileBitmap(), nullptr);
    EXPECT_EQ(plain.GetScaledFilteredBitmap(), nullptr);

    PreviewTile zoomed(nullptr, rect, 1, 1, 1.5, original.get(), filtered.get(), nullptr, nullptr,
                       &helper, ChannelModeAll);
    RunConversion(zoomed);
    ASSERT_NE(zoomed.GetScaledTileBitmap(), nullptr);
    ASSERT_NE(zoomed.GetScaledFilteredBitmap(), nullptr);
    // 256 * 1.5 = 384 on each side; the unscaled bitmaps exist beside these copies.
    EXPECT_EQ(zoomed.GetScaledTileBitmap()->GetSize(), wxSize(384, 384));
    EXPECT_EQ(zoomed.GetScaledFilteredBitmap()->GetSize(), wxSize(384, 384));
    EXPECT_EQ(lumo::guitest::PixelAt(*zoomed.GetScaledFilteredBitmap(), 190, 190),
              wxColour(50, 50, 50));
}

TEST(PreviewTileTest, TheThumbnailStandsInUntilWaitingIsShort) {
    // created, wait, channel mode -> takes the thumbnail's newer result
    struct Case {
        bool created;
        int wait;
        ChannelMode mode;
        bool takes;
    };
    // The rows sit on both sides of each limit. A tile being created takes the thumbnail whatever
    // the wait. Otherwise a wait of 9 takes it in neither mode, 10 to 80 only in a mode other than
    // ChannelModeAll, and 81 or more in that mode as well.
    const Case cases[] = {
        {true, 0, ChannelModeAll, true},    {true, 9, ChannelModeRed, true},
        {false, 9, ChannelModeAll, false},  {false, 9, ChannelModeRed, false},
        {false, 10, ChannelModeAll, false}, {false, 10, ChannelModeRed, true},
        {false, 80, ChannelModeAll, false}, {false, 80, ChannelModeLuminance, true},
        {false, 81, ChannelModeAll, true},  {false, 500, ChannelModeRed, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewTile::TakesThumbnail(c.created, c.wait, c.mode), c.takes)
            << c.created << " " << c.wait << " " << c.mode;
    }
}

TEST(PreviewTileTest, ANewTileShowsTheThumbnailAndForgetsItWhenItGoes) {
    FakeHost host;
    const int w = 64, h = 48;
    std::vector<unsigned char> samples(size_t(w) * h * 3, 100);
    host.SetDocument(plugInModeRGBColor, w, h, 3, 1, samples);
    FilterRecord* record = host.Record();
    // The order is top, left, bottom, right, and the 16-bit and 32-bit rectangles are set to the
    // same area.
    record->filterRect = {0, 0, static_cast<int16>(h), static_cast<int16>(w)};
    record->bigDocumentData->filterRect32 = {0, 0, h, w};
    DynamicParametersCommon store;
    store.SetIntParam("slider_invert", 255, false);
    store.SetIntParam("checkbox_invert", 1, false);
    InvertFilterPrev filter(&store, wxSize(w, h), wxRect(0, 0, w, h), plugInModeRGBColor);
    auto thumbnail = std::make_unique<Thumbnail>(record, nullptr, &filter, 4, nullptr, false);
    ASSERT_NE(thumbnail->GetFilteredBuffer(), nullptr);
    // Checked first, because the pixels expected below come from this buffer.
    ASSERT_TRUE(thumbnail->GetFilteredBuffer()->IsReady());

    const wxRect rect(0, 0, 32, 24);
    SolidBuffer original(rect, 1, plugInModeRGBColor, 100);
    original.SetupParams();  // current, not yet loaded
    // Not loaded yet, and its 9 differs from both 100 and the inverted 255 - 100 = 155, so the
    // colour read below tells the source apart.
    SolidBuffer filtered(rect, 1, plugInModeRGBColor, 9);
    BitmapHelper helper;
    {
        // The inner scope destroyed at its end lets the reference checks after it run while both
        // buffers are still alive.
        PreviewTile tile(nullptr, rect, 1, 1, 0.0, &original, &filtered, nullptr, thumbnail.get(),
                         &helper, ChannelModeAll);
        EXPECT_TRUE(thumbnail->GetFilteredBuffer()->IsReferenced());
        RunConversion(tile);
        // The thumbnail's inverted pixels stand in for the filtered buffer.
        EXPECT_EQ(lumo::guitest::PixelAt(*tile.GetFilteredBitmap(), 10, 10),
                  wxColour(155, 155, 155));
        // Destroyed while the tile still lives: the tile has to drop its pointer now, or the next
        // conversion would reach freed memory.
        thumbnail.reset();
        // From now on only its own buffers count.
        filtered.Renew(33);
        tile.BufferUpdated(&filtered, PreviewBufferLink::BufferContentUpdated);
        RunConversion(tile);
        EXPECT_EQ(lumo::guitest::PixelAt(*tile.GetFilteredBitmap(), 10, 10), wxColour(33, 33, 33));
    }
    // The tile's destructor must give back its references to both buffers.
    EXPECT_FALSE(original.IsReferenced());
    EXPECT_FALSE(filtered.IsReferenced());
}

TEST(PreviewTileTest, PixelsReadFromTheOriginalBuffer) {
    const wxRect rect(0, 0, 20, 20);
    auto original = Ready(rect, 1, plugInModeRGBColor, 123);
    BitmapHelper helper;
    PreviewTile tile(nullptr, rect, 2, 1, 0.0, original.get(), nullptr, nullptr, nullptr, &helper,
                     ChannelModeAll);
    // No conversion has run, so the colour comes straight from the buffer and not from a bitmap.
    EXPECT_EQ(tile.GetPixel(wxPoint(7, 9)), wxColour(123, 123, 123));
    // Prefilled with 1 so that the 0 expected in the fourth entry, which an RGB buffer has no
    // channel for, proves that it was written.
    unsigned short values[4] = {1, 1, 1, 1};
    ASSERT_TRUE(tile.GetPixelNative(wxPoint(7, 9), values));
    EXPECT_EQ(values[0], 123);
    EXPECT_EQ(values[2], 123);
    EXPECT_EQ(values[3], 0);
}

}  // namespace preview_tile_test
