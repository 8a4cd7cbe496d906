/*
 * Checks the preview's state through its getters after construction and after calls that change
 * it, without looking at painted pixels. The image comes from the fake host: MakeDocument sets its
 * size, and a preview takes it while it is being built. A document set later is therefore seen
 * only through RereadFilterRecord, which the last test covers. The zoom steps likewise stay empty
 * after construction, until DetermineAllowedScaleFactors or a successful reread fills them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "classic/preview/PreviewBuffer.h"
#include "plugin/pellow/src/preview/tests/PellowPreviewTesting.h"

namespace pellow_preview_window_test {

using pellow_preview_testing::MakePreview;
using pellow_preview_testing::Options;
using pellow_preview_testing::ScaleOf;
using preview_testing::MakeDocument;

class PellowPreviewWindowTest : public ::testing::Test {
protected:
    lumo::guitest::TestFrame frame{wxSize(900, 700)};
    FakeHost host;
};

// A name of up to 70 characters stays whole. A longer one keeps its first 60 and gets " ...",
// followed by the part from the last dot on if that has at most five characters with the dot. So
// ".jpeg" is kept and ".tiff5" dropped, and a lone final dot is kept too. In "x.aaa..." the last
// dot is the second character, so the rest is far too long to be an extension.
TEST(PellowFileNameTest, LongNamesKeepSixtyCharactersAndTheirExtension) {
    const wxString a60(60, 'a');
    struct Case {
        wxString name;
        wxString shown;
    };
    const Case cases[] = {
        {wxString(70, 'n'), wxString(70, 'n')},
        {wxString(66, 'n') + ".tif", wxString(66, 'n') + ".tif"},
        {wxString(71, 'n'), wxString(60, 'n') + " ..."},
        {a60 + wxString(26, 'b') + ".tif", a60 + " ... .tif"},
        {a60 + "b.c.d" + wxString(20, 'e') + ".jpeg", a60 + " ... .jpeg"},
        {a60 + wxString(20, 'b') + ".tiff5", a60 + " ..."},
        {a60 + wxString(20, 'b') + ".", a60 + " ... ."},
        {"x." + a60 + wxString(20, 'b'), "x." + wxString(58, 'a') + " ..."},
        {wxString(""), wxString("")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pellow::Preview::FitFileName(c.name), c.shown) << c.name;
    }
    // 60 + 5 for " ... " + 4 for ".tif". With a five-character extension the result reaches 70,
    // which is still within the limit for whole names.
    EXPECT_EQ(pellow::Preview::FitFileName(a60 + wxString(26, 'b') + ".tif").length(), 69u);
}

TEST_F(PellowPreviewWindowTest, TheSubtitleShowsTheFittedNameAndOnlyGivenLines) {
    MakeDocument(host, 2000, 1000);
    Options o;
    o.framed = true;
    o.zoom = ::Preview::ZOOM_FIT;
    auto preview = MakePreview(frame.frame(), host, o);
    // The baseline, taken before any name or info is set.
    const int bare = preview->GetMaxImageSize().y;

    // The framed fit mode keeps 8 and 6 rows for the lines it shows.
    const struct {
        const char* name;
        const char* info;
        // An info line without a name keeps no rows: 8 + 6 = 14 for both, 8 for the name alone, 0
        // for the info alone.
        int rows;
    } cases[] = {{"photo.tif", "2000 x 1000", 14}, {"photo.tif", "", 8}, {"", "2000 x 1000", 0}};
    for (const auto& c : cases) {
        // One preview serves all the cases, so the second and third also show that rows are given
        // back when a line goes away.
        preview->SetImageInfo(c.name, c.info);
        preview->CalcImgRectMaxSize();
        EXPECT_EQ(preview->GetMaxImageSize().y, bare - c.rows) << c.name << "|" << c.info;
    }
}

TEST_F(PellowPreviewWindowTest, ConstructionTakesWholeRequestsUntilTheStepsAreKnown) {
    // Before the steps exist, n:1 and 1:n are taken as asked, even 1:7, which is not a step. A
    // true fraction such as 2:3, a zero or a negative part gives the fit scale. Without an image
    // the scale is 1:1 whatever was asked.
    struct Case {
        bool image;
        int num, den;
        std::pair<int, int> scale;
    };
    // 2000 x 1000 in 400 x 300: the fit scale is 1:5.
    const Case cases[] = {
        {true, 1, 4, {1, 4}}, {true, 3, 1, {3, 1}},  {true, 1, 7, {1, 7}},  {true, 2, 3, {1, 5}},
        {true, 0, 0, {1, 5}}, {true, 1, -2, {1, 5}}, {false, 1, 4, {1, 1}}, {false, 2, 3, {1, 1}},
    };
    for (const Case& c : cases) {
        MakeDocument(host, c.image ? 2000 : 0, c.image ? 1000 : 0);
        Options o;
        o.num = c.num;
        o.den = c.den;
        auto preview = MakePreview(frame.frame(), host, o);
        EXPECT_EQ(ScaleOf(*preview), c.scale) << c.image << " " << c.num << ":" << c.den;
    }
}

TEST_F(PellowPreviewWindowTest, BaseTilesSpan512BufferPixels) {
    MakeDocument(host, 2000, 1000);
    for (int den : {1, 2}) {
        Options o;
        o.size = wxSize(800, 600);
        o.den = den;
        auto preview = MakePreview(frame.frame(), host, o);
        ASSERT_FALSE(preview->GetOrigBuffers().IsEmpty());
        int widest = 0;
        for (PreviewBuffer* buffer : preview->GetOrigBuffers()) {
            // The widest tile is compared because 2000 is no multiple of 512 or 1024, so a tile at
            // the image's edge may be narrower.
            widest = std::max(widest, buffer->GetRect().width);
        }
        // GetRect counts image pixels: at 1:2 a buffer of 512 pixels covers 1024 of them.
        EXPECT_EQ(widest, 512 * den);
    }
}

TEST_F(PellowPreviewWindowTest, TheToggleAsksTheOwnerAndKeepsTheSteps) {
    MakeDocument(host, 4401, 10);
    auto preview = MakePreview(frame.frame(), host, Options());
    preview->DetermineAllowedScaleFactors();
    // A copy of the list, so the comparison after the toggle is against the old steps.
    const auto steps = preview->GetAllowedScaleFactors();
    const wxSize size = preview->GetSize();
    int kind = 0, id = 0, count = 0;
    // Command events travel up from a child window to its parents, which is how the frame gets to
    // see this one.
    frame.frame()->Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent& event) {
        kind = event.GetInt();
        id = event.GetId();
        ++count;
    });
    preview->ToggleShowHidePanels();
    // No event loop runs in between, so the notice must have been handled before
    // ToggleShowHidePanels returns. The preview leaves its own size and steps alone.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(kind, pellow::Preview::NOTIFY_TOGGLE_PANELS);
    EXPECT_EQ(id, 1001);
    EXPECT_EQ(preview->GetAllowedScaleFactors(), steps);
    EXPECT_EQ(preview->GetSize(), size);
}

TEST_F(PellowPreviewWindowTest, ReadingTheRecordAnewTakesItsFirstImageOnly) {
    Options o;
    o.mode = ::Preview::MODE_SPLIT_VERT;
    o.zoom = ::Preview::ZOOM_FIT;
    // No document has been made yet, so this preview starts without an image.
    auto preview = MakePreview(frame.frame(), host, o);
    ASSERT_FALSE(preview->IsImageValid());

    // No pixel yet: nothing changes.
    MakeDocument(host, 0, 10);
    preview->RereadFilterRecord();
    EXPECT_FALSE(preview->IsImageValid());
    EXPECT_TRUE(preview->GetAllowedScaleFactors().empty());

    MakeDocument(host, 4401, 10);
    preview->RereadFilterRecord();
    ASSERT_TRUE(preview->IsImageValid());
    EXPECT_EQ(preview->GetFilterRect(), wxRect(0, 0, 4401, 10));
    // The reread works out the steps by itself: the fit entry, eight scales from 1:10 to 1:1, and
    // 3:1. The scale is 4401 / 400 rounded up, 1:12.
    EXPECT_EQ(preview->GetAllowedScaleFactors().size(), 10u);
    EXPECT_EQ(ScaleOf(*preview), std::make_pair(1, 12));
    EXPECT_NE(preview->GetSeparator(), nullptr);
    EXPECT_FALSE(preview->GetTiles().IsEmpty());

    // A second image in the record is not taken while the first is shown.
    MakeDocument(host, 300, 200);
    preview->RereadFilterRecord();
    // Had the 300 x 200 image been taken, the rectangle would have changed and just three steps
    // would be left.
    EXPECT_EQ(preview->GetFilterRect(), wxRect(0, 0, 4401, 10));
    EXPECT_EQ(preview->GetAllowedScaleFactors().size(), 10u);
}

}  // namespace pellow_preview_window_test
