// Point numbers in parameter names, the order and look-up of a filter's overlays, and the
// colour a point samples from the preview.
#include <gtest/gtest.h>

#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/PreviewChildRect.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/dialog/ControlPointRecord.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/preview/tests/PellowPreviewTesting.h"

namespace pellow_control_point_record_test {

using pellow::PreviewChildGenericControlPoint;

// The number has to follow a filter name and ".Handle[" and consist of digits alone. A missing
// closing bracket is accepted, as in "[7", but a stray character is not, as in "[3x]". The
// twenty-digit row exceeds a 64-bit long and must give -1 instead of a wrapped number. Real point
// numbers start at 0, which leaves -1 free to mean no number.
TEST(PellowControlPointRecord, PointNumbersComeFromTheNameItself) {
    const struct {
        const char* name;
        long number;
    } rows[] = {
        {"lumo::Velm.Handle[3].Structure", 3},
        {"lumo::Velm.Handle[12]", 12},
        {"lumo::Velm.Handle[0]", 0},
        {"lumo::Velm.Handle[7", 7},
        {"other::Filter.Handle[4].Shadow", 4},
        {"lumo::Velm.HandleCount", -1},
        {"lumo::Velm.Handle[x]", -1},
        {"lumo::Velm.Handle[3x]", -1},
        {"lumo::Velm.Handle[]", -1},
        {"Handle[3]", -1},
        {"lumo::Velm.Handle[99999999999999999999]", -1},
        {"lumo::Velm.Brightness", -1},
        {"", -1},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(pellow::extractCPNumFromName(wxString::FromUTF8(row.name)), row.number)
            << row.name;
    }
    // Ties the parser to HandleName, so a change to the format in one of them alone fails here.
    EXPECT_EQ(pellow::extractCPNumFromName(pellow::HandleName("lumo::Velm", 10) + ".Shadow"), 10)
        << "the names the window writes read back";
}

// Each channel is divided by 255, so 51 becomes 0.2.
TEST(PellowControlPointRecord, ColoursBecomeUnitChannels) {
    const lumoColor colour = pellow::colorWX2Lumo(wxColour(255, 0, 51));
    EXPECT_DOUBLE_EQ(colour.c[0], 1.0);
    EXPECT_DOUBLE_EQ(colour.c[1], 0.0);
    EXPECT_DOUBLE_EQ(colour.c[2], 0.2);
}

// Holds one filter's overlay list, which the tests fill in an order of their choosing. Add neither
// sorts nor rejects a repeated number, so unsorted lists and duplicates can be set up on purpose.
class PellowControlPointListTest : public ::testing::Test {
protected:
    PreviewChildGenericControlPoint* Add(int nr) {
        auto* point = new PreviewChildGenericControlPoint();
        point->SetNr(nr);
        list.Append(point);
        return point;
    }
    std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (PreviewChildObject* object : list) {
            auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
            // An overlay of another class shows up as -100, which cannot be mistaken for the -1
            // that a point may carry.
            numbers.push_back(point != nullptr ? point->GetNr() : -100);
        }
        return numbers;
    }

    PreviewChildObjectList list{0, "lumo::Velm"};
};

TEST_F(PellowControlPointListTest, SortingOrdersByNumber) {
    Add(0);
    Add(2);
    Add(1);
    Add(-1);
    list.Sort(pellow::PreviewChildGenericControlPointCompareNumber);
    EXPECT_EQ(Numbers(), (std::vector<int>{-1, 0, 1, 2}));

    PreviewChildObject* first = *list.begin();
    // This rectangle lives on the stack and is never appended to the list; it serves only as an
    // operand for the comparison.
    PreviewChildRect rect;
    PreviewChildObject* other = &rect;
    // The comparison takes pointers to list entries, hence the extra address operator. Mixed
    // classes and a null argument must compare as equal, in both directions.
    EXPECT_EQ(pellow::PreviewChildGenericControlPointCompareNumber(&first, &other), 0);
    EXPECT_EQ(pellow::PreviewChildGenericControlPointCompareNumber(&other, &first), 0);
    EXPECT_EQ(pellow::PreviewChildGenericControlPointCompareNumber(&first, nullptr), 0);
}

