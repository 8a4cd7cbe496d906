// The native choice: the selection it starts with, and choosing an entry by its text without
// a selection event.
#include <gtest/gtest.h>

#include "classic/controls/LumoWXCocoaComboBox.h"
#include "classic/controls/testing/GuiTesting.h"

namespace lumo_combo_test {

wxArrayString ChannelTexts() {
    wxArrayString texts;
    for (const char* text : {"RGB", "Red", "Green", "Blue"}) {
        texts.Add(text);
    }
    return texts;
}

// Each box is a child of the test frame, which destroys it together with its other children, so
// the test never deletes one.
TEST(LumoWXCocoaComboBox, StartsOnTheGivenEntryOnlyWhenThereIsOne) {
    struct Case {
        int selection;
        int shown;
    };
    // The list has indices 0 to 3, so 4 is the first one past the end. It must leave nothing
    // chosen rather than fall back to the last entry.
    const Case cases[] = {{0, 0}, {3, 3}, {4, wxNOT_FOUND}, {-1, wxNOT_FOUND}};
    lumo::guitest::TestFrame frame;
    for (const Case& c : cases) {
        auto* box = new LumoWXCocoaComboBox;
        ASSERT_TRUE(box->Create(frame.frame(), wxID_ANY, ChannelTexts(), c.selection, 0));
        EXPECT_EQ(box->GetSelection(), c.shown) << "asked for " << c.selection;
        EXPECT_EQ(box->GetName(), "lumowxcocoacombobox");
    }
    auto* empty = new LumoWXCocoaComboBox;
    // Index 0 is valid in the cases above but not in an empty list, so the check has to be against
    // the number of entries.
    ASSERT_TRUE(empty->Create(frame.frame(), wxID_ANY, wxArrayString(), 0, 1));
    EXPECT_EQ(empty->GetSelection(), wxNOT_FOUND);
}

TEST(LumoWXCocoaComboBox, SetValueChoosesTheExactTextSilently) {
    lumo::guitest::TestFrame frame;
    auto* box = new LumoWXCocoaComboBox;
    ASSERT_TRUE(box->Create(frame.frame(), wxID_ANY, ChannelTexts(), 2, 0));
    int events = 0;
    box->Bind(wxEVT_CHOICE, [&](wxCommandEvent&) { ++events; });

    EXPECT_TRUE(box->SetValue("Blue"));
    EXPECT_EQ(box->GetSelection(), 3);
    // This text is the start of "Blue" in another case, so neither matching by prefix nor ignoring
    // case may find it.
    EXPECT_FALSE(box->SetValue("blu")) << "no entry of that text";
    EXPECT_FALSE(box->SetValue("red")) << "case counts";
    EXPECT_EQ(box->GetSelection(), 3) << "a miss keeps the selection";
    EXPECT_TRUE(box->SetValue("RGB"));
    EXPECT_EQ(box->GetSelection(), 0);
    // Events that were queued rather than sent at once are delivered here, so the count below
    // covers them too.
    lumo::guitest::Flush();
    EXPECT_EQ(events, 0);
}

}  // namespace lumo_combo_test
