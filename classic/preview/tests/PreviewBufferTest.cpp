/*
 * Exercises PreviewBuffer through a subclass that fills its memory with a predictable ramp, so
 * positions can be checked by value. GetData loads on demand and hands out a pointer and steps for
 * a rectangle given in unscaled coordinates; a successful load raises the revision, and the
 * compatible copy is converted again once that has moved on. A recording converter shows which
 * conversions ran, and counting links show who is told of updates and deletion and how the
 * references follow.
 */
#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "classic/preview/PreviewBuffer.h"
#include "platform/hostapi/Types.h"

namespace preview_buffer_test {

// A buffer that loads a ramp (sample i of the block holds i + revision) and can
// be told to fail; it counts what the base asked of it.
class RampBuffer : public PreviewBuffer {
public:
    using PreviewBuffer::PreviewBuffer;
    bool fail = false;
    int loads = 0;
    int params = 0;
    int estimates = 0;

    const unsigned char* Samples() const { return data; }
    const unsigned char* RGBCopy() const { return rgbBuffer.get(); }
    // Opens the base's sizes by index: 0 column step, 1 row step, 2 plane step, 3 block size with
    // its 15 spare bytes. The index must be 0 to 3.
    unsigned long Steps(int which) const {
        const unsigned long steps[] = {colBytes, rowBytes, planeBytes, bufferSize};
        return steps[which];
    }

protected:
    bool DoLoad() override {
        ++loads;
        if (fail) {
            return false;
        }
        if (data == nullptr) {
            allocateBuffer();
        }
        // A mode, layout or size that allocateBuffer refuses shows as data still being null, which
        // has to become a failed load.
        if (data == nullptr) {
            return false;
        }
        // Stops before the 15 spare alignment bytes: with a bufferSize of 1904 + 15, the last
        // index written is 1903. Adding to i rather than subtracting from the unsigned size avoids
        // a wrap for sizes below 15. During the first load the revision is still 0, so byte i
        // holds i modulo 256.
        for (unsigned long i = 0; i + 15 < bufferSize; ++i) {
            data[i] = static_cast<unsigned char>(i + GetRevision());
        }
        return true;
    }
    void DoParams() override { ++params; }
    void EstimateUpdateTime() override { ++estimates; }
};

// Records the conversions asked for and marks the destination's first byte.
class RecordingConverter : public ColourConverter {
public:
    std::vector<std::string> calls;
    void ToDisplayRGB(const wxSize&, ColourMode, int, int, int, int, void*,
                      unsigned char*) override {
        calls.push_back("display");
    }
    void ToRGBImage(const wxSize& size, ColourMode, int, int, int, int, void* src,
                    unsigned char* dst) override {
        calls.push_back("image " + std::to_string(size.x) + "x" + std::to_string(size.y));
        EXPECT_NE(src, nullptr);
        // The mark proves that this conversion wrote into the buffer the test later reads; 55 in
        // ToRGB does the same for the compatible copy.
        dst[0] = 77;
    }
    void ToRGB(const wxSize&, ColourMode mode, int, int, int, int, void*, int dstDepth, int, int,
               int, void* dst) override {
        calls.push_back("to " + std::to_string(mode) + " depth " + std::to_string(dstDepth));
        static_cast<unsigned char*>(dst)[0] = 55;
    }
    void FromRGB(const wxSize&, ColourMode mode, int, int, int, int, void*, int, int, int, int,
                 void*) override {
        calls.push_back("from " + std::to_string(mode));
    }
};

const wxRect kRect(10, 10, 100, 50);

TEST(PreviewBufferTest, LayoutsGiveTheirStepsAndAlignedBlocks) {
    struct Case {
        int layout;
        int imageMode;
        unsigned long col, row, plane, size;
    };
    // At scale 3 the width runs from 10 / 3 rounded down to 110 / 3 rounded up, 3 to 37, so 34
    // samples; the height runs from 3 to 20, so 17. Rows are rounded up to multiples of 16: 34 * 3
    // = 102 becomes 112, and 112 * 17 = 1904. Planar RGB48 rounds 68 to 80, with planes of 80 * 17
    // = 1360. Interleaved CMYK lines share a row: 34 * 4 = 136 becomes 144.
    const Case cases[] = {
        {LayoutInterleaved, plugInModeRGBColor, 3, 112, 1, 1904 + 15},
        {1, plugInModeRGBColor, 3, 112, 1, 1904 + 15},
        {LayoutPlanar, plugInModeRGB48, 2, 80, 1360, 4080 + 15},
        {LayoutInterleavedLines, plugInModeCMYKColor, 1, 144, 34, 2448 + 15},
    };
    for (const Case& c : cases) {
        RampBuffer buffer(kRect, 3, c.layout, c.imageMode);
        EXPECT_EQ(buffer.GetScaledRect(), wxRect(3, 3, 34, 17));
        ASSERT_TRUE(buffer.GetData(kRect, 3, nullptr, nullptr, nullptr, nullptr, false))
            << c.layout;
        EXPECT_EQ(buffer.Steps(0), c.col) << c.layout;
        EXPECT_EQ(buffer.Steps(1), c.row) << c.layout;
        EXPECT_EQ(buffer.Steps(2), c.plane) << c.layout;
        EXPECT_EQ(buffer.Steps(3), c.size) << c.layout;
        // The 15 spare bytes leave room to move the start up to the next 16-byte boundary.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Samples()) % 16, 0u);
    }
}

TEST(PreviewBufferTest, UnsupportedModesLayoutsAndOversizedBlocksGetNoMemory) {
    // CMYK64 takes 8 bytes a pixel, so 0x7fffffff pixels exceed an int row step. In planar RGB48 a
    // row of 2^20 samples is 2^21 bytes, and 2^12 rows make a plane step of 2^33.
    const struct {
        const char* what;
        wxRect rect;
        int layout;
        int imageMode;
    } cases[] = {
        {"layout 3", kRect, 3, plugInModeRGBColor},
        {"layout 4", kRect, 4, plugInModeRGBColor},
        {"indexed", kRect, LayoutInterleaved, plugInModeIndexedColor},
        {"mode 14", kRect, LayoutInterleaved, 14},
        {"rows beyond an int step", wxRect(0, 0, 0x7fffffff, 1), LayoutInterleaved,
         plugInModeCMYK64},
        {"planes beyond an int step", wxRect(0, 0, 1 << 20, 1 << 12), LayoutPlanar,
         plugInModeRGB48},
    };
    for (const auto& c : cases) {
        RampBuffer buffer(c.rect, 1, c.layout, c.imageMode);
        // One pixel inside the rectangle keeps the request itself valid, so the refusal comes from
        // the mode, the layout or the size.
        const wxRect first(c.rect.x, c.rect.y, 1, 1);
        EXPECT_FALSE(buffer.GetData(first, 1, nullptr, nullptr, nullptr, nullptr, false)) << c.what;
        EXPECT_FALSE(buffer.IsValid()) << c.what;
        EXPECT_EQ(buffer.Samples(), nullptr) << c.what;
    }
    unsigned long size = 1;
    EXPECT_FALSE(PreviewBuffer::CalcColRowPlaneBytes(wxSize(4, 4), 3, 1, 3, nullptr, nullptr,
                                                     nullptr, &size));
    EXPECT_EQ(size, 1u);
    RampBuffer indexed(kRect, 1, LayoutInterleaved, plugInModeIndexedColor);
    EXPECT_EQ(indexed.GetNrOfChannels(false), 0);
    EXPECT_EQ(indexed.GetDepth(false), 0);
}

TEST(PreviewBufferTest, PointersAreCheckedAgainstTheRectangleAndScale) {
    RampBuffer buffer(kRect, 3, LayoutInterleaved, plugInModeRGBColor);
    void* at = nullptr;
    int col = 0, row = 0, plane = 0;
    EXPECT_FALSE(buffer.GetPtr(wxRect(13, 16, 6, 6), 3, &at, &col, &row, &plane, false))
        << "no memory before the first load";
    ASSERT_TRUE(buffer.GetData(wxRect(13, 16, 6, 6), 3, &at, &col, &row, &plane, false));
    // 13 / 3 = 4, less the origin 3, is column 1; 16 / 3 = 5, less 3, is row 2. Hence two rows of
    // 112 bytes and one pixel of 3.
    EXPECT_EQ(at, buffer.Samples() + 2 * 112 + 1 * 3);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 112);
    EXPECT_EQ(plane, 1);
    // In turn: reaches past the edges at 110 and 60, asks a scale 3 buffer for scale 2, starts
    // left of the buffer, and has no width. Each must leave the output pointer alone and start no
    // load.
    for (const auto& [r, d] : {std::pair{wxRect(100, 50, 20, 20), 3},
                               {wxRect(13, 16, 6, 6), 2},
                               {wxRect(9, 10, 2, 2), 3},
                               {wxRect(13, 16, 0, 6), 3}}) {
        void* untouched = &at;
        EXPECT_FALSE(buffer.GetData(r, d, &untouched, &col, nullptr, nullptr, false));
        EXPECT_EQ(untouched, &at);
    }
    EXPECT_EQ(buffer.loads, 1);
}

