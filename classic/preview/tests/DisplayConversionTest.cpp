/*
 * Checks how preview buffers turn into display pixels by working out each answer a second time. A
 * test buffer fills itself with seeded samples, a reader finds them with its own address
 * arithmetic, and a small model of the colour rules says what a pixel should show; the tests
 * compare that with the image the buffer produced. Samples exist only once the buffer has loaded,
 * so a fetch or a copy has to come before they are read. Further tests cover scaling, refused
 * requests, the RGB display copy, difference modes and the helpers that copy or convert single
 * planes.
 */
#include "classic/preview/DisplayConversion.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "classic/preview/PreviewBuffer.h"
#include "platform/hostapi/Types.h"

namespace display_conversion_test {

// A buffer loaded with seeded samples (16-bit ones up to 40000, past the host's
// range), or with samples a test writes; it can stand in for a filtered buffer
// by naming an original.
class SampleBuffer : public PreviewBuffer {
public:
    SampleBuffer(const wxRect& rect, int scale, int layout, int mode, unsigned seed = 1)
        : PreviewBuffer(rect, scale, layout, mode), seed(seed) {}

    // Left null, the buffer has nothing to compare with, and the difference modes fall back to the
    // composite.
    PreviewBuffer* original = nullptr;
    PreviewBuffer* GetOrigBuffer() const override { return original; }

    // Stored sample (x, y, c) from the buffer's scaled origin, read through an
    // offset worked out here from the layout codes.
    unsigned Sample(int x, int y, int c) const {
        const unsigned long w = scaledRect.width;
        const unsigned long h = scaledRect.height;
        const unsigned long d = depth;
        // Rows are padded to a multiple of 16 bytes: 7 RGB pixels of 8 bits take 21 bytes and
        // occupy 32.
        const auto r16 = [](unsigned long n) { return (n + 15) / 16 * 16; };
        // These are the interleaved steps, which layout code 1 shares: channels sit side by side
        // within a pixel, so the next channel is one sample away.
        unsigned long col = channels * d, row = r16(w * channels * d), plane = d;
        // Each row holds one line per channel, back to back. The padding comes after the last of
        // them, so the channel step is the bare line: 7 bytes for 7 pixels of 8 bits, within a row
        // of 32.
        if (layout == LayoutInterleavedLines) {
            col = d;
            plane = w * d;
        } else if (layout == LayoutPlanar) {
            // Each channel is a plane of its own with its own padded rows: at 7 x 3 pixels of 8
            // bits a row takes 16 bytes and the next plane starts 3 * 16 = 48 bytes on.
            col = d;
            row = r16(w * d);
            plane = h * row;
        }
        const unsigned char* at = data + y * row + x * col + c * plane;
        if (depth == 1) {
            return *at;
        }
        uint16_t v;
        // Copying the bytes avoids reading a 16-bit value through a byte pointer, which need not
        // be aligned for it.
        std::memcpy(&v, at, 2);
        return v;
    }
    void SetSample(int x, int y, int c, unsigned v) {
        void* at = nullptr;
        int col = 0, row = 0, plane = 0;
        // Fetching first makes the buffer load, so the random fill cannot come later and overwrite
        // the value written here. A failed fetch ends this method but not the calling test. The
        // steps returned are in bytes, and x and y count from the buffer's own origin.
        ASSERT_TRUE(GetData(GetRect(), scaleDenominator, &at, &col, &row, &plane, false));
        unsigned char* p = static_cast<unsigned char*>(data) + y * row + x * col + c * plane;
        if (depth == 1) {
            *p = static_cast<unsigned char>(v);
        } else {
            const uint16_t w = static_cast<uint16_t>(v);
            std::memcpy(p, &w, 2);
        }
    }
    unsigned char* RGBCopy() { return rgbBuffer.get(); }

protected:
    bool DoLoad() override {
        if (data == nullptr) {
            allocateBuffer();
        }
        if (data == nullptr) {
            return false;
        }
        // The standard fixes this generator's sequence, and taking remainders avoids the library's
        // distributions, whose results may differ, so a seed gives the same samples on every
        // platform.
        std::mt19937 random(seed);
        // The fill runs straight over row padding as well as pixels. Testing i + 1 keeps the
        // second byte of a 16-bit sample below the bound too.
        for (unsigned long i = 0; i + 1 < bufferSize - 14; i += depth) {
            const unsigned v = depth == 1 ? random() % 256 : random() % 40001;
            if (depth == 1) {
                data[i] = static_cast<unsigned char>(v);
            } else {
                const uint16_t w = static_cast<uint16_t>(v);
                std::memcpy(data + i, &w, 2);
            }
        }
        return true;
    }
    void DoParams() override {}
    void EstimateUpdateTime() override {}

private:
    unsigned seed;
};

// Writes fixed bytes per pixel into the RGB display copy: (x, y, 200).
class PatternConverter : public ColourConverter {
public:
    void ToDisplayRGB(const wxSize&, ColourMode, int, int, int, int, void*,
                      unsigned char*) override {}
    // Ignores the source samples, so a pixel that shows this pattern must have come from the
    // display copy. Rows are packed at three bytes a pixel without padding.
    void ToRGBImage(const wxSize& size, ColourMode, int, int, int, int, void*,
                    unsigned char* dst) override {
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                unsigned char* p = dst + (y * size.x + x) * 3;
                p[0] = static_cast<unsigned char>(x);
                p[1] = static_cast<unsigned char>(y);
                // The seed shifts blue alone, which gives two copies a known difference: with seed
                // 5 it is 205 against 200.
                p[2] = static_cast<unsigned char>(200 + seed);
            }
        }
    }
    void ToRGB(const wxSize&, ColourMode, int, int, int, int, void*, int, int, int, int,
               void*) override {}
    void FromRGB(const wxSize&, ColourMode, int, int, int, int, void*, int, int, int, int,
                 void*) override {}
    int seed = 0;
};