TEST_F(PellowControlPointListTest, LookUpsFindTheFirstPointOfANumber) {
    // The rectangle comes first so that list positions and point numbers differ. It also counts
    // towards the list's length, giving 4 with the three points.
    list.Append(new PreviewChildRect());
    PreviewChildGenericControlPoint* zero = Add(0);
    PreviewChildGenericControlPoint* five = Add(5);
    Add(5);
    EXPECT_EQ(pellow::ControlPointFromNr(&list, 0), zero);
    // Two points carry the number 5, and the earlier one in the list wins.
    EXPECT_EQ(pellow::ControlPointFromNr(&list, 5), five);
    EXPECT_EQ(pellow::ControlPointFromNr(&list, 1), nullptr);
    EXPECT_EQ(pellow::ControlPointFromNr(nullptr, 0), nullptr);

    // Unlike ControlPointFromNr, this look-up also demands a number below the list's length, so 5
    // fails although such a point exists.
    EXPECT_EQ(pellow::ControlPointInRange(&list, 0), zero);
    EXPECT_EQ(pellow::ControlPointInRange(&list, 5), nullptr) << "past the count of 4";
    EXPECT_EQ(pellow::ControlPointInRange(&list, 4), nullptr);
    EXPECT_EQ(pellow::ControlPointInRange(&list, -1), nullptr);
}

// Sets up a document of 300 by 200 behind a view of 200 by 150, so a position can lie within the
// document's width and still outside the view. The document is made before the preview that shows
// it, and ConvertAll has the pixels ready before a test samples them.
class PellowColourSamplingTest : public ::testing::Test {
protected:
    void SetUp() override {
        preview_testing::MakeDocument(host, 300, 200);
        pellow_preview_testing::Options o;
        o.size = wxSize(200, 150);
        preview = pellow_preview_testing::MakePreview(frame.frame(), host, o);
        preview_testing::ConvertAll(*preview);
    }

    // Members are destroyed in reverse order, so the preview goes before the host and the frame it
    // was built on.
    lumo::guitest::TestFrame frame{wxSize(500, 400)};
    FakeHost host;
    std::unique_ptr<pellow::Preview> preview;
};

// In mode 0 the display channels equal the native ones. In mode 2 the first native channel fills
// all four display channels, while the native values stay untouched.
TEST_F(PellowColourSamplingTest, NativeChannelsAndTheirDisplayForm) {
    using preview_testing::SampleAt;
    stExtColourInfo rgb{};
    // An assertion and not an expectation, because the comparisons below mean nothing without a
    // sample.
    ASSERT_TRUE(pellow::SampleColour(preview.get(), wxPoint(5, 6), &rgb, false, 0));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(rgb.native[c], SampleAt(5, 6, c)) << c;
        EXPECT_EQ(rgb.rgb[c], rgb.native[c]) << c;
    }
    EXPECT_EQ(rgb.mode, 0);

    stExtColourInfo grey{};
    ASSERT_TRUE(pellow::SampleColour(preview.get(), wxPoint(5, 6), &grey, false, 2));
    EXPECT_EQ(grey.native[1], SampleAt(5, 6, 1)) << "the native channels stay as read";
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grey.rgb[c], SampleAt(5, 6, 0)) << c;
    }
    EXPECT_EQ(grey.mode, 2);

    ControlPoint point;
    // Setting the sampled record keeps its mode of 2, whereas the wxColour overload below puts it
    // back to 0.
    point.SetColour(&grey);
    stExtColourInfo stored{};
    point.GetColour(&stored);
    EXPECT_EQ(stored.mode, 2);
    point.SetColour(wxColour(1, 2, 3));
    point.GetColour(&stored);
    EXPECT_EQ(stored.mode, 0) << "a plain colour is RGB even in a grey image";
}

TEST_F(PellowColourSamplingTest, NothingWithoutAPixel) {
    stExtColourInfo out{};
    // 77 is a marker: if it is still there after the three failed calls, none of them wrote to the
    // output.
    out.mode = 77;
    EXPECT_FALSE(pellow::SampleColour(nullptr, wxPoint(5, 6), &out, false, 0));
    EXPECT_FALSE(pellow::SampleColour(preview.get(), wxPoint(250, 6), &out, false, 0))
        << "outside the view";
    EXPECT_FALSE(pellow::SampleColour(preview.get(), wxPoint(5, 6), &out, true, 0))
        << "nothing filtered yet";
    EXPECT_EQ(out.mode, 77);
}

}  // namespace pellow_control_point_record_test