TEST(PreviewBufferTest, LoadsCountRevisionsAndFailedLoadsAreReportedAndRetried) {
    RampBuffer buffer(kRect, 1, LayoutInterleaved, plugInModeGrayScale);
    const wxRect pixel(10, 10, 1, 1);
    buffer.fail = true;
    void* at = nullptr;
    EXPECT_FALSE(buffer.GetData(pixel, 1, &at, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(at, nullptr) << "nothing unloaded reaches the caller";
    // A failed load does not count as a revision, yet the request did apply the parameters, so
    // IsValid and IsCurrent disagree here.
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_EQ(buffer.GetRevision(), 0);
    EXPECT_TRUE(buffer.IsCurrent()) << "the parameters were applied";

    buffer.fail = false;
    ASSERT_TRUE(buffer.GetData(pixel, 1, &at, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(buffer.loads, 2);
    EXPECT_EQ(buffer.GetRevision(), 1);
    ASSERT_TRUE(buffer.GetData(pixel, 1, &at, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(buffer.loads, 2) << "a valid buffer is not loaded again";

    // Update(false) marks the content as outdated and asks for a time estimate; Update(true) loads
    // at once, which raises the revision to 2.
    buffer.Update(false);
    EXPECT_FALSE(buffer.IsCurrent());
    EXPECT_TRUE(buffer.IsReady()) << "outdated content stays on show";
    EXPECT_EQ(buffer.estimates, 1);
    buffer.Update(true);
    EXPECT_TRUE(buffer.IsCurrent());
    EXPECT_EQ(buffer.GetRevision(), 2);
    buffer.Lock(true);
    EXPECT_FALSE(buffer.IsReady());
    buffer.Unlock();
    EXPECT_TRUE(buffer.IsReady());
    buffer.fail = true;
    EXPECT_FALSE(buffer.Load());
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_EQ(buffer.GetRevision(), 2);
}

TEST(PreviewBufferTest, OnlyTheMainThreadLoadsThroughGetData) {
    // wxWidgets learns which thread is the main one when it is initialised, so this has to come
    // before the worker thread asks for data.
    wxInitializer wx;
    ASSERT_TRUE(wx.IsOk());
    RampBuffer buffer(kRect, 1, LayoutInterleaved, plugInModeGrayScale);
    const wxRect pixel(10, 10, 1, 1);
    bool answered = true;
    std::thread([&] {
        answered = buffer.GetData(pixel, 1, nullptr, nullptr, nullptr, nullptr, false);
    }).join();
    EXPECT_FALSE(answered);
    EXPECT_EQ(buffer.loads, 0);
    EXPECT_EQ(buffer.params, 0);

    ASSERT_TRUE(buffer.GetData(pixel, 1, nullptr, nullptr, nullptr, nullptr, false));
    std::thread([&] {
        answered = buffer.GetData(pixel, 1, nullptr, nullptr, nullptr, nullptr, false);
    }).join();
    EXPECT_TRUE(answered) << "a loaded buffer serves any thread";
    EXPECT_EQ(buffer.loads, 1);
}

TEST(PreviewBufferTest, CompatibleAndDisplayCopiesFollowTheRevision) {
    RecordingConverter converter;
    RampBuffer rgb(kRect, 2, LayoutPlanar, plugInModeRGBColor);
    rgb.InitCompatibleBuf(plugInModeRGBColor, &converter);
    rgb.InitRGBBuffer(&converter);
    void* samples = nullptr;
    void* compatible = nullptr;
    ASSERT_TRUE(rgb.GetData(kRect, 2, &samples, nullptr, nullptr, nullptr, false));
    ASSERT_TRUE(rgb.GetData(kRect, 2, &compatible, nullptr, nullptr, nullptr, true));
    EXPECT_EQ(compatible, samples) << "no copy in the buffer's own mode";
    EXPECT_EQ(rgb.GetImageMode(true), plugInModeRGBColor);
    // LoadRGBBuffer makes no display copy for a buffer in plugInModeRGBColor, so GetRGBPtr has
    // nothing to point at when it is asked further down.
    rgb.LoadRGBBuffer();
    EXPECT_EQ(rgb.RGBCopy(), nullptr);
    EXPECT_TRUE(converter.calls.empty());

    RampBuffer cmyk(kRect, 2, LayoutInterleaved, plugInModeCMYK64);
    cmyk.InitCompatibleBuf(plugInModeRGB48, &converter);
    cmyk.InitRGBBuffer(&converter);
    EXPECT_EQ(cmyk.GetNrOfChannels(true), 3);
    EXPECT_EQ(cmyk.GetDepth(true), 2);
    int col = 0;
    ASSERT_TRUE(cmyk.GetData(kRect, 2, &compatible, &col, nullptr, nullptr, true));
    EXPECT_EQ(col, 6);
    EXPECT_EQ(static_cast<unsigned char*>(compatible)[0], 55);
    // The revision has not moved since the last request, so this one adds no entry to the call
    // list. After the reload by Update below, the conversion runs once more.
    ASSERT_TRUE(cmyk.GetData(kRect, 2, &compatible, nullptr, nullptr, nullptr, true));
    cmyk.LoadFromCompatibleBuf();
    cmyk.LoadRGBBuffer();
    cmyk.Update(true);
    cmyk.UpdateCompatibleBuf();
    EXPECT_EQ(converter.calls,
              (std::vector<std::string>{"to 1 depth 2", "from 1", "image 50x25", "to 1 depth 2"}));
    void* rgbAt = nullptr;
    int row = 0;
    ASSERT_TRUE(cmyk.GetRGBPtr(wxRect(14, 12, 2, 2), 2, &rgbAt, &col, &row, nullptr));
    // 14 / 2 - 5 = 2 columns and 12 / 2 - 5 = 1 row into the copy, whose rows are 50 * 3 = 150
    // bytes without the rounding to 16.
    EXPECT_EQ(rgbAt, cmyk.RGBCopy() + 1 * 150 + 2 * 3);
    EXPECT_EQ(row, 150);
    EXPECT_EQ(cmyk.RGBCopy()[0], 77);
    EXPECT_FALSE(rgb.GetRGBPtr(kRect, 2, &rgbAt, nullptr, nullptr, nullptr));
}

TEST(PreviewBufferTest, PixelReadOutIsOnTheEightBitScale) {
    RampBuffer grey(wxRect(0, 0, 2, 1), 1, LayoutInterleaved, plugInModeGray16);
    ASSERT_TRUE(grey.GetData(wxRect(0, 0, 2, 1), 1, nullptr, nullptr, nullptr, nullptr, false));
    void* at = nullptr;
    ASSERT_TRUE(grey.GetPtr(wxRect(0, 0, 2, 1), 1, &at, nullptr, nullptr, nullptr, false));
    const uint16_t samples[] = {32768, 16384};
    std::memcpy(at, samples, sizeof samples);
    // The nines show that channels the mode lacks are set to 0 and not left alone.
    unsigned short values[4] = {9, 9, 9, 9};
    ASSERT_TRUE(grey.GetPixelNative(wxPoint(0, 0), values, false));
    EXPECT_EQ(std::vector<unsigned short>(values, values + 4),
              (std::vector<unsigned short>{255, 0, 0, 0}));
    ASSERT_TRUE(grey.GetPixelNative(wxPoint(1, 0), values, false));
    EXPECT_EQ(values[0], 127);
    EXPECT_FALSE(grey.GetPixelNative(wxPoint(2, 0), values, false));

    RampBuffer cmyk(wxRect(0, 0, 2, 2), 1, LayoutPlanar, plugInModeCMYKColor);
    ASSERT_TRUE(cmyk.GetData(wxRect(0, 0, 1, 1), 1, nullptr, nullptr, nullptr, nullptr, false));
    // The first load writes byte i as i, and the planes are 2 * 16 = 32 bytes apart, which gives
    // 17, 49, 81 and 113.
    ASSERT_TRUE(cmyk.GetPixelNative(wxPoint(1, 1), values, false));
    // Planes of two 16-byte rows: pixel (1, 1) is byte 17 of each plane.
    EXPECT_EQ(std::vector<unsigned short>(values, values + 4),
              (std::vector<unsigned short>{17, 49, 81, 113}));
}

// A link that releases the buffer on deletion (or holds on) and may release
// another link when told of new content.
class CountingLink : public PreviewBufferLink {
public:
    int updates = 0;
    int deletions = 0;
    bool holdOn = false;
    PreviewBufferLink* alsoRelease = nullptr;
    // Releases from inside the callback, so Notify has to cope with its links shrinking while it
    // goes through them. A content update releases this link whatever holdOn says.
    void BufferUpdated(PreviewBuffer* buffer, BufferUpdateEvent event) override {
        if (event == BufferDeleted) {
            ++deletions;
            if (!holdOn) {
                buffer->Release(this);
            }
            return;
        }
        ++updates;
        if (alsoRelease != nullptr) {
            buffer->Release(alsoRelease);
        }
        buffer->Release(this);
    }
};

TEST(PreviewBufferTest, LinksAreToldOnceEachAndReferencesCounted) {
    RampBuffer buffer(kRect, 1, LayoutInterleaved, plugInModeRGBColor);
    CountingLink a, b, c, stranger;
    // A null link counts as a reference, and releasing a link that was not registered takes that
    // anonymous reference away.
    buffer.Reference(nullptr);
    EXPECT_TRUE(buffer.IsReferenced());
    buffer.Release(&stranger);
    EXPECT_FALSE(buffer.IsReferenced());

    for (CountingLink* link : {&a, &b, &c}) {
        buffer.Reference(link);
    }
    b.holdOn = true;
    buffer.Notify(PreviewBufferLink::BufferDeleted);
    EXPECT_EQ(a.deletions + b.deletions + c.deletions, 3)
        << "the link that holds on is not looped on";
    EXPECT_TRUE(buffer.IsReferenced());
    b.holdOn = false;
    buffer.Notify(PreviewBufferLink::BufferDeleted);
    EXPECT_EQ(b.deletions, 2);
    EXPECT_FALSE(buffer.IsReferenced());

    // New content: a releases itself and c, which therefore is not told.
    buffer.Reference(&a);
    buffer.Reference(&b);
    buffer.Reference(&c);
    a.alsoRelease = &c;
    buffer.Notify(PreviewBufferLink::BufferContentUpdated);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 1);
    EXPECT_EQ(c.updates, 0);
    EXPECT_FALSE(buffer.IsReferenced());
}

}  // namespace preview_buffer_test
