/*
 * Runs ColourConverterPS against a fake colour-space suite and compares the exact samples that
 * come out. A test builds a Host, whose record leads the converter to the fake's basic suite and
 * from there to the conversion call-backs, which do simple arithmetic on the slots and log the
 * pixel count of the call. The output shows layout and depth scaling, the logs show which
 * conversion ran and how rows were split, and two counters show whether the suite was given back.
 * The call-backs find their fake through one static pointer, so one Host may live at a time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "classic/host/ColourConverterPS.h"
#include "platform/hostapi/Suites.h"

namespace colour_converter_test {

// A colour-space suite whose conversions are easy to predict: grey to RGB
// copies the grey slot into the three RGB slots, RGB to grey keeps the mean,
// equal spaces keep the colours, monitor RGB inverts the RGB slots. It
// records the counts it was called with and refuses when told to.
struct FakeSuite {
    // The call-backs get no context argument and reach the fake through this pointer. A second
    // live FakeSuite would take it over, and its destructor would null it for the first.
    static FakeSuite* current;
    PSColorSpaceSuite1 suite{};
    SPBasicSuite basic{};
    int acquired = 0;
    int released = 0;
    bool refuseAcquire = false;
    // Counted over all three conversions together: a negative value means no refusal, 0 refuses
    // the first call, 1 the second.
    int refuseAfter = -1;  // calls answered before the suite refuses
    std::vector<int> counts;
    std::vector<int> wideCounts;
    std::vector<int> monitorCounts;

    FakeSuite() {
        current = this;
        suite.Convert8 = Convert8;
        suite.Convert16 = Convert16;
        suite.ConvertToMonitorRGB = Monitor;
        basic.AcquireSuite = Acquire;
        basic.ReleaseSuite = Release;
    }
    ~FakeSuite() { current = nullptr; }

    static SPErr Acquire(const char* name, int32 version, const void** out) {
        // A failed acquire leaves the counter alone, so acquired and released also balance when
        // the suite is not found.
        if (current->refuseAcquire || std::strcmp(name, kPSColorSpaceSuite) != 0 || version != 1) {
            return kSPSuiteNotFoundError;
        }
        ++current->acquired;
        *out = &current->suite;
        return kSPNoError;
    }
    static SPErr Release(const char*, int32) {
        ++current->released;
        return kSPNoError;
    }
    static bool Refuse() {
        // The caller has already logged its own call, so with refuseAfter 1 the first call
        // compares 1 > 1 and passes, the second 2 > 1 and is refused. Refused calls stay in the
        // logs.
        const int calls = static_cast<int>(current->counts.size() + current->wideCounts.size() +
                                           current->monitorCounts.size());
        return current->refuseAfter >= 0 && calls > current->refuseAfter;
    }
    template <typename Slot>
    static void Map(int16 from, int16 to, Slot* c) {
        // Space 4 is grey, with its value in slot 3; space 0 is RGB, in slots 1 to 3. The unused
        // leading slots must arrive as 0, which catches a converter that packs samples from slot
        // 0.
        EXPECT_TRUE(from != 4 || (c[0] == 0 && c[1] == 0 && c[2] == 0)) << "grey leads with 0s";
        EXPECT_TRUE(from != 0 || c[0] == 0) << "RGB leads with a 0";
        if (from == 4 && to == 0) {
            c[1] = c[2] = c[3];
        } else if (from == 0 && to == 4) {
            // The sum is computed as int, so three 8-bit samples cannot wrap, and the division
            // truncates: (90 + 0 + 3) / 3 is 31.
            c[3] = static_cast<Slot>((c[1] + c[2] + c[3]) / 3);
            c[1] = c[2] = 0;
        }
    }
    static SPErr Convert8(int16 from, int16 to, Color8* colours, int16 count) {
        current->counts.push_back(count);
        if (Refuse()) {
            return kSPBadParameterError;
        }
        for (int i = 0; i < count; ++i) {
            Map(from, to, colours[i]);
        }
        return kSPNoError;
    }
    static SPErr Convert16(int16 from, int16 to, Color16* colours, int16 count) {
        current->wideCounts.push_back(count);
        if (Refuse()) {
            return kSPBadParameterError;
        }
        for (int i = 0; i < count; ++i) {
            Map(from, to, colours[i]);
        }
        return kSPNoError;
    }
    static SPErr Monitor(int16 from, Color8* in, Color8* out, int16 count) {
        current->monitorCounts.push_back(count);
        if (Refuse()) {
            return kSPBadParameterError;
        }
        for (int i = 0; i < count; ++i) {
            // Works on a copy of the four one-byte slots, so the input colours stay as the
            // converter passed them.
            std::memcpy(out[i], in[i], 4);
            Map(from, int16{0}, out[i]);
            for (int k = 1; k < 4; ++k) {
                // The inversion marks output of the monitor call-back; a plain RGB conversion
                // would give different bytes.
                out[i][k] = static_cast<uint8>(255 - out[i][k]);
            }
        }
        return kSPNoError;
    }
};
FakeSuite* FakeSuite::current = nullptr;

// The record is declared before the converter, which takes its address. sSPBasic is filled in once
// the converter exists, so the converter has to look it up in the record when it converts.
struct Host {
    FakeSuite suite;
    FilterRecord record{};
    ColourConverterPS converter{&record};
    Host() { record.sSPBasic = &suite.basic; }
};

std::vector<uint16_t> Wide(std::initializer_list<unsigned> values) {
    return std::vector<uint16_t>(values.begin(), values.end());
}

TEST(ColourConverterTest, PlacesChannelsInTheLastSlotsAndScalesBetweenDepths) {
    Host host;
    // 8-bit grey to interleaved 8-bit RGB through the 8-bit conversion.
    std::vector<unsigned char> grey{7, 200};
    std::vector<unsigned char> rgb(6, 0);
    // After the mode come the source depth, pixel step, row step and plane step, all in bytes,
    // then the same four for the destination. Here grey steps 1 byte per pixel and RGB 3, with
    // neighbouring channels 1 byte apart.
    host.converter.ToRGB(wxSize(2, 1), ColourModeGray, 1, 1, 2, 1, grey.data(), 1, 3, 6, 1,
                         rgb.data());
    EXPECT_EQ(rgb, (std::vector<unsigned char>{7, 7, 7, 200, 200, 200}));
    EXPECT_EQ(host.suite.counts, std::vector<int>{2});

    // 8-bit source to a 16-bit destination goes through the 16-bit conversion.
    std::vector<unsigned char> rgb8{255, 255, 255, 0, 3, 0};
    std::vector<uint16_t> grey16(2, 1);
    host.converter.FromRGB(wxSize(2, 1), ColourModeGray, 1, 3, 6, 1, rgb8.data(), 2, 2, 4, 2,
                           grey16.data());
    // White scales from 255 to 32768. The 3 in the second pixel becomes about 385.5, and a third
    // of that is 128 whether the scaled sample was rounded up or down.
    EXPECT_EQ(grey16, Wide({32768, 128}));
    EXPECT_EQ(host.suite.wideCounts, std::vector<int>{2});

    // 16 to 8 bits: 32768 is 255, 32767 is 254, samples above the range saturate.
    std::vector<uint16_t> rgb16 =
        Wide({32768, 32768, 32768, 32767, 32767, 32767, 0, 0, 0, 65535, 65535, 65535});
    std::vector<unsigned char> out(12, 9);
    // ToRGBImage takes no destination steps: it writes packed 8-bit RGB, 3 bytes per pixel. 32767
    // * 255 / 32768 is just under 255 and truncates to 254, while 65535 would give about 510 and
    // is clamped.
    host.converter.ToRGBImage(wxSize(4, 1), ColourModeRGB, 2, 6, 24, 2, rgb16.data(), out.data());
    EXPECT_EQ(out,
              (std::vector<unsigned char>{255, 255, 255, 254, 254, 254, 0, 0, 0, 255, 255, 255}));
    // Three conversions have run, and the suite must have been released as often as it was
    // acquired, or the host would keep a reference to it.
    EXPECT_EQ(host.suite.acquired, 3);
    EXPECT_EQ(host.suite.released, 3);
}

TEST(ColourConverterTest, PlanarAndPaddedRowsConvertLikeInterleaved) {
    Host host;
    // 2 x 2 RGB with 16-byte rows, interleaved and as three planes.
    const unsigned char pixels[4][3] = {{1, 2, 3}, {10, 20, 30}, {40, 50, 60}, {90, 0, 3}};
    std::vector<unsigned char> interleaved(32, 0);
    std::vector<unsigned char> planar(3 * 2 * 16, 0);
    for (int p = 0; p < 4; ++p) {
        for (int c = 0; c < 3; ++c) {
            // p / 2 is the row and p % 2 the column. Blue of the last pixel (p 3, c 2) lands at 16
            // + 3 + 2 = 21 here and at 64 + 16 + 1 = 81 in the planar buffer, whose planes take 2
            // rows of 16 bytes.
            interleaved[(p / 2) * 16 + (p % 2) * 3 + c] = pixels[p][c];
            planar[c * 32 + (p / 2) * 16 + p % 2] = pixels[p][c];
        }
    }
    std::vector<unsigned char> fromInterleaved(4, 0);
    std::vector<unsigned char> fromPlanar(4, 0);
    host.converter.FromRGB(wxSize(2, 2), ColourModeGray, 1, 3, 16, 1, interleaved.data(), 1, 1, 2,
                           1, fromInterleaved.data());
    // The same picture with a pixel step of 1 and a plane step of 32; the source steps are what
    // differ from the interleaved call, so equal results show that they are honoured.
    host.converter.FromRGB(wxSize(2, 2), ColourModeGray, 1, 1, 16, 32, planar.data(), 1, 1, 2, 1,
                           fromPlanar.data());
    EXPECT_EQ(fromInterleaved, (std::vector<unsigned char>{2, 20, 50, 31}));
    EXPECT_EQ(fromPlanar, fromInterleaved);
}

TEST(ColourConverterTest, DisplayRGBReducesToEightBitsAndPacksRows) {
    Host host;
    // 2 x 2 16-bit grey in rows of 8 bytes.
    std::vector<uint16_t> grey = Wide({32768, 16384, 0, 0, 0, 128, 0, 0});
    std::vector<unsigned char> rgb(12, 0);
    // The row step of 8 skips the two padding samples after each pair of pixels. Scaling
    // truncates: 128 * 255 / 32768 is just under 1 and becomes 0, which the monitor turns into
    // 255.
    host.converter.ToDisplayRGB(wxSize(2, 2), ColourModeGray, 2, 2, 8, 2, grey.data(), rgb.data());
    // 32768, 16384, 0 and 128 reduce to 255, 127, 0 and 0 before the monitor's inversion.
    EXPECT_EQ(rgb,
              (std::vector<unsigned char>{0, 0, 0, 128, 128, 128, 255, 255, 255, 255, 255, 255}));
    // One monitor call per row of two pixels; the ordinary 8-bit conversion must not run as well.
    EXPECT_EQ(host.suite.monitorCounts, (std::vector<int>{2, 2}));
    EXPECT_TRUE(host.suite.counts.empty());

    std::vector<unsigned char> untouched(12, 9);
    // Four-byte samples would need 32 bytes of source where grey holds 16, so the depth has to be
    // rejected before pixels are read.
    host.converter.ToDisplayRGB(wxSize(2, 2), ColourModeGray, 4, 4, 16, 4, grey.data(),
                                untouched.data());
    EXPECT_EQ(untouched, std::vector<unsigned char>(12, 9)) << "depth 4 is refused";
    EXPECT_EQ(host.suite.monitorCounts.size(), 2u);
}

TEST(ColourConverterTest, RowsWiderThanTheHostCountAreConvertedInPieces) {
    Host host;
    // The suite's count is an int16, at most 32767, so this row needs two calls, of 32767 and 7233
    // pixels.
    const int width = 40000;
    std::vector<unsigned char> grey(width);
    for (int x = 0; x < width; ++x) {
        // Since 7 is odd, the low byte takes 256 different values before it repeats, so a second
        // piece that starts a few pixels off shows up as wrong values.
        grey[x] = static_cast<unsigned char>(x * 7);
    }
    std::vector<unsigned char> rgb(width * 3, 0);
    host.converter.ToRGBImage(wxSize(width, 1), ColourModeGray, 1, 1, width, 1, grey.data(),
                              rgb.data());
    EXPECT_EQ(host.suite.counts, (std::vector<int>{32767, width - 32767}));
    // Checks both ends of the row and both sides of the seam: 32766 ends the first piece and 32767
    // starts the second.
    for (int x : {0, 32766, 32767, width - 1}) {
        EXPECT_EQ(rgb[x * 3], grey[x]) << x;
        EXPECT_EQ(rgb[x * 3 + 2], grey[x]) << x;
    }
}

TEST(ColourConverterTest, ConversionsThatCannotRunLeaveTheDestinationUntouched) {
    std::vector<unsigned char> src{1, 2, 3, 4, 5, 6};
    const std::vector<unsigned char> before(6, 9);
    struct Case {
        const char* what;
        void (*setUp)(Host&);
        ColourMode mode;
    };
    const Case cases[] = {
        {"no basic suite", [](Host& h) { h.record.sSPBasic = nullptr; }, ColourModeRGB},
        {"suite not found", [](Host& h) { h.suite.refuseAcquire = true; }, ColourModeRGB},
        {"host refuses the row", [](Host& h) { h.suite.refuseAfter = 0; }, ColourModeRGB},
    };
    for (const Case& c : cases) {
        // A fresh Host per case starts the logs at zero and is destroyed before the next one
        // claims the static pointer.
        Host host;
        c.setUp(host);
        std::vector<unsigned char> dst = before;
        host.converter.ToRGBImage(wxSize(2, 1), c.mode, 1, 3, 6, 1, src.data(), dst.data());
        EXPECT_EQ(dst, before) << c.what;
        host.converter.ToDisplayRGB(wxSize(2, 1), c.mode, 1, 3, 6, 1, src.data(), dst.data());
        EXPECT_EQ(dst, before) << c.what;
        // When the host refuses the row, the suite has already been acquired and must still be
        // released on the failure path.
        EXPECT_EQ(host.suite.acquired, host.suite.released) << c.what;
    }

    Host host;
    std::vector<unsigned char> dst = before;
    // A null source, a null destination and a height of 0 have to return before a conversion is
    // requested, as the empty log below confirms.
    host.converter.ToRGBImage(wxSize(2, 1), ColourModeRGB, 1, 3, 6, 1, nullptr, dst.data());
    host.converter.ToRGBImage(wxSize(2, 1), ColourModeRGB, 1, 3, 6, 1, src.data(), nullptr);
    host.converter.ToRGBImage(wxSize(2, 0), ColourModeRGB, 1, 3, 6, 1, src.data(), dst.data());
    EXPECT_EQ(dst, before);
    EXPECT_TRUE(host.suite.counts.empty());
    ColourConverterPS noRecord(nullptr);
    noRecord.ToRGBImage(wxSize(2, 1), ColourModeRGB, 1, 3, 6, 1, src.data(), dst.data());
    EXPECT_EQ(dst, before);

    // A refusal on the second row keeps the first row's result and stops there.
    host.suite.refuseAfter = 1;
    std::vector<unsigned char> two(12, 9);
    std::vector<unsigned char> grey{5, 6, 7, 8};
    // The log was still empty, so refuseAfter 1 lets exactly the first row through. Its 6 bytes
    // are written and the other 6 keep their 9s: a failed conversion is not rolled back.
    host.converter.ToRGBImage(wxSize(2, 2), ColourModeGray, 1, 1, 2, 1, grey.data(), two.data());
    EXPECT_EQ(two, (std::vector<unsigned char>{5, 5, 5, 6, 6, 6, 9, 9, 9, 9, 9, 9}));
}

}  // namespace colour_converter_test
