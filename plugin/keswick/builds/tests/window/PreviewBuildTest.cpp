// A whole preview of the applications over an RGB file with a wide-gamut
// profile: its tiles show the file's values in that space.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewTile.h"
#include "platform/hostapi/Types.h"
#include "plugin/keswick/builds/SharpeningBuilds.h"
#include "plugin/keswick/builds/tests/window/CommonForms.h"
#include "plugin/keswick/builds/tests/window/Profiles.h"

namespace keswick_builds_test {

// The cast keeps the sum modulo 256: x 119, y 79, c 2 gives 893, stored as 125. MakeDocument and
// WorstDifference must share this formula, since the expected pixels are worked out again from
// their position rather than read back from the host.
unsigned char DocumentSample(int x, int y, int c) {
    return static_cast<unsigned char>(x * 5 + y * 2 + c * 70);
}

// An 8-bit RGB document of w x h pixels, filtered whole.
void MakeDocument(FakeHost& host, int w, int h) {
    // Packed RGB without row padding; the width is widened first so that the product is taken in
    // size_t.
    std::vector<unsigned char> samples(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                samples[(size_t(y) * w + x) * 3 + c] = DocumentSample(x, y, c);
            }
        }
    }
    host.SetDocument(plugInModeRGBColor, w, h, 3, 1, samples);
    FilterRecord* record = host.Record();
    // The rectangles run top, left, bottom, right, so the height comes before the width: 120 x 80
    // gives {0, 0, 80, 120}. The 16-bit and the 32-bit rectangle must describe the same area.
    record->filterRect = {0, 0, static_cast<int16>(h), static_cast<int16>(w)};
    record->bigDocumentData->filterRect32 = {0, 0, h, w};
}

std::unique_ptr<Preview> MakePreview(wxWindow* parent, FakeHost& host) {
    return std::make_unique<Preview>(parent, wxID_ANY, 1, 1, Preview::MODE_ORIGINAL, host.Record(),
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                     wxPoint(0, 0), wxSize(300, 200), false, Preview::ZOOM_FIXED,
                                     false, Preview::APPEARANCE_DARK, nullptr, "", "");
}

// Tiles are converted piece by piece, so the rounds go on until a full pass finds no tile with
// work left. The limit on rounds ends the loop even if a tile keeps reporting more.
void ConvertAll(Preview& preview) {
    for (int round = 0; round < 10000; ++round) {
        bool more = false;
        for (PreviewTile* tile : preview.GetTiles()) {
            // The call stands before `|| more`; the other way round, the first unfinished tile
            // would keep the later ones from being advanced in that round.
            more = tile->CopyImgPart() || more;
        }
        if (!more) {
            return;
        }
    }
}

// The largest difference between a tile's bitmap and the document's values at
// the tile's place taken through `space` (as they are without one).
int WorstDifference(PreviewTile* tile, const ColourSpace& space) {
    const wxRect rect = *tile->GetRect();
    std::vector<unsigned char> values;
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                values.push_back(DocumentSample(rect.x + x, rect.y + y, c));
            }
        }
    }
    // An empty pointer stands for no space, and Reference must not be called with one because it
    // reads the profile's bytes.
    const std::vector<unsigned char> expected = space ? Reference(space, values) : values;
    const wxImage shown = tile->GetTileBitmap()->ConvertToImage();
    int worst = 0;
    // wxImage data is packed RGB like `expected`, so one index serves both. This holds only while
    // the bitmap has exactly the tile rectangle's size.
    for (size_t i = 0; i < expected.size(); ++i) {
        worst = std::max(worst, std::abs(int(shown.GetData()[i]) - int(expected[i])));
    }
    return worst;
}

TEST(PreviewBuild, TilesShowAnRgbFileInItsOwnColourSpace) {
    lumo::guitest::TestFrame frame;
    FakeHost host;
    MakeDocument(host, 120, 80);
    const ColourSpace wide = WideGamut();
    UseSharpeningBuilds();
    for (bool installed : {true, false}) {
        // Set before the preview is made and its tiles are converted. The second pass clears the
        // space again and so also shows that the first one leaves nothing behind.
        SetGlobalColorSpace(installed ? wide : ColourSpace());
        auto preview = MakePreview(frame.frame(), host);
        ConvertAll(*preview);
        // Without a tile the loop below would pass without comparing anything.
        ASSERT_FALSE(preview->GetTiles().empty());
        for (PreviewTile* tile : preview->GetTiles()) {
            ASSERT_NE(tile->GetTileBitmap(), nullptr);
            EXPECT_EQ(WorstDifference(tile, installed ? wide : ColourSpace()), 0) << installed;
        }
    }
    // The common preview shows the values as they are, space or none.
    UseCommonForms();
    // The last pass above left no space installed, and the check of the common preview means
    // something only with one.
    SetGlobalColorSpace(wide);
    auto common = MakePreview(frame.frame(), host);
    ConvertAll(*common);
    for (PreviewTile* tile : common->GetTiles()) {
        EXPECT_EQ(WorstDifference(tile, ColourSpace()), 0);
    }
    // The space is global and would otherwise reach the tests that run later in this process.
    ReleaseGlobalColorSpace();
}

}  // namespace keswick_builds_test
