/*
 * Paints an inverting preview in a real frame and compares what the screen shows with the host's
 * samples. Each test stores the filter's settings, makes the preview, shows the frame, waits until
 * every tile has its filtered bitmap and then reads the window back. Painting completes through
 * the event loop, so the checks flush events and take a new picture until it matches or the time
 * runs out. Image pixel (x, y) is found at the image rectangle's origin plus (x, y).
 */
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <vector>

#include "classic/params/DynamicParametersCommon.h"
#include "classic/preview/control/tests/PreviewTesting.h"
#include "classic/preview/filtering/InvertFilter.h"

namespace preview_window_test {

using preview_testing::MakeDocument;
using preview_testing::MakePreview;
using preview_testing::Options;
using preview_testing::SampleAt;

// What the screen shows of the window's client area.
wxImage ReadBack(wxWindow* window) {
    const wxSize size = window->GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC client(window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    // The bitmap is taken out of the DC first, so that the drawing is complete and the bitmap is
    // free for the conversion.
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// The tiles' continuation events arrive through the event loop.
bool WaitForFilteredTiles(Preview& preview) {
    // The tile list is read again at each poll, so replaced tiles are picked up; an empty list
    // counts as done.
    return lumo::guitest::WaitFor([&] {
        for (PreviewTile* tile : preview.GetTiles()) {
            if (tile->GetFilteredBitmap() == nullptr) {
                return false;
            }
        }
        return true;
    });
}

TEST(PreviewWindowTest, AFilteredPreviewPaintsTheInvertedImage) {
    lumo::guitest::TestFrame frame(wxSize(320, 260));
    FakeHost host;
    MakeDocument(host, 150, 100);
    DynamicParametersCommon store;
    // At 255 with the checkbox on, a sample s is expected on the screen as 255 - s.
    store.SetIntParam("slider_invert", 255, false);
    store.SetIntParam("checkbox_invert", 1, false);
    InvertFilterPrev filter(&store, wxSize(150, 100), wxRect(0, 0, 150, 100), plugInModeRGBColor);
    Options o;
    o.size = wxSize(200, 160);
    o.mode = Preview::MODE_FILTERED;
    o.filter = &filter;
    auto preview = MakePreview(frame.frame(), host, o);
    ASSERT_TRUE(frame.Show());
    // The frame gives its only child the whole client area; the image is centred in it.
    const wxRect area = preview->GetImageRect();
    const wxSize client = preview->GetClientSize();
    // For example, a client of 320 x 260 puts the image's origin at (85, 80).
    ASSERT_EQ(area, wxRect((client.x - 150) / 2, (client.y - 100) / 2, 150, 100));
    ASSERT_TRUE(WaitForFilteredTiles(*preview));
    preview->Refresh();
    preview->Update();
    wxImage shown;
    // Captures shown by reference: the picture that passes stays in it, and the loops below test
    // further pixels of that same picture.
    const auto matches = [&] {
        lumo::guitest::Flush();
        shown = ReadBack(preview.get());
        return shown.GetRed(area.x + 10, area.y + 10) == 255 - SampleAt(10, 10, 0);
    };
    ASSERT_TRUE(lumo::guitest::WaitFor(matches, 20.0));
    // First and last pixel plus one inside; (149, 99) is the last column and row of 150 x 100.
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(149, 99), wxPoint(77, 51)}) {
        const int x = area.x + p.x, y = area.y + p.y;
        EXPECT_EQ(shown.GetRed(x, y), 255 - SampleAt(p.x, p.y, 0)) << p.x << "," << p.y;
        EXPECT_EQ(shown.GetGreen(x, y), 255 - SampleAt(p.x, p.y, 1)) << p.x << "," << p.y;
        EXPECT_EQ(shown.GetBlue(x, y), 255 - SampleAt(p.x, p.y, 2)) << p.x << "," << p.y;
    }
    // Around the image: the background.
    const wxColour ground = preview->GetBGCol();
    EXPECT_EQ(shown.GetRed(3, 3), ground.Red());
    EXPECT_EQ(shown.GetGreen(client.x - 2, client.y - 2), ground.Green());

    // The original mode shows the host's samples.
    preview->SetMode(Preview::MODE_ORIGINAL);
    // Update() paints only what is already invalid, and no Refresh() is called here, so the mode
    // change has to invalidate the view.
    preview->Update();
    const auto original = [&] {
        lumo::guitest::Flush();
        shown = ReadBack(preview.get());
        return shown.GetRed(area.x + 10, area.y + 10) == SampleAt(10, 10, 0);
    };
    EXPECT_TRUE(lumo::guitest::WaitFor(original, 20.0));
    EXPECT_EQ(shown.GetBlue(area.x + 140, area.y + 90), SampleAt(140, 90, 2));
}

// Which image pixels of a split view show the inverted and which the host's
// samples, for the straight modes and an oblique free-angle line.
TEST(PreviewWindowTest, ASplitViewShowsEachImageOnItsSide) {
    lumo::guitest::TestFrame frame(wxSize(320, 260));
    FakeHost host;
    MakeDocument(host, 150, 100);
    DynamicParametersCommon store;
    store.SetIntParam("slider_invert", 255, false);
    store.SetIntParam("checkbox_invert", 1, false);
    InvertFilterPrev filter(&store, wxSize(150, 100), wxRect(0, 0, 150, 100), plugInModeRGBColor);
    Options o;
    o.size = wxSize(200, 160);
    o.mode = Preview::MODE_SPLIT_VERT;
    o.filter = &filter;
    auto preview = MakePreview(frame.frame(), host, o);
    ASSERT_TRUE(frame.Show());
    ASSERT_NE(preview->GetSeparator(), nullptr);
    ASSERT_TRUE(WaitForFilteredTiles(*preview));
    const wxRect area = preview->GetImageRect();
    // 255 is odd, so no whole sample s equals 255 - s and a pixel cannot pass both tests.
    const auto inverted = [](const wxImage& shown, wxPoint at, wxPoint p) {
        return shown.GetRed(at.x + p.x, at.y + p.y) == 255 - SampleAt(p.x, p.y, 0);
    };
    const auto original = [](const wxImage& shown, wxPoint at, wxPoint p) {
        return shown.GetRed(at.x + p.x, at.y + p.y) == SampleAt(p.x, p.y, 0);
    };
    // In each case, facing along the line, the filtered side lies to the left. The straight cases
    // only pin the line between columns 70 and 80 or rows 40 and 60. The oblique line is at x = 30
    // + 0.9 * y: at y = 40 that is 66, so (100, 40) is filtered; at y = 60 it is 84, so (40, 60)
    // is not.
    struct Case {
        const char* what;
        Preview::PreviewMode mode;
        wxPoint p1, p2;  // for the free angle only
        std::vector<wxPoint> filtered, unfiltered;
    } cases[] = {
        {"vertical line, drawn downward",
         Preview::MODE_SPLIT_VERT,
         {},
         {},
         {{80, 10}, {149, 99}},
         {{0, 0}, {70, 90}}},
        {"horizontal line, drawn leftward",
         Preview::MODE_SPLIT_HORIZ,
         {},
         {},
         {{10, 60}, {149, 99}},
         {{0, 0}, {140, 40}}},
        // From (30, 0) down to (120, 100): the filtered side is the upper right
        // (clear of the zoom badge in the top-right corner).
        {"oblique free-angle line",
         Preview::MODE_SPLIT_FREE,
         {30, 0},
         {120, 100},
         {{140, 35}, {100, 40}, {60, 5}},
         {{5, 90}, {40, 60}, {100, 95}}},
    };
    for (const Case& c : cases) {
        preview->SetMode(c.mode);
        if (c.mode == Preview::MODE_SPLIT_FREE) {
            preview->GetSeparator()->SetPoints(c.p1, c.p2);
        }
        preview->Refresh();
        preview->Update();
        wxImage shown;
        // All the points are tested on one picture, so a pass cannot be put together from two
        // paints.
        const auto painted = [&] {
            lumo::guitest::Flush();
            shown = ReadBack(preview.get());
            for (const wxPoint& p : c.filtered) {
                if (!inverted(shown, area.GetTopLeft(), p)) {
                    return false;
                }
            }
            for (const wxPoint& p : c.unfiltered) {
                if (!original(shown, area.GetTopLeft(), p)) {
                    return false;
                }
            }
            return true;
        };
        EXPECT_TRUE(lumo::guitest::WaitFor(painted, 20.0)) << c.what;
    }
}

}  // namespace preview_window_test