// Brings a sample to 8 bits. The 16-bit range is 0..32768, so 16384 gives 127.5 and is cut to 127.
// Larger values must be caught before the cast: 40000 would come to 311, which does not fit a
// byte.
unsigned char Reduce(unsigned v, int depth) {
    if (depth == 1) {
        return static_cast<unsigned char>(v);
    }
    return v >= 32768 ? 255 : static_cast<unsigned char>(v * 255.0 / 32768.0);
}

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb Grey(unsigned char v) {
    return {v, v, v};
}

Rgb At(const wxImage& image, int x, int y) {
    const unsigned char* p = image.GetData() + (y * image.GetWidth() + x) * 3;
    return {p[0], p[1], p[2]};
}

// Comparing text makes a failed check print three readable numbers instead of raw bytes.
std::string Text(const Rgb& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// What stored pixel (x, y) shows in `mode`, worked out from the samples.
Rgb Expected(const SampleBuffer& buffer, int x, int y, int mode) {
    const int depth = buffer.GetDepth(false);
    const auto v = [&](int c) { return Reduce(buffer.Sample(x, y, c), depth); };
    const auto signal = [&](const Rgb& t) -> Rgb {
        // The order of this table is tied to channel modes 11 to 14, which index it directly;
        // callers must check that range first.
        unsigned char (*const fns[])(unsigned char, unsigned char, unsigned char) = {
            Luminance, ChromaA, ChromaB, ChromaAB};
        return Grey(fns[mode - 11](t.r, t.g, t.b));
    };
    switch (buffer.GetColourMode(false)) {
        // A grey buffer has one channel to show, so the channel mode makes no difference.
        case ColourModeGray:
            return Grey(v(0));
        case ColourModeRGB: {
            const Rgb t{v(0), v(1), v(2)};
            if (mode >= 1 && mode <= 3) {
                return Grey(v(mode - 1));
            }
            // Modes outside the ranges tested, such as 0 and the difference modes when there is no
            // original, show the composite.
            return mode >= 11 && mode <= 14 ? signal(t) : t;
        }
        case ColourModeCMYK: {
            const unsigned k = buffer.Sample(x, y, 3);
            unsigned char rgb[3];
            for (int c = 0; c < 3; ++c) {
                const unsigned s = buffer.Sample(x, y, c);
                // Stored ink values count down, full scale meaning no ink, so colour and black
                // multiply: 255 * 40 / 255 = 40. With 16 bits, 32768 * 32768 >> 15 is 32768 again,
                // and even 40000 * 40000 = 1.6 billion fits 32 unsigned bits.
                rgb[c] =
                    depth == 1 ? static_cast<unsigned char>(s * k / 255) : Reduce((s * k) >> 15, 2);
            }
            const Rgb t{rgb[0], rgb[1], rgb[2]};
            // Modes 1 to 3 pick from the colour with black worked in, while modes 4 to 7 below
            // show a stored ink channel as it is.
            if (mode >= 1 && mode <= 3) {
                return Grey(rgb[mode - 1]);
            }
            if (mode >= 4 && mode <= 7) {
                return Grey(v(mode - 4));
            }
            return mode >= 11 && mode <= 14 ? signal(t) : t;
        }
        case ColourModeLab: {
            // Lab samples are shown as if they were red, green and blue, without a colour
            // conversion, which is why modes 1 to 3 and 8 to 10 come to the same greys.
            const Rgb t{v(0), v(1), v(2)};
            if (mode >= 1 && mode <= 3) {
                return Grey(v(mode - 1));
            }
            if (mode >= 8 && mode <= 10) {
                return Grey(v(mode - 8));
            }
            return mode >= 11 && mode <= 14 ? signal(t) : t;
        }
    }
    return {};
}

// The origin is off zero, so code that forgets to subtract it reads the wrong pixels. A width of 7
// leaves padding at the end of the rows in the depths and layouts tested, so a wrong row step
// shows as well.
const wxRect kRect(5, 3, 7, 3);

TEST(DisplayConversionTest, EveryModeLayoutAndChannelModeMatchesTheSamples) {
    const int modes[] = {plugInModeGrayScale, plugInModeRGBColor, plugInModeCMYKColor,
                         plugInModeLabColor,  plugInModeGray16,   plugInModeRGB48,
                         plugInModeLab48,     plugInModeCMYK64};
    const int layouts[] = {LayoutInterleaved, 1, LayoutInterleavedLines, LayoutPlanar};
    for (int imageMode : modes) {
        for (int layout : layouts) {
            SampleBuffer buffer(kRect, 1, layout, imageMode, imageMode * 10 + layout);
            for (int mode = 0; mode <= 23; ++mode) {
                wxImage image(kRect.width, kRect.height);
                // This call has to come before Expected: nothing else in the test makes the buffer
                // load, and Expected reads the samples directly.
                buffer.CopyToImage(&image, kRect, 1, 1, static_cast<ChannelMode>(mode));
                for (int y = 0; y < kRect.height; ++y) {
                    for (int x = 0; x < kRect.width; ++x) {
                        const Rgb want = Expected(buffer, x, y, mode);
                        ASSERT_EQ(Text(At(image, x, y)), Text(want))
                            << "image mode " << imageMode << " layout " << layout
                            << " channel mode " << mode << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(DisplayConversionTest, SixteenBitSamplesReduceTruncatedAndSaturate) {
    SampleBuffer buffer(wxRect(0, 0, 4, 1), 1, LayoutInterleaved, plugInModeGray16);
    const unsigned samples[] = {32768, 16384, 32767, 40000};
    // Truncation decides the middle two: 127.5 becomes 127 and 254.99 becomes 254, where rounding
    // would give 128 and 255. The last is past the range and saturates.
    const unsigned char shown[] = {255, 127, 254, 255};
    for (int x = 0; x < 4; ++x) {
        buffer.SetSample(x, 0, 0, samples[x]);
    }
    wxImage image(4, 1);
    buffer.CopyToImage(&image, wxRect(0, 0, 4, 1), 1, 1, ChannelModeAll);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(Text(At(image, x, 0)), Text(Grey(shown[x]))) << samples[x];
    }
}

TEST(DisplayConversionTest, CmykIsShownAsInkOverWhite) {
    SampleBuffer buffer(wxRect(0, 0, 2, 1), 1, LayoutInterleaved, plugInModeCMYKColor);
    // The first pixel has no ink at all and must be white. The second has full cyan, so red is 0 *
    // 40 / 255 = 0, while green and blue are 255 * 40 / 255 = 40.
    const unsigned pixels[2][4] = {{255, 255, 255, 255}, {0, 255, 255, 40}};
    for (int x = 0; x < 2; ++x) {
        for (int c = 0; c < 4; ++c) {
            buffer.SetSample(x, 0, c, pixels[x][c]);
        }
    }
    wxImage image(2, 1);
    buffer.CopyToImage(&image, wxRect(0, 0, 2, 1), 1, 1, ChannelModeAll);
    EXPECT_EQ(Text(At(image, 0, 0)), "255,255,255");
    EXPECT_EQ(Text(At(image, 1, 0)), "0,40,40");
    buffer.CopyToImage(&image, wxRect(0, 0, 2, 1), 1, 1, ChannelModeBlack);
    EXPECT_EQ(Text(At(image, 1, 0)), "40,40,40");
}

// The sampling paths: which stored pixel of the request each screen pixel shows.
TEST(DisplayConversionTest, ScalesPickTheirStoredPixels) {
    struct Case {
        const char* what;
        int bufferScale;
        wxRect rect;
        int num, den;
        int width, height;
        // stored column and row (from the request's first) of screen pixel (x, y)
        int (*column)(int x);
        int (*row)(int y);
    };
    // The step between stored pixels depends on both scales. For the buffer at 2 shown at 1:4, 16
    // image pixels are stored as 8 and shown as 4, so every second stored pixel is taken. The same
    // buffer at 1:1 has to show each stored pixel twice.
    const Case cases[] = {
        {"2:1 makes 2x2 blocks", 1, wxRect(0, 0, 4, 2), 2, 1, 8, 4, [](int x) { return x / 2; },
         [](int y) { return y / 2; }},
        {"1:2 takes every other pixel", 1, wxRect(0, 0, 8, 6), 1, 2, 4, 3,
         [](int x) { return 2 * x; }, [](int y) { return 2 * y; }},
        {"buffer at 2 shown at 1:1", 2, wxRect(0, 0, 8, 4), 1, 1, 8, 4, [](int x) { return x / 2; },
         [](int y) { return y / 2; }},
        {"buffer at 2 shown at 1:4", 2, wxRect(0, 0, 16, 8), 1, 4, 4, 2,
         [](int x) { return 2 * x; }, [](int y) { return 2 * y; }},
        {"offset request at 3:1", 1, wxRect(2, 1, 3, 2), 3, 1, 9, 6, [](int x) { return x / 3; },
         [](int y) { return y / 3; }},
    };
    for (const Case& c : cases) {
        SampleBuffer buffer(wxRect(0, 0, 16, 8), c.bufferScale, LayoutInterleaved,
                            plugInModeGrayScale, 7);
        ASSERT_TRUE(buffer.GetData(buffer.GetRect(), c.bufferScale, nullptr, nullptr, nullptr,
                                   nullptr, false));
        wxImage image(c.width, c.height);
        buffer.CopyToImage(&image, c.rect, c.num, c.den, ChannelModeAll);
        // Requests are in image pixels while samples are counted in stored ones, so the request's
        // corner is divided by the buffer's scale.
        const int x0 = c.rect.x / c.bufferScale;
        const int y0 = c.rect.y / c.bufferScale;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const Rgb want = Grey(buffer.Sample(x0 + c.column(x), y0 + c.row(y), 0));
                ASSERT_EQ(Text(At(image, x, y)), Text(want)) << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(DisplayConversionTest, RequestsTheBufferCannotServeLeaveTheImageUntouched) {
    // Each row breaks one condition. The first request starts at the buffer's corner but is 8 wide
    // where the buffer has 7, so just its last column lies outside.
    const struct {
        const char* what;
        int imageMode;
        int layout;
        wxRect rect;
        int scale;
        int num;
        int den;
    } cases[] = {
        {"far corner outside", plugInModeRGBColor, LayoutInterleaved, wxRect(5, 3, 8, 3), 1, 1, 1},
        {"unsupported mode", plugInModeIndexedColor, LayoutInterleaved, kRect, 1, 1, 1},
        {"unsupported layout", plugInModeRGBColor, 3, kRect, 1, 1, 1},
        {"empty request", plugInModeRGBColor, LayoutInterleaved, wxRect(5, 3, 0, 0), 1, 1, 1},
        {"zero scale", plugInModeRGBColor, LayoutInterleaved, kRect, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SampleBuffer buffer(kRect, 1, c.layout, c.imageMode);
        wxImage image(kRect.width, kRect.height);
        // A known fill reveals a partial copy: every byte is checked afterwards, so a converter
        // that wrote some rows before giving up would fail.
        std::memset(image.GetData(), 99, kRect.width * kRect.height * 3);
        buffer.CopyToImage(&image, c.rect, c.num, c.den, ChannelModeAll);
        for (int i = 0; i < kRect.width * kRect.height * 3; ++i) {
            ASSERT_EQ(image.GetData()[i], 99) << c.what;
        }
    }
    SampleBuffer buffer(kRect, 1, LayoutInterleaved, plugInModeRGBColor);
    wxImage image(kRect.width, kRect.height);
    std::memset(image.GetData(), 99, kRect.width * kRect.height * 3);
    // The converters are called directly here, past the choice made in CopyToImage, so each must
    // refuse by itself: the first because the buffer is held at scale 1 and not 2, the second
    // because no display copy was set up.
    copyInterleavedRGBToImage<unsigned char>(&buffer, 2, &image, kRect, 1, 1, ChannelModeAll);
    copyRGBDataToImage(&buffer, 1, &image, kRect, 1, 1, ChannelModeAll);
    EXPECT_EQ(image.GetData()[0], 99) << "another denominator, or no display copy";
    // The refused calls have not made the buffer valid either.
    EXPECT_FALSE(buffer.IsValid());
}

TEST(DisplayConversionTest, TheRGBDisplayCopyServesTheCommonModes) {
    PatternConverter converter;
    SampleBuffer buffer(kRect, 1, LayoutInterleaved, plugInModeCMYKColor);
    // The order matters: the converter is set first, the samples are fetched next, and the display
    // copy is made from them last.
    buffer.InitRGBBuffer(&converter);
    ASSERT_TRUE(buffer.GetData(kRect, 1, nullptr, nullptr, nullptr, nullptr, false));
    buffer.LoadRGBBuffer();
    // The samples are random and the copy holds a fixed pattern, so the pixels tell which of the
    // two was used. Cyan, for one, needs the stored ink channel, which three colour bytes per
    // pixel no longer contain.
    const struct {
        ChannelMode mode;
        bool fromCopy;
    } cases[] = {{ChannelModeAll, true},           {ChannelModeGreen, true},
                 {ChannelModeLuminance, true},     {ChannelModeAux1, true},
                 {ChannelModeCyan, false},         {ChannelModeLabL, false},
                 {ChannelModeEffectOverlay, false}};
    for (const auto& c : cases) {
        wxImage image(kRect.width, kRect.height);
        buffer.CopyToImage(&image, kRect, 1, 1, c.mode);
        for (int y = 0; y < kRect.height; ++y) {
            for (int x = 0; x < kRect.width; ++x) {
                const Rgb copy{static_cast<unsigned char>(x), static_cast<unsigned char>(y), 200};
                Rgb want = c.fromCopy ? copy : Expected(buffer, x, y, c.mode);
                if (c.mode == ChannelModeGreen) {
                    want = Grey(copy.g);
                } else if (c.mode == ChannelModeLuminance) {
                    want = Grey(Luminance(copy.r, copy.g, copy.b));
                }
                ASSERT_EQ(Text(At(image, x, y)), Text(want)) << c.mode << " at " << x << "," << y;
            }
        }
    }
}

TEST(DisplayConversionTest, DifferenceModesCompareWithTheOriginalOrShowTheComposite) {
    SampleBuffer original(kRect, 1, LayoutInterleaved, plugInModeRGBColor, 3);
    SampleBuffer filtered(kRect, 1, LayoutInterleaved, plugInModeRGBColor, 4);
    // This one covers the whole of the requested rectangle, so its scale is all that rules it out
    // as a partner for the comparison.
    SampleBuffer otherScale(wxRect(4, 2, 8, 4), 2, LayoutInterleaved, plugInModeRGBColor, 3);
    const ChannelMode modes[] = {ChannelModeDiff, ChannelModeDiffOverlayOrig,
                                 ChannelModeDiffOverlayFilt};
    const decltype(&ChannelDiff) fns[] = {ChannelDiff, ChannelDiffOverlayOrig,
                                          ChannelDiffOverlayFilt};
    const std::vector<PreviewBuffer*> sources = {&original, &otherScale, nullptr};
    for (PreviewBuffer* source : sources) {
        filtered.original = source;
        for (int m = 0; m < 3; ++m) {
            wxImage image(kRect.width, kRect.height);
            filtered.CopyToImage(&image, kRect, 1, 1, modes[m]);
            for (int y = 0; y < kRect.height; ++y) {
                for (int x = 0; x < kRect.width; ++x) {
                    // Starts as the filtered composite, which is the full answer when there is no
                    // usable original. Otherwise it is both input and output below, which works
                    // because the inputs are passed by value.
                    Rgb want = Expected(filtered, x, y, ChannelModeAll);
                    if (source == &original) {
                        // The test never loads the original itself; copying the filtered buffer
                        // above has to have done so before its samples are read here.
                        const Rgb o = Expected(original, x, y, ChannelModeAll);
                        fns[m](o.r, o.g, o.b, want.r, want.g, want.b, &want.r, &want.g, &want.b);
                    }
                    ASSERT_EQ(Text(At(image, x, y)), Text(want)) << m << " at " << x << "," << y;
                }
            }
        }
    }

    // Through the display copies of two grey buffers.
    PatternConverter first, second;
    second.seed = 5;
    SampleBuffer greyOriginal(kRect, 1, LayoutInterleaved, plugInModeGrayScale);
    SampleBuffer greyFiltered(kRect, 1, LayoutInterleaved, plugInModeGrayScale);
    greyOriginal.InitRGBBuffer(&first);
    greyFiltered.InitRGBBuffer(&second);
    for (SampleBuffer* b : {&greyOriginal, &greyFiltered}) {
        ASSERT_TRUE(b->GetData(kRect, 1, nullptr, nullptr, nullptr, nullptr, false));
        b->LoadRGBBuffer();
    }
    greyFiltered.original = &greyOriginal;
    wxImage image(kRect.width, kRect.height);
    greyFiltered.CopyToImage(&image, kRect, 1, 1, ChannelModeDiff);
    // At (3, 1) the copies hold (3, 1, 200) and (3, 1, 205), and the blue difference of 5 is shown
    // doubled. Both buffers have the same seed and so equal samples, which would give 0 if they
    // were compared instead of the copies.
    EXPECT_EQ(Text(At(image, 3, 1)), "10,10,10");
}

TEST(DisplayConversionTest, PixelAndDifferenceFunctions) {
    // Luminance is the plain average of the three, so pure red gives 255 / 3 = 85.
    EXPECT_EQ(Luminance(255, 0, 0), 85);
    EXPECT_EQ(Luminance(255, 255, 255), 255);
    EXPECT_EQ(ChromaA(0, 0, 255), 255);
    EXPECT_EQ(ChromaA(0, 255, 0), 0);
    EXPECT_EQ(ChromaB(255, 0, 0), 255);
    // Equal channels carry no colour and sit at the middle value 128 in both chroma signals.
    EXPECT_EQ(ChromaA(90, 90, 90), 128);
    EXPECT_EQ(ChromaB(90, 90, 90), 128);
    EXPECT_EQ(ChromaAB(128, 128, 128), 30);
    EXPECT_EQ(ChromaAB(255, 0, 0), 255);
    EXPECT_EQ(ChromaAB(100, 80, 60), 70);

    // The channels differ by 2, 2 and 0, and twice the sum is 8. The overlays blend that far out
    // of 255 towards red: for the original, 10 + 245 * 8 / 255 = 17, 20 * 247 / 255 = 19 and 30 *
    // 247 / 255 = 29. Equal pixels stay as they are, and the last case, 2 * 510, is held at 255.
    const struct {
        decltype(&ChannelDiff) fn;
        Rgb original, filtered, shown;
    } cases[] = {
        {ChannelDiff, {10, 20, 30}, {12, 18, 30}, {8, 8, 8}},
        {ChannelDiffOverlayOrig, {10, 20, 30}, {12, 18, 30}, {17, 19, 29}},
        {ChannelDiffOverlayFilt, {10, 20, 30}, {12, 18, 30}, {19, 17, 29}},
        {ChannelDiff, {10, 20, 30}, {10, 20, 30}, {0, 0, 0}},
        {ChannelDiffOverlayOrig, {10, 20, 30}, {10, 20, 30}, {10, 20, 30}},
        {ChannelDiffOverlayFilt, {10, 20, 30}, {10, 20, 30}, {10, 20, 30}},
        {ChannelDiff, {0, 0, 0}, {255, 255, 0}, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        // Starting from a value that no case expects exposes a function that leaves an output
        // unwritten.
        Rgb out{1, 1, 1};
        c.fn(c.original.r, c.original.g, c.original.b, c.filtered.r, c.filtered.g, c.filtered.b,
             &out.r, &out.g, &out.b);
        EXPECT_EQ(Text(out), Text(c.shown));
    }
    unsigned char red = 1;
    // Callers may pass null for the outputs they do not need, and the remaining one must still be
    // right.
    ChannelDiffOverlayOrig(10, 20, 30, 12, 18, 30, &red, nullptr, nullptr);
    EXPECT_EQ(red, 17);
}

TEST(DisplayConversionTest, ChannelCopiesAreUnconvertedAndOfTheBuffersDepth) {
    SampleBuffer wide(kRect, 1, LayoutPlanar, plugInModeRGB48, 9);
    ASSERT_TRUE(wide.GetData(kRect, 1, nullptr, nullptr, nullptr, nullptr, false));
    std::vector<uint8_t> bytes(kRect.width * kRect.height * 4, 7);
    // The depth passed must match the buffer's, since samples are copied and not converted; a
    // mismatch leaves the destination alone.
    wide.CopyChannelToBuffer(bytes.data(), 1, kRect.width, kRect, 1, 1, 1);
    EXPECT_EQ(bytes, std::vector<uint8_t>(bytes.size(), 7)) << "depth 1 on a 16-bit buffer";
    // Channels count from 0, so 3 is one past the last of an RGB buffer.
    wide.CopyChannelToBuffer(bytes.data(), 2, kRect.width * 2, kRect, 3, 1, 1);
    EXPECT_EQ(bytes, std::vector<uint8_t>(bytes.size(), 7)) << "channel past the count";

    // At 2:1 each sample fills a 2 x 2 block of a destination with padded rows.
    const int rowBytes = kRect.width * 2 * 2 + 6;
    std::vector<uint8_t> plane(rowBytes * kRect.height * 2, 0);
    wide.CopyChannelToBuffer(plane.data(), 2, rowBytes, kRect, 1, 2, 1);
    for (int y = 0; y < kRect.height * 2; ++y) {
        for (int x = 0; x < kRect.width * 2; ++x) {
            uint16_t v;
            std::memcpy(&v, plane.data() + y * rowBytes + x * 2, 2);
            ASSERT_EQ(v, wide.Sample(x / 2, y / 2, 1)) << x << "," << y;
        }
    }

    SampleBuffer narrow(kRect, 1, LayoutInterleaved, plugInModeCMYKColor, 2);
    ASSERT_TRUE(narrow.GetData(kRect, 1, nullptr, nullptr, nullptr, nullptr, false));
    // At 1:2 the odd sizes round up: 7 columns give 4, taken from 0, 2, 4 and 6, and 3 rows give
    // 2, taken from 0 and 2.
    std::vector<uint8_t> half(4 * 2);
    narrow.CopyChannelToBuffer(half.data(), 1, 4, kRect, 3, 1, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(half[y * 4 + x], narrow.Sample(2 * x, 2 * y, 3)) << x << "," << y;
        }
    }
}

TEST(DisplayConversionTest, GreyAndThreePlanesConvertBetweenDepths) {
    uint8_t rgb8[3] = {10, 20, 31};
    uint8_t grey8 = 0;
    RGB2Gray(wxSize(1, 1), rgb8, 1, 3, 3, 1, &grey8, 1, 1, 1);
    // The sum 61 divided by 3 is cut to 20.
    EXPECT_EQ(grey8, 20);
    uint16_t grey16 = 0;
    RGB2Gray(wxSize(1, 1), rgb8, 1, 3, 3, 1, &grey16, 2, 2, 2);
    // The average is cut before it is widened: 20 * 256 = 5120, whereas widening first would give
    // 5205.
    EXPECT_EQ(grey16, 5120);
    uint16_t rgb16[3] = {30000, 30000, 30720};
    RGB2Gray(wxSize(1, 1), rgb16, 2, 6, 6, 2, &grey8, 1, 1, 1);
    // Here 16 bits become 8 by dividing by 256, unlike the 32768 scale of the display path, so the
    // sum is divided by 3 * 256 = 768 and gives 118.
    EXPECT_EQ(grey8, 90720 / 768);

    const uint16_t sample = 300;
    uint8_t planes[3] = {};
    Gray2RGB(wxSize(1, 1), const_cast<uint16_t*>(&sample), 2, 2, 2, planes, 1, 1, 1, 1);
    // 300 / 256 is cut to 1, and all three planes receive the same grey.
    EXPECT_EQ(planes[0], 1);
    EXPECT_EQ(planes[1], 1);
    EXPECT_EQ(planes[2], 1);
    uint8_t greys[2] = {3, 250};
    uint16_t wide[2 * 3] = {};
    // The plane step of 4 bytes is two 16-bit samples, so the planes start at indexes 0, 2 and 4.
    // Widening multiplies by 256, which turns 3 into 768.
    Gray2RGB(wxSize(2, 1), greys, 1, 1, 2, wide, 2, 2, 4, 4);
    EXPECT_EQ(wide[0], 3 << 8);
    EXPECT_EQ(wide[1], 250 << 8);
    EXPECT_EQ(wide[4], 3 << 8);
    EXPECT_EQ(wide[5], 250 << 8);
}

}  // namespace display_conversion_test
