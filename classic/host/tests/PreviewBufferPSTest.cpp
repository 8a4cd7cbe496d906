/*
 * Runs preview buffers against a small in-process host whose advanceState serves a known pixel
 * pattern. A test fills Host, builds a buffer on its record and calls Load, which reaches Advance
 * through the record; Stored then reads the buffer back for comparison with the document or with a
 * mean worked out in the test. The cases cover reads scaled by the host, unscaled reads reduced by
 * the buffer, masks and failed loads. Advance takes no argument, so it finds its host through a
 * static pointer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "classic/host/PSDim.h"
#include "classic/host/PreviewBufferPS.h"

namespace preview_buffer_ps_test {

// A host serving one interleaved document and an 8-bit selection mask: the
// request is in scaled coordinates, stored pixel (x, y) being document pixel
// (x × rate, y × rate). It answers planar data to a planar wish when it supports
// other layouts, and may refuse, answer without data, or run a hook inside the
// call.
struct Host {
    // A second Host built while the first lives takes over the pointer, and destroying either one
    // clears it.
    static Host* current;
    FilterRecord record{};
    int width = 0, height = 0, channels = 0, depth = 1;
    std::vector<uint16_t> samples;  // interleaved values
    std::vector<unsigned char> selection;
    // Holds what inData points at, so the data outlives the call that produced it; the next image
    // request overwrites it.
    std::vector<unsigned char> delivered;
    std::vector<unsigned char> maskDelivered;
    OSErr answer = noErr;
    bool withoutData = false;
    std::function<void()> during;
    std::vector<wxRect> requests;

    Host() {
        current = this;
        record.advanceState = Advance;
    }
    ~Host() { current = nullptr; }

    void Document(int imageMode, int w, int h, int c, int d) {
        record.imageMode = static_cast<int16>(imageMode);
        width = w;
        height = h;
        channels = c;
        depth = d;
        samples.resize(static_cast<size_t>(w) * h * c);
        for (size_t i = 0; i < samples.size(); ++i) {
            // Before the modulus, neighbouring values differ by 37 or 38, so a wrong channel or
            // pixel shows. The modulus limits 8-bit values to 255 and 16-bit ones to 32768: i = 8
            // gives 297, stored as 41 or 297.
            samples[i] = static_cast<uint16_t>((i * 37 + i / 7) % (d == 1 ? 256 : 32769));
        }
    }
    unsigned Sample(int c, int x, int y) const {
        return samples[(static_cast<size_t>(y) * width + x) * channels + c];
    }

    static OSErr Advance() {
        Host& h = *current;
        FilterRecord& r = h.record;
        // The hook runs once.
        const std::function<void()> hook = std::move(h.during);
        // A moved-from std::function is left in an unspecified state, hence the explicit clear; it
        // comes before the call so that a nested advanceState cannot run the hook again.
        h.during = nullptr;
        if (hook) {
            hook();
        }
        // Cleared before the refusal check, so a refused or empty answer leaves no pointer from an
        // earlier call.
        r.inData = nullptr;
        r.maskData = nullptr;
        if (h.answer != noErr) {
            return h.answer;
        }
        const int rate = r.inputRate >> 16;
        const wxRect in = PSDimGetInRect(&r);
        const wxRect mask = PSDimGetMaskRect(&r);
        // Refused calls have returned by now and are not listed; a call without an image rectangle
        // lists its mask rectangle.
        h.requests.push_back(in.IsEmpty() ? mask : in);
        if (h.withoutData) {
            return noErr;
        }
        if (!in.IsEmpty()) {
            const int planes = r.inHiPlane - r.inLoPlane + 1;
            const bool planar = r.supportsAlternateLayouts && r.wantLayout == LayoutPlanar;
            const int d = h.depth;
            h.delivered.assign(static_cast<size_t>(in.width) * in.height * planes * d, 0);
            for (int y = 0; y < in.height; ++y) {
                for (int x = 0; x < in.width; ++x) {
                    for (int p = 0; p < planes; ++p) {
                        const uint16_t v = static_cast<uint16_t>(
                            h.Sample(r.inLoPlane + p, (in.x + x) * rate, (in.y + y) * rate));
                        // With 3 planes and a request 10 wide and 5 high, plane 1 of pixel (2, 1)
                        // lies at (10 + 2) * 3 + 1 = 37 interleaved and at (5 + 1) * 10 + 2 = 62
                        // planar.
                        const size_t at =
                            planar ? ((static_cast<size_t>(p) * in.height + y) * in.width + x)
                                   : ((static_cast<size_t>(y) * in.width + x) * planes + p);
                        // For 8-bit data this takes the first byte of v, which holds the value on
                        // a little-endian machine.
                        std::memcpy(&h.delivered[at * d], &v, d);
                    }
                }
            }
            r.inData = h.delivered.data();
            // Steps are in bytes: for three 16-bit planes, 10 pixels wide, the row, column and
            // plane steps are 60, 6 and 2 interleaved, or 20, 2 and 20 times the height planar.
            r.inRowBytes = in.width * (planar ? 1 : planes) * d;
            r.inColumnBytes = (planar ? 1 : planes) * d;
            r.inPlaneBytes = planar ? in.width * in.height * d : d;
        }
        if (!mask.IsEmpty() && !h.selection.empty()) {
            const int maskRate = r.maskRate >> 16;
            h.maskDelivered.resize(static_cast<size_t>(mask.width) * mask.height);
            for (int y = 0; y < mask.height; ++y) {
                for (int x = 0; x < mask.width; ++x) {
                    h.maskDelivered[y * mask.width + x] =
                        h.selection[(mask.y + y) * maskRate * h.width + (mask.x + x) * maskRate];
                }
            }
            r.maskData = h.maskDelivered.data();
            r.maskRowBytes = mask.width;
        }
        return noErr;
    }
};
Host* Host::current = nullptr;

// Reads stored sample (c, x, y) of a buffer through its pointer and steps.
unsigned Stored(PreviewBuffer& buffer, int c, int x, int y) {
    void* at = nullptr;
    int col = 0, row = 0, plane = 0;
    const int s = buffer.GetScaleDenominator();
    const wxRect r = buffer.GetRect();
    // GetPtr takes document coordinates, so the stored position is scaled up first: at scale 2 and
    // origin (4, 6), stored (1, 1) asks for (6, 8).
    EXPECT_TRUE(
        buffer.GetPtr(wxRect(r.x + x * s, r.y + y * s, 1, 1), s, &at, &col, &row, &plane, false));
    const unsigned char* sample = static_cast<unsigned char*>(at) + c * plane;
    if (buffer.GetDepth(false) == 1) {
        return *sample;
    }
    uint16_t v;
    std::memcpy(&v, sample, sizeof v);
    return v;
}

TEST(PreviewBufferPSTest, ScaledReadsLandInEveryLayout) {
    struct Case {
        int imageMode, channels, depth, layout;
        bool alternate;
    };
    const Case cases[] = {
        {plugInModeRGBColor, 3, 1, LayoutInterleaved, false},
        {plugInModeRGBColor, 3, 1, LayoutPlanar, false},
        {plugInModeRGBColor, 3, 1, LayoutPlanar, true},
        {plugInModeRGB48, 3, 2, LayoutInterleavedLines, false},
        {plugInModeRGB48, 3, 2, 1, false},
        {plugInModeCMYK64, 4, 2, LayoutPlanar, true},
        {plugInModeGray16, 1, 2, LayoutInterleaved, false},
        {plugInModeGrayScale, 1, 1, LayoutPlanar, false},
    };
    for (const Case& c : cases) {
        for (int s : {1, 2}) {
            Host host;
            host.Document(c.imageMode, 40, 30, c.channels, c.depth);
            host.record.supportsAlternateLayouts = c.alternate;
            PreviewBufferPS buffer(wxRect(4, 6, 20, 10), s, c.layout, c.imageMode, &host.record,
                                   false);
            ASSERT_TRUE(buffer.Load()) << c.imageMode << " layout " << c.layout;
            // The host does the scaling here by skipping pixels, not averaging them, so a stored
            // value equals a single document sample.
            EXPECT_EQ(host.record.inputRate, s * 65536);
            for (int y = 0; y < 10 / s; ++y) {
                for (int x = 0; x < 20 / s; ++x) {
                    for (int ch = 0; ch < c.channels; ++ch) {
                        ASSERT_EQ(Stored(buffer, ch, x, y), host.Sample(ch, 4 + x * s, 6 + y * s))
                            << c.imageMode << " layout " << c.layout << " s " << s << " at " << ch
                            << "," << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(PreviewBufferPSTest, UnscaledReadsArePiecesReducedByBoxMeans) {
    Host host;
    host.Document(plugInModeRGB48, 600, 20, 3, 2);
    // Pieces of 258 pixels at scale 3: the 301 columns from 2 take two pieces.
    PreviewBufferPS buffer(wxRect(2, 1, 301, 7), 3, LayoutPlanar, plugInModeRGB48, &host.record,
                           true);
    ASSERT_TRUE(buffer.Load());
    // 258 is 86 * 3, so no 3 by 3 block straddles two pieces; the remaining 301 - 258 = 43 columns
    // form the second.
    EXPECT_EQ(host.requests, (std::vector<wxRect>{wxRect(2, 1, 258, 7), wxRect(260, 1, 43, 7)}));
    EXPECT_EQ(host.record.inputRate, 65536);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 101; ++x) {
            for (int c = 0; c < 3; ++c) {
                uint64_t sum = 0;
                int count = 0;
                // Blocks are cut at the right and bottom edges: column 100 covers one pixel column
                // and row 2 one pixel row, so the corner block has a count of 1.
                for (int j = y * 3; j < std::min(7, y * 3 + 3); ++j) {
                    for (int i = x * 3; i < std::min(301, x * 3 + 3); ++i) {
                        sum += host.Sample(c, 2 + i, 1 + j);
                        ++count;
                    }
                }
                ASSERT_EQ(Stored(buffer, c, x, y), sum / count) << c << "," << x << "," << y;
            }
        }
    }

    // At scale 1 the unscaled buffer reads like a scaled one.
    host.requests.clear();
    PreviewBufferPS full(wxRect(0, 0, 300, 2), 1, LayoutInterleaved, plugInModeRGB48, &host.record,
                         true);
    ASSERT_TRUE(full.Load());
    EXPECT_EQ(host.requests, (std::vector<wxRect>{wxRect(0, 0, 300, 2)}));
}

TEST(PreviewBufferPSTest, MasksComeFromTheSelectionTheTransparencyOrAreFull) {
    Host host;
    host.Document(plugInModeRGBColor, 8, 4, 3, 1);
    PreviewBufferPS none(wxRect(1, 1, 5, 3), 1, &host.record, false);
    ASSERT_TRUE(none.Load());
    EXPECT_TRUE(host.requests.empty()) << "no host call without selection or transparency";
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            ASSERT_EQ(Stored(none, 0, x, y), 255u);
        }
    }

    host.record.haveMask = true;
    host.selection.resize(32);
    for (int i = 0; i < 32; ++i) {
        host.selection[i] = static_cast<unsigned char>(i * 5);
    }
    PreviewBufferPS selection(wxRect(2, 0, 6, 4), 2, &host.record, false);
    ASSERT_TRUE(selection.Load());
    // Stored (1, 1) is document pixel (2 + 2, 0 + 2), index 20, value 100.
    EXPECT_EQ(Stored(selection, 0, 1, 1), host.selection[2 * 8 + 4]);
    PreviewBufferPS reduced(wxRect(0, 0, 8, 4), 2, &host.record, true);
    ASSERT_TRUE(reduced.Load());
    // The four pixels sum to 130, and 130 / 4 is cut to 32.
    EXPECT_EQ(Stored(reduced, 0, 1, 0), (10u + 15 + 50 + 55) / 4);

    // A 16-bit layer's transparency plane follows its colour planes.
    Host layer;
    layer.Document(plugInModeRGB48, 4, 1, 4, 2);
    layer.samples = {0, 0, 0, 32768, 0, 0, 0, 16384, 0, 0, 0, 1, 0, 0, 0, 32767};
    layer.record.filterCase = filterCaseEditableTransparencyNoSelection;
    layer.record.inTransparencyMask = 1;
    layer.record.inLayerPlanes = 3;
    PreviewBufferPS alpha(wxRect(0, 0, 4, 1), 1, &layer.record, false);
    ASSERT_TRUE(alpha.Load());
    // Values from 0 to 32768 map to 0 to 255 rounded down: 16384 gives 127.5, stored as 127, and
    // 32767 just misses 255.
    EXPECT_EQ(Stored(alpha, 0, 0, 0), 255u);
    EXPECT_EQ(Stored(alpha, 0, 1, 0), 127u);
    EXPECT_EQ(Stored(alpha, 0, 2, 0), 0u);
    EXPECT_EQ(Stored(alpha, 0, 3, 0), 254u);
}

TEST(PreviewBufferPSTest, RefusedEmptyAndOverlappingReadsFailTheLoad) {
    Host host;
    host.Document(plugInModeRGBColor, 8, 4, 3, 1);
    PreviewBufferPS buffer(wxRect(0, 0, 8, 4), 1, LayoutInterleaved, plugInModeRGBColor,
                           &host.record, false);
    host.answer = memFullErr;
    EXPECT_FALSE(buffer.Load());
    EXPECT_FALSE(buffer.IsValid());
    host.answer = noErr;
    host.withoutData = true;
    EXPECT_FALSE(buffer.Load()) << "a request answered without data loads nothing";
    // With a selection present the mask buffer has to ask the host, so it meets the missing data
    // too.
    host.record.haveMask = true;
    PreviewBufferPS selection(wxRect(0, 0, 8, 4), 1, &host.record, false);
    EXPECT_FALSE(selection.Load());
    host.withoutData = false;

    // A load entered while the host is inside a read fails and leaves the
    // record alone.
    PreviewBufferPS other(wxRect(2, 2, 2, 2), 1, LayoutInterleaved, plugInModeRGBColor,
                          &host.record, false);
    // Starts as true, so the check below also fails if the hook was not run.
    bool inner = true;
    wxRect innerRequest;
    host.during = [&] {
        inner = other.Load();
        // Read after the inner attempt: the outer request must still be in the record, not (2, 2,
        // 2, 2).
        innerRequest = PSDimGetInRect(&host.record);
    };
    EXPECT_TRUE(buffer.Load());
    EXPECT_FALSE(inner);
    EXPECT_EQ(innerRequest, wxRect(0, 0, 8, 4));
    EXPECT_TRUE(other.Load()) << "the next load succeeds";

    PreviewBufferPS unsupported(wxRect(0, 0, 8, 4), 1, LayoutInterleaved, plugInModeIndexedColor,
                                &host.record, false);
    EXPECT_FALSE(unsupported.Load());
}

}  // namespace preview_buffer_ps_test
