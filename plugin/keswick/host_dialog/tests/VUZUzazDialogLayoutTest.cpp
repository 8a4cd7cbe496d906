// The main window's button bar, keys, selected filter and size rules.
#include <gtest/gtest.h>

#include <map>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"

namespace {

using namespace vuzuzaz;

// Checks the rules behind the main window through free functions, without opening a window: save
// button, bar items, failure messages, shortcuts, filter choice and sizes. Tests that compare
// visible texts use this fixture, because the translations are global state that must be loaded
// first and cleared afterwards; the others are plain tests. Most work through a table of inputs
// and expected results, so a new rule usually means a new row.
class WithTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Translation::Cleanup();
        InitLocalization(wxString::FromUTF8(_folder.path()),
                         wxString::FromUTF8(_folder.path() + "/missing.cfg"));
    }
    void TearDown() override { Translation::Cleanup(); }

    TempFolder _folder;
};

TEST_F(WithTexts, TheSaveButtonAndImageNumberFollowTheImageCount) {
    struct Case {
        int images;
        const char* label;
        const char* toolTip;
        bool enabled;
        bool prevNext;
        const char* number;
    };
    // No image disables the button, one image enables it with the singular texts, and more than
    // one brings the plural texts, the image number and the two arrows.
    const Case cases[] = {
        {0, "SAVE", "Click to apply the filter", false, false, ""},
        {1, "SAVE", "Click to apply the filter", true, false, ""},
        {3, "SAVE ALL", "Click to apply the filter to 3 images", true, true, "1 of 3 Images"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.images);
        const SaveButtonState state = SaveButtonFor(c.images);
        EXPECT_EQ(state.label, c.label);
        EXPECT_EQ(state.toolTip, c.toolTip);
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.showPrevNext, c.prevNext);
        EXPECT_EQ(state.imageNumberText, c.number);
    }
}

TEST_F(WithTexts, TheBarHoldsItsItemsInOrderAndTheBrushOnlyWhenAllowed) {
    using Item = DialogButtonPanelItem;
    // The order matters, since the loop compares the whole sequence of types.
    const std::vector<Item::ButtonType> withBrush = {Item::OK,   Item::Cancel,       Item::Brush,
                                                     Item::Help, Item::Prefs,        Item::SizeGrip,
                                                     Item::Prev, Item::PrevNextText, Item::Next};
    for (bool brush : {true, false}) {
        const auto items = ButtonBarItems(4, brush);
        std::vector<Item::ButtonType> kinds;
        for (const auto& item : items) {
            kinds.push_back(item->type);
            EXPECT_TRUE(item->enabled);
        }
        std::vector<Item::ButtonType> expected = withBrush;
        if (!brush) {
            // Brush stands at index 2, so taking it out leaves the order of the other eight as it
            // was.
            expected.erase(expected.begin() + 2);
        }
        EXPECT_EQ(kinds, expected);
        // Save and cancel come before the brush, so their indexes hold in both rounds. The number
        // text and the next arrow come after it and are counted from the end.
        EXPECT_EQ(items[0]->id, 5100);
        EXPECT_EQ(items[0]->label, "SAVE ALL");
        EXPECT_EQ(items[0]->toolTip, "Click to apply the filter to 4 images");
        EXPECT_EQ(items[1]->toolTip,
                  "Click to exit Keswick 3 without applying a filter to the image");
        // The bar is built with the last number in its text, whereas SaveButtonFor starts with the
        // first, as in "1 of 3 Images".
        EXPECT_EQ(items[items.size() - 2]->label, "4 of 4 Images");
        EXPECT_EQ(items.back()->id, 2033);
    }
}

TEST_F(WithTexts, OneFailedFileNamesItsReasonAndSeveralAreListed) {
    wxArrayString one, two;
    one.Add("a.tif");
    two.Add("a.tif");
    two.Add("b.tif");
    // Code 4 adds a reason when a single file failed and code 9 does not. With two files the same
    // code 4 gives only the list, one name to a line.
    EXPECT_EQ(LoadFailureMessage(one, 4),
              "The file a.tif could not be opened because its file format is not supported.");
    EXPECT_EQ(LoadFailureMessage(one, 9), "The file a.tif could not be opened.");
    EXPECT_EQ(LoadFailureMessage(two, 4), "The following files could not be opened:\na.tif\nb.tif");
}

