#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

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
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

TEST(PreviewWindowTest, AFilteredPreviewPaintsTheInvertedImage) {
    lumo::guitest::TestFrame frame(wxSize(320, 260));
    FakeHost host;
    MakeDocument(host, 150, 100);
    DynamicParametersCommon store;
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
    ASSERT_EQ(area, wxRect((client.x - 150) / 2, (client.y - 100) / 2, 150, 100));
    // The tiles' continuation events arrive through the event loop.
    ASSERT_TRUE(lumo::guitest::WaitFor([&] {
        for (PreviewTile* tile : preview->GetTiles()) {
            if (tile->GetFilteredBitmap() == nullptr) {
                return false;
            }
        }
        return true;
    }));
    preview->Refresh();
    preview->Update();
    wxImage shown;
    const auto matches = [&] {
        lumo::guitest::Flush();
        shown = ReadBack(preview.get());
        return shown.GetRed(area.x + 10, area.y + 10) == 255 - SampleAt(10, 10, 0);
    };
    ASSERT_TRUE(lumo::guitest::WaitFor(matches, 20.0));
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
    preview->Update();
    const auto original = [&] {
        lumo::guitest::Flush();
        shown = ReadBack(preview.get());
        return shown.GetRed(area.x + 10, area.y + 10) == SampleAt(10, 10, 0);
    };
    EXPECT_TRUE(lumo::guitest::WaitFor(original, 20.0));
    EXPECT_EQ(shown.GetBlue(area.x + 140, area.y + 90), SampleAt(140, 90, 2));
}

}  // namespace preview_window_test
