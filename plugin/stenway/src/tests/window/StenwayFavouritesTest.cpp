// The palette window's favourites pages: the palette's own list edited with a right click,
// the products' own favourites, and the button registry kept in step for the products after.
#include <filesystem>

#include "classic/controls/RightClickEvent.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/Notebook.h"
#include "classic/panels/SWFilterButton.h"
#include "plugin/stenway/controls/NotebookPanelSW.h"
#include "plugin/stenway/src/PaletteConfiguration.h"
#include "plugin/stenway/src/tests/window/PaletteWindowTesting.h"

namespace {

using namespace palette_testing;

// Gamma: three filters (SelectedFilter a, b, c) and the palette's favourites page; then Alpha.
ProductTable withFavouritesPage() {
    // The second page has no filters of its own; its buttons come from the favourites list.
    // filterTabs = 1 marks where the filter pages end, and sysidstring gives the list's file name,
    // com.corvia.gamma.favs. The list holds SelectedFilter values, placed second in params so that
    // they must be looked up by key.
    PaletteProduct gamma = product("Gamma", {3, 0}, {"Filters", "Favourites"});
    gamma.filterTabs = 1;
    gamma.sysidstring = "com.corvia.gamma";
    for (int k = 0; k < 3; ++k) {
        gamma.filters[k].params = {"str:Other=1",
                                   std::string("str:SelectedFilter=") + char('a' + k)};
    }
    ProductTable table;
    table.products = {gamma, product("Alpha", {5}, {""})};
    table.filterCounts = {3, 5};
    return table;
}

class PaletteFavourites : public StenwayWindow {
protected:
    // Looked up afresh on each call, because a run or an edited list makes buttons again and a
    // kept pointer could dangle. An index past the end throws.
    BaseButton* button(std::size_t i) const { return window->GetFilterButtons().at(i); }
    // The label of a button on the first product's page `page` (its last one by default),
    // shown for it.
    wxString label(std::size_t i, int page = -1) const {
        // The page has to be selected first, as buttons on a hidden page have no room for a label
        // yet.
        NotebookPanelSW* notebook = window->GetNotebook(0);
        notebook->SelectPage(page >= 0 ? page : notebook->GetNotebook()->GetPageCount() - 1);
        lumo::guitest::Flush();
        return dynamic_cast<SWFilterButton*>(button(i))->GetShownLabel();
    }
    // Goes through the button's id, so a favourite that shares its filter's id yields the filter's
    // entry.
    const FilterButtonInfo& entry(std::size_t i) const {
        const FilterButtonInfo* info = window->FindButton(button(i)->GetId());
        EXPECT_NE(info, nullptr);
        return *info;
    }
    void rightClick(std::size_t i) {
        wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED_RIGHT, button(i)->GetId());
        event.SetEventObject(button(i));
        button(i)->GetEventHandler()->ProcessEvent(event);
        lumo::guitest::Flush();
    }
    // A missing file or key and an emptied list all read as "", because operator[] adds an empty
    // value to the temporary map.
    std::string favourites() const {
        return ReadSettingsFile(prefs.file("com.corvia.gamma.favs"))["FavoriteFilters"];
    }
};

TEST_F(PaletteFavourites, TheListGivesFavouriteButtonsThatShareTheirFiltersEntry) {
    prefs.write("com.corvia.gamma.favs", "FavoriteFilters=c,a,zz,\n");
    make(withFavouritesPage());
    // Gamma's three filters, its favourites c and a (zz names no filter), Alpha's five.
    ASSERT_EQ(window->GetFilterButtons().size(), 10u);
    EXPECT_EQ(label(3), "Gamma 3");
    EXPECT_EQ(label(4), "Gamma 1");
    EXPECT_EQ(button(3)->GetId(), button(2)->GetId());
    // A shared entry records the favourite's button as its position. Filter a is button 0, but it
    // is second in the list "c,a", so its entry says position 4 and favourite 1. Filter b is not
    // listed and keeps its own position 1 with favourite -1. Alpha starts at 3 + 2 = 5.
    struct Case {
        std::size_t button;
        std::int32_t product, filter, position, favourite;
    } cases[] = {{0, 0, 0, 4, 1}, {1, 0, 1, 1, -1}, {2, 0, 2, 3, 0},
                 {3, 0, 2, 3, 0}, {4, 0, 0, 4, 1},  {5, 1, 0, 5, -1}};
    for (const Case& c : cases) {
        const FilterButtonInfo& e = entry(c.button);
        EXPECT_EQ(std::vector<std::int32_t>({e.product, e.filter, e.position, e.favourite}),
                  std::vector<std::int32_t>({c.product, c.filter, c.position, c.favourite}))
            << "button " << c.button;
    }
    // Choosing a favourite presses it and its filter's button; only those two stay enabled.
    click(button(4));
    EXPECT_EQ(gCalls, std::vector<std::string>{"run 0 0"});
    std::vector<bool> expected(10, false);
    expected[0] = expected[4] = true;
    std::vector<bool> enabled;
    for (BaseButton* b : window->GetFilterButtons()) {
        enabled.push_back(b->IsEnabled());
    }
    EXPECT_EQ(enabled, expected);
    EXPECT_EQ(label(4), "Gamma 1") << "made again after the run";
}