TEST(VUZUzazKeys, TheTableHoldsTheTwentyFiveShortcutsInOrder) {
    const int cmd = wxACCEL_CMD;
    // Each row holds modifier flags, key code and command id. Plain letters are listed in both
    // cases with one command, and the keypad keys have rows of their own.
    const std::vector<std::tuple<int, int, int>> expected = {
        {cmd | wxACCEL_ALT, '0', 1006},
        {cmd, '0', 1005},
        {cmd, WXK_NUMPAD0, 1005},
        {cmd | wxACCEL_ALT, WXK_NUMPAD0, 1006},
        {0, 'a', 1010},
        {0, 'A', 1010},
        {0, 'h', 1011},
        {0, 'H', 1011},
        {0, 'z', 1012},
        {0, 'Z', 1012},
        {cmd, 'D', 1013},
        {cmd, 'A', 1014},
        {cmd | wxACCEL_SHIFT, 'A', 1016},
        {0, WXK_DELETE, 5107},
        {0, WXK_NUMPAD_DELETE, 5108},
        {0, WXK_BACK, 5109},
        {0, WXK_ESCAPE, 5110},
        {cmd, '+', 5111},
        {cmd, WXK_NUMPAD_ADD, 5112},
        {cmd, '=', 5115},
        {cmd, '-', 5113},
        {cmd, WXK_NUMPAD_SUBTRACT, 5114},
        {0, WXK_SPACE, 5116},
        {0, WXK_RETURN, 5117},
        {0, WXK_NUMPAD_ENTER, 5118},
    };
    const std::vector<wxAcceleratorEntry> entries = AcceleratorEntries();
    // Stops the test on a different size, so the loop cannot index past the end of the expected
    // rows.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].GetFlags(), std::get<0>(expected[i])) << i;
        EXPECT_EQ(entries[i].GetKeyCode(), std::get<1>(expected[i])) << i;
        EXPECT_EQ(entries[i].GetCommand(), std::get<2>(expected[i])) << i;
    }
}

TEST(VUZUzazSelectedFilter, AStoredFilterOfAnotherApplicationIsReplacedAndRewritten) {
    wxArrayString ids;
    ids.Add(kOutputSharpeningFilter);
    struct Case {
        const char* stored;  // null: not stored
        const char* selected;
    };
    // A null row leaves the parameter unset, while the empty string is really stored; both must
    // end with the one filter on offer.
    const Case cases[] = {
        {"KSW_3_0.OutputSharpening", "KSW_3_0.OutputSharpening"},
        {"KSW_3_0.RawPresharpening", "KSW_3_0.OutputSharpening"},
        {"", "KSW_3_0.OutputSharpening"},
        {nullptr, "KSW_3_0.OutputSharpening"},
    };
    for (const Case& c : cases) {
        DynamicParametersHostZUZ parameters;
        if (c.stored) {
            parameters.SetStringParam("SelectedFilter", c.stored, false);
        }
        EXPECT_EQ(SelectedFilterOf(&parameters, ids), c.selected);
        // The function also writes its choice back, so the stored name matches the result even
        // where it was absent or foreign.
        EXPECT_EQ(parameters.GetStringParam("SelectedFilter"), c.selected);
    }
    // With no parameter set there is nothing to read or rewrite, and the filter still comes from
    // the list of ids.
    EXPECT_EQ(SelectedFilterOf(nullptr, ids), kOutputSharpeningFilter);
}

TEST(VUZUzazSizes, PanelWidthByLanguageAndRequestsRaisedToTheMinimum) {
    // The language is matched without regard to case, and one without a width of its own, even an
    // empty one, gets 270.
    const std::map<wxString, int> widths = {{"fr", 320}, {"FR", 320}, {"Fr", 320}, {"it", 300},
                                            {"IT", 300}, {"de", 270}, {"en", 270}, {"", 270}};
    for (const auto& [language, width] : widths) {
        EXPECT_EQ(OutputPanelMinWidth(language), width) << language;
    }
    // Outer 700 x 520 around a client of 680 x 480: the frame adds 20 x 40.
    const wxSize outer(700, 520), client(680, 480), minimum(640, 480);
    // The smallest outer size is the client minimum plus the frame: 640 + 20 = 660 by 480 + 40 =
    // 520.
    EXPECT_EQ(RaisedSize(wxSize(300, 200), outer, client, minimum), wxSize(660, 520));
    EXPECT_EQ(RaisedSize(wxSize(1000, 900), outer, client, minimum), wxSize(1000, 900));
    // Width and height are raised separately: 800 is above 660 and stays, 100 becomes 520.
    EXPECT_EQ(RaisedSize(wxSize(800, 100), outer, client, minimum), wxSize(800, 520));
}

}  // namespace
