/*
 * Checks two independent settings of a Preview: the effective mouse mode, which results from the
 * chosen mode, the zoom and the held keys, and the layout mode, which decides how much of the
 * window each image gets. SetMouseMode stores the choice, SetTmpMouseMode then applies a word of
 * key bits, and GetTmpMouseMode reports the outcome.
 */
#include <gtest/gtest.h>

#include "classic/preview/control/tests/PreviewTesting.h"

namespace preview_mode_test {

using preview_testing::MakeDocument;
using preview_testing::MakePreview;
using preview_testing::Options;

constexpr long kCmd = PreviewKeyCommand, kSpace = PreviewKeySpace;

TEST(PreviewModeTest, TheEffectiveMouseModeFollowsKeysAndZoom) {
    lumo::guitest::TestFrame frame(wxSize(400, 300));
    FakeHost host;
    MakeDocument(host, 500, 500);
    struct Case {
        Preview::MouseMode mode;
        Preview::PreviewZoom zoom;
        long keys;
        Preview::MouseMode effective;
    };
    // Space turns a tool into panning at a fixed or continuous zoom. At fit, MOUSE_TOOL stays as
    // it is and MOUSE_TOOL_ZOOMED falls back to the pointer. Command swaps pan and pointer, and
    // Command with Space gives the loupe.
    const Case cases[] = {
        {Preview::MOUSE_STANDARD, Preview::ZOOM_FIT, 0, Preview::MOUSE_POINTER},
        {Preview::MOUSE_STANDARD, Preview::ZOOM_FIXED, kCmd, Preview::MOUSE_PAN},
        {Preview::MOUSE_PAN, Preview::ZOOM_FIXED, 0, Preview::MOUSE_PAN},
        {Preview::MOUSE_PAN, Preview::ZOOM_FIXED, kCmd, Preview::MOUSE_POINTER},
        {Preview::MOUSE_PAN, Preview::ZOOM_FIXED, kCmd | kSpace, Preview::MOUSE_LOUPE},
        {Preview::MOUSE_POINTER, Preview::ZOOM_FIXED, kSpace, Preview::MOUSE_PAN},
        {Preview::MOUSE_LOUPE, Preview::ZOOM_FIT, 0, Preview::MOUSE_LOUPE},
        {Preview::MOUSE_TOOL, Preview::ZOOM_FIXED, 0, Preview::MOUSE_TOOL},
        {Preview::MOUSE_TOOL, Preview::ZOOM_FIXED, kSpace, Preview::MOUSE_PAN},
        {Preview::MOUSE_TOOL, Preview::ZOOM_FIT, kSpace, Preview::MOUSE_TOOL},
        {Preview::MOUSE_TOOL_ZOOMED, Preview::ZOOM_FIT, kSpace, Preview::MOUSE_POINTER},
        {Preview::MOUSE_TOOL_ZOOMED, Preview::ZOOM_CONTINUOUS, kSpace, Preview::MOUSE_PAN},
        {Preview::MOUSE_TOOL_ZOOMED, Preview::ZOOM_FIXED, 0, Preview::MOUSE_TOOL},
    };
    for (const Case& c : cases) {
        Options o;
        o.zoom = c.zoom;
        // A fresh preview for each row keeps the mode and keys of one case out of the next.
        auto preview = MakePreview(frame.frame(), host, o);
        preview->SetMouseMode(c.mode);
        preview->SetTmpMouseMode(c.keys);
        EXPECT_EQ(preview->GetTmpMouseMode(), c.effective)
            << c.mode << " zoom " << c.zoom << " keys " << c.keys;
    }
}

TEST(PreviewModeTest, NoKeySwitchesTheModeWhileAButtonHoldsTheMouse) {
    lumo::guitest::TestFrame frame(wxSize(400, 300));
    FakeHost host;
    MakeDocument(host, 500, 500);
    auto preview = MakePreview(frame.frame(), host, Options());
    ASSERT_TRUE(frame.Show());
    preview->SetMouseMode(Preview::MOUSE_PAN);
    lumo::guitest::SendMouse(preview.get(), wxEVT_LEFT_DOWN, 50, 50);
    ASSERT_TRUE(preview->HasCapture());
    // The press holds the capture, so the key word is ignored; otherwise a pan could turn into a
    // selection halfway through. The same call after the release takes effect.
    preview->SetTmpMouseMode(kCmd);
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_PAN);
    lumo::guitest::SendMouse(preview.get(), wxEVT_LEFT_UP, 50, 50);
    EXPECT_FALSE(preview->HasCapture());
    preview->SetTmpMouseMode(kCmd);
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_POINTER);
}

TEST(PreviewModeTest, DoubleModesHalveTheAreaAndSplitModesKeepIt) {
    lumo::guitest::TestFrame frame(wxSize(500, 400));
    FakeHost host;
    MakeDocument(host, 2000, 2000);
    Options o;
    o.size = wxSize(401, 300);
    auto preview = MakePreview(frame.frame(), host, o);
    EXPECT_EQ(preview->GetImageRect().GetSize(), wxSize(401, 300));
    preview->SetMode(Preview::MODE_DOUBLE_HORIZ);
    // 401 / 2 leaves 200 for each image, with the odd pixel dropped.
    EXPECT_EQ(preview->GetMaxImageSize(), wxSize(200, 300));
    EXPECT_EQ(preview->GetImageRect2().GetSize(), wxSize(200, 300));
    // The visible area shrank with the mode, so a tile outside it would be a leftover of the old
    // layout.
    for (PreviewTile* tile : preview->GetTiles()) {
        EXPECT_TRUE(tile->GetRect()->Intersects(preview->GetVisibleRect()));
    }
    preview->SetMode(Preview::MODE_SPLIT_VERT);
    EXPECT_EQ(preview->GetImageRect().GetSize(), wxSize(401, 300));
    EXPECT_EQ(preview->GetMode(), Preview::MODE_SPLIT_VERT);
}

}  // namespace preview_mode_test
