// The filter name strip: its entries, the wrap-around of the next entry, and the About
// request of a click on its image.
#include <gtest/gtest.h>

#include <wx/statbmp.h>

#include "classic/controls/testing/GuiTesting.h"
#include "plugin/pellow/src/controls/VUZUzazFilterNamePanel.h"

namespace {

// Keeps the given order. SetFilterData takes identifiers and names as two parallel arrays, so the
// entries of both calls must line up.
wxArrayString Strings(std::initializer_list<const char*> texts) {
    wxArrayString out;
    for (const char* text : texts) {
        out.Add(text);
    }
    return out;
}

// The current entry is an index, with -1 for none. New data selects the entry named "Pellow 2", if
// there is one. A known name selects its own entry, but a known identifier selects the product's
// entry instead, and unknown names or identifiers leave the choice alone.
TEST(FilterNamePanel, TheEntryIsAlwaysTheProductsOwn) {
    lumo::guitest::TestFrame frame;
    auto* panel = new VUZUzazFilterNamePanel(frame.frame(), wxID_ANY);
    EXPECT_EQ(panel->GetName(), "FilterNamePanel");
    EXPECT_EQ(panel->GetCurrentEntry(), -1);

    panel->SetFilterData(Strings({"a::One", "b::Two"}), Strings({"One", "Two"}));
    EXPECT_EQ(panel->GetCurrentEntry(), -1) << "no entry is named \"Pellow 2\"";

    panel->SetFilterData(Strings({"a::One", "lumo::Velm", "c::Three"}),
                         Strings({"One", "Pellow 2", "Three"}));
    EXPECT_EQ(panel->GetCurrentEntry(), 1);
    panel->SetFilterName("Three");
    EXPECT_EQ(panel->GetCurrentEntry(), 2);
    panel->SetFilterID("LUMO::VELM");
    EXPECT_EQ(panel->GetCurrentEntry(), 2) << "identifiers match exactly";
    // "c::Three" stands at index 2, which is already current, yet the choice moves to 1.
    panel->SetFilterID("c::Three");
    EXPECT_EQ(panel->GetCurrentEntry(), 1) << "any known identifier chooses the product";
    panel->SetFilterName("none");
    EXPECT_EQ(panel->GetCurrentEntry(), 1);
}

TEST(FilterNamePanel, TheNextEntryWrapsAround) {
    struct Case {
        const char* current;
        bool backwards;
        const char* name;
        const char* identifier;
    };
    // The order is One, Pellow 2, Three. Forward from index 2 wraps to 0, and backwards from index
    // 0 wraps to 2.
    const Case cases[] = {
        {"Three", false, "One", "a::One"},
        {"Three", true, "Pellow 2", "lumo::Velm"},
        {"One", true, "Three", "c::Three"},
        {"One", false, "Pellow 2", "lumo::Velm"},
    };
    lumo::guitest::TestFrame frame;
    auto* panel = new VUZUzazFilterNamePanel(frame.frame(), wxID_ANY);
    wxString name = "untouched", identifier = "untouched";
    panel->GetNextFilterInfo(&name, &identifier, false);
    EXPECT_EQ(name, "untouched") << "no entries, nothing given";

    panel->SetFilterData(Strings({"a::One", "lumo::Velm", "c::Three"}),
                         Strings({"One", "Pellow 2", "Three"}));
    for (const Case& c : cases) {
        panel->SetFilterName(c.current);
        // Asking for the next entry only looks it up; the current entry must stay where it was.
        const int before = panel->GetCurrentEntry();
        panel->GetNextFilterInfo(&name, &identifier, c.backwards);
        EXPECT_EQ(name, c.name) << c.current << (c.backwards ? " back" : " forward");
        EXPECT_EQ(identifier, c.identifier);
        EXPECT_EQ(panel->GetCurrentEntry(), before);
    }
    // The name may be null when only the identifier is wanted. The last case left "One" current,
    // so the next entry is "lumo::Velm".
    panel->GetNextFilterInfo(nullptr, &identifier, false);
    EXPECT_EQ(identifier, "lumo::Velm");
}

TEST(FilterNamePanel, AClickOnTheImageAsksForTheAboutScreenOnce) {
    lumo::guitest::TestFrame frame;
    auto* panel = new VUZUzazFilterNamePanel(frame.frame(), wxID_ANY);
    // Listens on the parent frame, since command events travel up from the panel.
    lumo::guitest::EventLog clicks(frame.frame(), wxEVT_COMMAND_BUTTON_CLICKED);
    wxStaticBitmap* image = nullptr;
    for (wxWindow* child : panel->GetChildren()) {
        // Keeps the first static bitmap among the panel's children.
        image = image ? image : wxDynamicCast(child, wxStaticBitmap);
    }
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetName(), "staticBitmap");
    EXPECT_EQ(image->GetBitmap().GetSize(), wxSize(258, 53));

    lumo::guitest::SendMouse(image, wxEVT_LEFT_DOWN, 10, 10);
    EXPECT_EQ(clicks.size(), 0u) << "queued, not sent at once";
    ASSERT_TRUE(lumo::guitest::WaitFor([&] { return clicks.size() >= 1; }));
    // Lets anything still queued arrive, so that a second request for the same click would be
    // counted.
    lumo::guitest::Flush();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks.entries()[0].id, VUZUzazFilterNamePanel::kAboutCommandId);

    // The change-filter handler selects and passes the identifier on at once.
    clicks.clear();
    panel->SetFilterData(Strings({"lumo::Velm"}), Strings({"Pellow 2"}));
    // The incoming id of 1 is not passed on: the event sent out carries the panel's own id, with
    // the identifier as its text.
    wxCommandEvent change(wxEVT_COMMAND_BUTTON_CLICKED, 1);
    change.SetString("lumo::Velm");
    panel->OnChangeFilterButtonClicked(change);
    // Checked without waiting, because this handler sends its event before it returns, unlike the
    // click on the image.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks.entries()[0].id, panel->GetId());
    EXPECT_EQ(clicks.entries()[0].text, "lumo::Velm");
    EXPECT_EQ(panel->GetCurrentEntry(), 0);
}

}  // namespace