// Adding b puts a button at index 3, between Gamma's filters and Alpha's, so Alpha's positions
// grow by one; removing it moves them back. The clicks check that the registry follows and not
// just the button count.
TEST_F(PaletteFavourites, ARightClickAddsOrRemovesAfterTheWarningAndLaterProductsFollow) {
    make(withFavouritesPage());
    ASSERT_EQ(window->GetFilterButtons().size(), 8u);
    std::vector<ModalBox> seen;
    AnswerModals({wxID_YES}, &seen);
    rightClick(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Warning");
    EXPECT_EQ(favourites(), "b,");
    ASSERT_EQ(window->GetFilterButtons().size(), 9u);
    EXPECT_EQ(label(3), "Gamma 2");
    EXPECT_EQ(entry(1).favourite, 0);
    // Alpha's first button moved one place on and still runs Alpha's first filter.
    EXPECT_EQ(entry(4).position, 4);
    click(button(4));
    EXPECT_EQ(gCalls.back(), "run 1 0");
    EXPECT_EQ(window->GetSelection().position, 4);
    // The click on Alpha's button started brushing, which has to end before the list is edited
    // again.
    window->LeaveBrushing();

    // No keeps it; Yes on the favourite button takes it away again.
    AnswerModals({wxID_NO});
    rightClick(3);
    EXPECT_EQ(favourites(), "b,");
    AnswerModals({wxID_YES});
    rightClick(3);
    EXPECT_EQ(favourites(), "");
    ASSERT_EQ(window->GetFilterButtons().size(), 8u);
    EXPECT_EQ(entry(1).favourite, -1);
    EXPECT_EQ(entry(1).position, 1);
    EXPECT_EQ(entry(3).product, 1);
    EXPECT_EQ(entry(3).position, 3);
}

TEST_F(PaletteFavourites, DoNotShowAgainSilencesBothWarnings) {
    make(withFavouritesPage());
    // This answer counts as Yes, and it also silences the separate warning for removing.
    AnswerModals({DialogButtonPanel::kNotAgainResult});
    rightClick(0);
    EXPECT_EQ(favourites(), "a,");
    // The filter's own button removes it too, now without a question.
    std::vector<ModalBox> unexpected;
    // The watch gives up after 50 looks of 20 ms. Were a box to open, No would leave "a," in the
    // list and its texts would be recorded. The vector gets its entry in advance, so the test
    // looks at the texts and not at the size.
    AnswerModals({wxID_NO}, &unexpected, 50);
    rightClick(0);
    EXPECT_EQ(favourites(), "");
    lumo::guitest::Flush();
    EXPECT_TRUE(unexpected[0].texts.empty());
}

// The fifteen stored values name no filter and so give no buttons, yet they count towards the
// limit of 16. Filter a becomes the sixteenth and b is refused.
TEST_F(PaletteFavourites, TheSeventeenthFavouriteIsRefused) {
    std::string values;
    for (int i = 1; i <= 15; ++i) {
        values += "v" + std::to_string(i) + ",";
    }
    prefs.write("com.corvia.gamma.favs", "FavoriteFilters=" + values + "\n");
    make(withFavouritesPage());
    AnswerModals({wxID_YES});
    rightClick(0);
    EXPECT_EQ(favourites(), values + "a,") << "the sixteenth goes in";
    std::vector<ModalBox> seen;
    // The first answer is for the usual question, the second for the refusal. The second entry is
    // added as soon as the first box is answered, so its title and texts are what prove that
    // another box opened.
    AnswerModals({wxID_YES, wxID_OK}, &seen);
    rightClick(1);
    EXPECT_EQ(favourites(), values + "a,");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Warning");
    ASSERT_FALSE(seen[1].texts.empty());
    EXPECT_EQ(seen[1].texts.back(), "The favourites hold 16 filters at most.");
}

// These favourites come from the product's own files and have entries of their own, unlike
// Gamma's. The key without a uiname gets no button, which leaves 2 + 2 + 5 = 9. favs2.xml is never
// written, so the styles page shows its note.
TEST_F(PaletteFavourites, AProductsOwnFavouritesRunWithTheirNameAndEmptyPagesShowANote) {
    PaletteProduct qby = product("QBY4", {2, 0, 0}, {"Filters", "Favourites", "Styles"});
    qby.filterTabs = 1;
    qby.folder = "QBY4/";
    qby.filePaths = {"favs1.xml", "favs2.xml"};
    qby.descNames = {"filterFav", "styleFav"};
    std::filesystem::create_directories(prefs.file("Corvia/QBY4"));
    prefs.write("Corvia/QBY4/favs1.xml",
                "<root><group name=\"Favorites\"><key name=\"warm\" uiname=\"Warm\"/>"
                "<key name=\"nolabel\"/><key name=\"cool\" uiname=\"Cool\"/></group></root>");
    ProductTable table;
    table.products = {qby, product("Alpha", {5}, {""})};
    table.filterCounts = {2, 5};
    make(table);
    ASSERT_EQ(window->GetFilterButtons().size(), 9u);
    EXPECT_EQ(label(2, 1), "Warm");
    EXPECT_EQ(label(3, 1), "Cool");
    EXPECT_EQ(window->GetFavouriteNote(0), nullptr);
    ASSERT_NE(window->GetFavouriteNote(1), nullptr);
    EXPECT_EQ(window->GetFavouriteNote(1)->GetLabel(), "No favourite styles yet.");
    // The text joins the page's descNames entry and the key's name with "@". The run still reports
    // filter 0, so this text is what tells one favourite from another.
    EXPECT_EQ(entry(3).text, L"filterFav@cool");

    click(button(3));
    EXPECT_EQ(gTexts, std::vector<std::string>{"filterFav@cool"});
    EXPECT_EQ(gCalls, std::vector<std::string>{"run 0 0"});
    // After the run's rebuild the selection is still the clicked favourite.
    EXPECT_EQ(window->GetSelection().favourite, 1);
    EXPECT_TRUE(button(3)->IsEnabled());
    EXPECT_FALSE(button(2)->IsEnabled());
    // Discard ends the brushing; until then Alpha's buttons are disabled.
    click(window->GetTool(4));
    // Alpha's buttons come after the two favourites.
    click(button(4));
    EXPECT_EQ(gCalls.back(), "run 1 0");
}

TEST_F(PaletteFavourites, ChoosingAFilterShowsItsPageUnlessTheFavouritesAreShown) {
    // With no run starting brushing, the palette returns to choosing after each click and the next
    // button is enabled.
    gStarts = 0;
    PaletteProduct delta = product("Delta", {16, 16, 3, 0}, {"A", "B", "C", "Favourites"});
    delta.filterTabs = 3;
    delta.sysidstring = "com.corvia.delta";
    ProductTable table;
    table.products = {delta};
    table.filterCounts = {35};
    make(table);
    NotebookPanelSW* notebook = window->GetNotebook(0);
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetSelectedPage(), 0);
    // Pages A and B hold buttons 0 to 31, so button 34 is the last one on C, page 2. Button 3 lies
    // on page 0, which is shown when it is clicked from page 1 but not from the favourites page 3.
    click(button(34));
    EXPECT_EQ(notebook->GetSelectedPage(), 2);
    notebook->SelectPage(3);
    click(button(3));
    EXPECT_EQ(notebook->GetSelectedPage(), 3);
    notebook->SelectPage(1);
    click(button(3));
    EXPECT_EQ(notebook->GetSelectedPage(), 0);
}

}  // namespace
