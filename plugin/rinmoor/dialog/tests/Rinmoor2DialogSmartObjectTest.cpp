// The smart-filter mode over a fake of the host's action suites: whether the
// target layer is a smart object, the warning with its not-again choice, the
// state a re-opened smart filter brings back and what OK stores for the next.
#include <gtest/gtest.h>

#include <string>

#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/PreviewChildRect.h"
#include "plugin/rinmoor/dialog/tests/DialogTesting.h"
#include "plugin/rinmoor/dialog/tests/FakeActionSuites.h"

namespace rinmoor_dialog_smart_test {

using namespace rinmoor_dialog_testing;
using rinmoor_fake_actions::Failing;

// Opens the dialog over faked host suites and compares what it leaves behind with a table of
// cases. A test builds an Environment from preference text, then a Session, sets up the fake,
// offers it through the host record, and only then calls Open, because detection, warnings and
// restoring happen during opening. Results are read from smartLayerMode, the fake's counters, the
// Session's parameters and the configuration. smartLayerMode and the fake's state outlive a single
// dialog, so the fixture puts both back after each test.
const char kCount[] = "Rinmoor_2_0.Ctrl.NR.msr.RectCnt";
const char kImgSize[] = "Rinmoor_2_0.Ctrl.NR.msr.Rect.ImgSize";
// A prefix: the rectangle's index is appended, so the first one is stored under the name ending in
// "Rect.0".
const char kRect[] = "Rinmoor_2_0.Ctrl.NR.msr.Rect.";
// Also a prefix, completed by the case name, such as "LastReloadedRect", before it is looked up as
// a translation.
const char kStatus[] = "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Status.";
// Turns off both warnings, so that Open does not stop at a message box in tests that have nothing
// to answer it.
const char kQuiet[] = "AutoLoad=0\nshowWarningSmartObject=0\nShowWarningSLImgSizeChange=0\n";

// Packs four characters into one number with the first in the top byte, so "Lyr " becomes
// 0x4C797220. The array type takes exactly four characters and the terminator; text of another
// length does not compile. The casts to uint8_t keep a negative char from spreading its sign into
// the higher bytes.
constexpr uint32 Code(const char (&text)[5]) {
    return uint32(uint8_t(text[0])) << 24 | uint32(uint8_t(text[1])) << 16 |
           uint32(uint8_t(text[2])) << 8 | uint32(uint8_t(text[3]));
}

class Rinmoor2DialogSmartObjectTest : public ::testing::Test {
protected:
    void SetUp() override { rinmoor_fake_actions::Reset(); }
    void TearDown() override {
        // A mode left at true would reach the next test, since a dialog opened without the basic
        // suite keeps the value it finds.
        smartLayerMode = false;
        rinmoor_fake_actions::Reset();
    }
    // Call this before Open. The record gets a pointer to the fake's own object, so nothing has to
    // be freed afterwards.
    static void OfferSuites(Session& run) {
        run.host.Record()->sSPBasic = &rinmoor_fake_actions::basic;
    }
};

// Any refused step gives normal mode; nothing acquired, made or got is kept.
TEST_F(Rinmoor2DialogSmartObjectTest, DetectionAsksForTheTargetLayersSmartObjectKey) {
    struct Case {
        bool smart;
        Failing failing;
        bool expected;
    };
    // The first two rows are the plain answers. The other eight keep the layer smart, so an
    // expected false can come only from the step that was refused.
    const Case cases[] = {
        {true, Failing::None, true},
        {false, Failing::None, false},
        {true, Failing::DescriptorSuite, false},
        {true, Failing::ReferenceSuite, false},
        {true, Failing::ControlSuite, false},
        {true, Failing::MakeReference, false},
        {true, Failing::PutEnumerated, false},
        {true, Failing::GetDescriptor, false},
        {true, Failing::StringToKey, false},
        {true, Failing::HasKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "smart " << c.smart << " failing " << int(c.failing));
        Environment env(kQuiet);
        Session run;
        // SetUp runs once for the whole test and not for each row, so every row starts the fake
        // afresh.
        rinmoor_fake_actions::Reset(c.smart);
        rinmoor_fake_actions::state.failing = c.failing;
        OfferSuites(run);
        // Starting from the opposite of the expected value makes a row fail if Open leaves the
        // mode untouched.
        smartLayerMode = !c.expected;
        auto dialog = run.Open();
        EXPECT_EQ(smartLayerMode, c.expected);
        const rinmoor_fake_actions::State& host = rinmoor_fake_actions::state;
        // The three counters must be back at zero on every row, also when a late step such as
        // HasKey is refused after the earlier ones have succeeded.
        EXPECT_EQ(host.acquired, 0) << "the suites are released";
        EXPECT_EQ(host.references, 0) << "the reference is freed";
        EXPECT_EQ(host.descriptors, 0) << "the layer's descriptor is freed";
        // The recorded request is compared only when nothing was refused, because a refused step
        // can keep the later ones from being reached.
        if (c.failing == Failing::None) {
            EXPECT_EQ(host.desiredClass, Code("Lyr "));
            EXPECT_EQ(host.enumType, Code("Ordn"));
            EXPECT_EQ(host.enumValue, Code("Trgt"));
            EXPECT_EQ(host.stringID, "smartObject");
        }
    }
}

TEST_F(Rinmoor2DialogSmartObjectTest, HostWithoutTheBasicSuiteKeepsTheLastRunsMode) {
    // Both values are tried, since a single one could not tell a kept mode from one that is forced
    // to true or to false. This differs from a refused step, which sets the mode to false.
    for (const bool previous : {true, false}) {
        Environment env(kQuiet);
        Session run;
        run.host.Record()->sSPBasic = nullptr;
        smartLayerMode = previous;
        auto dialog = run.Open();
        EXPECT_EQ(smartLayerMode, previous);
    }
}

TEST_F(Rinmoor2DialogSmartObjectTest, WarningAtOpeningWithItsNotAgainChoice) {
    struct Case {
        bool smart;
        const char* preference;
        int answer;
        int shown;
        bool showAfter;
    };
    // Answer 5113 is the one that turns the preference off, while 5100 leaves it on. In the rows
    // that expect no box the answer goes unused, and answered must stay 0.
    const Case cases[] = {
        {true, "", 5100, 1, true},
        {true, "", 5113, 1, false},
        {true, "showWarningSmartObject=0\n", 5100, 0, false},
        {false, "", 5100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "smart " << c.smart << " '" << c.preference << "' " << c.answer);
        Environment env(std::string("AutoLoad=0\n") + c.preference);
        Session run;
        rinmoor_fake_actions::Reset(c.smart);
        OfferSuites(run);
        // This has to exist before Open, because the warning is shown modally while the dialog is
        // opening.
        ModalAnswerer<MessageDialog> answer([&](MessageDialog& box) { box.EndModal(c.answer); });
        auto dialog = run.Open();
        EXPECT_EQ(answer.answered, c.shown);
        EXPECT_FALSE(dialog->hasOpenDialog());
        // The default of true means that a missing entry counts as "show", so a row expecting true
        // passes whether or not the entry was written.
        EXPECT_EQ(env.config->ReadBool("showWarningSmartObject", true), c.showAfter);
    }
}

// A re-opened smart filter starts in the reduce step; with its stored
// automatic mode 0 its rectangles come back, rescaled to a changed image, and
// the status says which case applies.
TEST_F(Rinmoor2DialogSmartObjectTest, ReopenedFilterRestoresItsRectanglesAndSaysHow) {
    const wxColour grey(179, 179, 179, 255), green(87, 203, 17, 255);
    struct Case {
        long autoMode;
        wxSize stored;  // (0, 0): no stored size
        int rects;
        const char* preference;
        int answer;
        const char* status;  // null: not a restored status
        wxColour colour;
        int warnings;
        bool warnAfter;
        size_t expectedRects;
        int rectState;
    };
    // The image is 200x150, so a stored 400x300 counts as changed. The first three rows share the
    // status and the rescaling and differ only in the warning: shown and kept, shown and switched
    // off by 5113, or not shown because of the preference. A matching or absent stored size gives
    // no warning.
    const Case cases[] = {
        {0, wxSize(400, 300), 2, "", 5100, "LastReloadedSizeChanged", grey, 1, true, 2, 0},
        {0, wxSize(400, 300), 2, "", 5113, "LastReloadedSizeChanged", grey, 1, false, 2, 0},
        {0, wxSize(400, 300), 2, "ShowWarningSLImgSizeChange=0\n", 5100, "LastReloadedSizeChanged",
         grey, 0, false, 2, 0},
        {0, wxSize(200, 150), 2, "", 5100, "LastReloadedRect", grey, 0, true, 2, 0},
        {0, wxSize(0, 0), 1, "", 5100, "LastReloadedRect", grey, 0, true, 1, 0},
        {0, wxSize(0, 0), 0, "", 5100, "LastReloaded", green, 0, true, 0, 0},
        // Another stored mode measures again: the stored rectangles go.
        {2, wxSize(200, 150), 2, "", 5100, nullptr, grey, 0, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.autoMode << " stored " << c.stored.x << "x" << c.stored.y
                     << " rects " << c.rects << " '" << c.preference << "' " << c.answer);
        Environment env(std::string("AutoLoad=0\nshowWarningSmartObject=0\n") + c.preference);
        Session run(200, 150);
        rinmoor_fake_actions::Reset(true);
        OfferSuites(run);
        run.params.SetIntParam("profile_is_auto", c.autoMode, false);
        run.params.SetIntParam(kCount, c.rects, false);
        // A zero width stands for "no stored size", so the parameter is left out and not written
        // as 0x0. The rectangles are then expected back unscaled.
        if (c.stored.x > 0) {
            run.params.SetSizeParam(kImgSize, c.stored);
        }
        // The rectangles start at x 100 and 160 and end at 140 and 200, so they fit the 200x150
        // image even when no rescaling takes place.
        for (int i = 0; i < c.rects; ++i) {
            run.params.SetRectParam(wxString::Format("%s%d", kRect, i),
                                    wxRect(100 + 60 * i, 60, 40, 32));
        }
        ModalAnswerer<MessageDialog> answer([&](MessageDialog& box) { box.EndModal(c.answer); });
        auto dialog = run.Open();
        EXPECT_EQ(dialog->GetStep(), 1);
        EXPECT_EQ(answer.answered, c.warnings);
        EXPECT_EQ(env.config->ReadBool("ShowWarningSLImgSizeChange", true), c.warnAfter);
        EXPECT_EQ(dialog->GetRectState(), c.rectState);
        ASSERT_EQ(dialog->GetRectList()->GetCount(), c.expectedRects);
        if (c.status) {
            EXPECT_EQ(run.params.GetStringParam("profile_status"),
                      Translation::GetString(wxString(kStatus) + c.status));
            wxColour colour;
            ASSERT_TRUE(run.params.GetColorParam("profile_status_col", &colour));
            EXPECT_EQ(colour, c.colour);
        } else {
            // GetIntParam with an output argument tells by its result whether the parameter
            // exists, so false shows that the count was removed and not merely set to 0.
            long count = 0;
            EXPECT_FALSE(run.params.GetIntParam(kCount, &count));
        }
        if (c.expectedRects > 0) {
            const auto* first =
                dynamic_cast<const PreviewChildRect*>(*dialog->GetRectList()->begin());
            ASSERT_NE(first, nullptr);
            const wxSize from = c.stored.x > 0 ? c.stored : wxSize(200, 150);
            // With 400x300 stored, the first rectangle (100, 60, 40, 32) must come back as (50,
            // 30, 20, 16). The product is formed before the division because 200 / 400 alone would
            // be 0 in integers.
            EXPECT_EQ(first->GetSelectionRect(), wxRect(100 * 200 / from.x, 60 * 150 / from.y,
                                                        40 * 200 / from.x, 32 * 150 / from.y));
            EXPECT_EQ(run.params.GetIntParam("Rinmoor_2_0.Ctrl.NR.msr.method"), 1)
                << "the manual page shows the restored rectangles";
        }
    }
}

// OK on a smart filter applies in place (5100, whatever "Layer" says) and,
// when the rectangles changed, stores exactly the current ones at the current
// image size; unchanged ones are left as stored.
TEST_F(Rinmoor2DialogSmartObjectTest, OkStoresTheCurrentRectanglesForTheNextRun) {
    for (const bool change : {true, false}) {
        SCOPED_TRACE(change ? "changed" : "unchanged");
        Environment env(
            "AutoLoad=0\nLayer=1\nshowWarningSmartObject=0\n"
            "ShowWarningSLImgSizeChange=0\n");
        Session run(200, 150);
        rinmoor_fake_actions::Reset(true);
        OfferSuites(run);
        run.params.SetIntParam("profile_is_auto", 0, false);
        run.params.SetIntParam(kCount, 3, false);
        run.params.SetSizeParam(kImgSize, wxSize(400, 300));
        // Stored at x 20, 120 and 220 for a 400x300 image, these are halved on opening to (10, 20,
        // 30, 30), (60, 20, 30, 30) and (110, 20, 30, 30).
        for (int i = 0; i < 3; ++i) {
            run.params.SetRectParam(wxString::Format("%s%d", kRect, i),
                                    wxRect(20 + 100 * i, 40, 60, 60));
        }
        auto dialog = run.Open();
        ASSERT_EQ(dialog->GetRectList()->GetCount(), 3u);
        if (change) {
            // The first is deleted and one drawn.
            (*dialog->GetRectList()->begin())->Select(wxRect(), true);
            dialog->DeleteRectangles(false, true);
            ASSERT_NE(dialog->AddMeasureRect(wxRect(150, 100, 30, 20)), nullptr);
        }
        EXPECT_EQ(RunModal(*dialog, [&] { Click(*dialog, Rinmoor2Dialog::ResultApply); }), 5100);
        wxSize size;
        ASSERT_TRUE(run.params.GetSizeParam(kImgSize, &size));
        wxRect rect;
        if (change) {
            EXPECT_EQ(size, wxSize(200, 150));
            EXPECT_EQ(run.params.GetIntParam(kCount), 3);
            // The two remaining rectangles move down to indices 0 and 1 in their halved form, and
            // the drawn one follows as given, being in current image pixels already. The count is
            // 3 before and after, so only the rectangles and the size prove that the store was
            // rewritten.
            const wxRect expected[] = {{60, 20, 30, 30}, {110, 20, 30, 30}, {150, 100, 30, 20}};
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(run.params.GetRectParam(wxString::Format("%s%d", kRect, i), &rect));
                EXPECT_EQ(rect, expected[i]) << i;
            }
        } else {
            // Size and rectangles belong together: the old coordinates are right only beside the
            // old 400x300. Replacing one without the other would make the next opening scale them
            // wrongly.
            EXPECT_EQ(size, wxSize(400, 300));
            ASSERT_TRUE(run.params.GetRectParam(wxString(kRect) + "0", &rect));
            EXPECT_EQ(rect, wxRect(20, 40, 60, 60));
        }
        // Index 3 must be absent in both runs, since rectangles past the count would be stale
        // entries in the store.
        EXPECT_FALSE(run.params.GetRectParam(wxString(kRect) + "3", &rect));
    }
}

}  // namespace rinmoor_dialog_smart_test
