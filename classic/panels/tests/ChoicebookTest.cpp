// The choicebook: a combo box over a notebook, the events of a choice made in
// the list (also when the notebook vetoes it), the combo box's width, the
// parameter binding and the align helper.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "classic/controls/ComboBox.h"
#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/ChoicebookPanel.h"

namespace choicebook_test {

using lumo::guitest::WaitFor;

// The members at the end are initialised before the constructor body runs, so parent exists when
// the handlers are bound to it. The handlers capture this, so the bench has to stay where it was
// built. Events from the choicebook are caught on its parent, as an owner would get them.
struct Bench {
    Bench() {
        parent->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
            Record("changing", e);
            // The veto is applied after recording, so a refused change still leaves its "changing"
            // line in the log.
            if (veto) {
                e.Veto();
            }
        });
        parent->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED,
                     [this](wxBookCtrlEvent& e) { Record("changed", e); });
        parent->Bind(wxEVT_COMMAND_COMBOBOX_SELECTED, [this](wxCommandEvent& e) {
            // The id is the one Make passes to the choicebook, not one belonging to the inner
            // combo box or notebook.
            EXPECT_EQ(e.GetId(), 44);
            events.push_back("combo " + std::to_string(e.GetInt()));
        });
    }
    // Writes one line per notebook event as "what new<-old": going from page 0 to page 2 gives
    // "changing 2<-0".
    void Record(const char* what, wxBookCtrlEvent& e) {
        EXPECT_EQ(e.GetId(), 44);
        events.push_back(std::string(what) + " " + std::to_string(e.GetSelection()) + "<-" +
                         std::to_string(e.GetOldSelection()));
    }
    ChoicebookPanel* Make(const wxString& label = "Method") {
        auto* book = new ChoicebookPanel(parent, 44, label);
        book->SetSize(300, 200);
        return book;
    }
    // Pages are children of the inner notebook, not of the choicebook panel itself.
    wxPanel* Page(ChoicebookPanel* book) { return new wxPanel(book->GetNotebook()); }
    // Chooses a row of the combo box's open list, as a release over it does.
    bool Choose(ChoicebookPanel* book, int row) {
        // Returns false if the list does not open in time or is still open at the end, so callers
        // wrap it in ASSERT_TRUE and do not go on to compare a log from a choice that was not
        // made.
        ComboBox* box = book->GetChoice();
        box->Popup();
        if (!WaitFor([&] { return box->IsPopupShown(); })) {
            return false;
        }
        auto* popup = static_cast<ComboBoxPopup*>(box->GetPopupControl());
        // The cast makes the name lookup start at wxVListBox, so the row is marked through that
        // class. The choice itself is made by DismissWithEvent on the next line.
        static_cast<wxVListBox*>(popup)->SetSelection(row);
        popup->DismissWithEvent();
        // Lets queued events arrive before the caller reads the log.
        lumo::guitest::Flush();
        return !box->IsPopupShown();
    }

    // frame has to stay ahead of parent, since parent is constructed from it.
    lumo::guitest::TestFrame frame{wxSize(400, 300)};
    wxPanel* parent = new wxPanel(frame.frame());
    std::vector<std::string> events;
    bool veto = false;
};

TEST(Choicebook, ChoiceInTheListChangesThePage) {
    Bench bench;
    ASSERT_TRUE(bench.frame.Show());
    ChoicebookPanel* book = bench.Make();
    for (const char* label : {"Fast", "Careful", "Manual"}) {
        // The comparison goes through std::string so that it compares the text and not two
        // pointers. Just the first page is added as the selected one.
        book->AddPage(bench.Page(book), label, label == std::string("Fast"));
    }
    // Building the book, including selecting its first page, must not look like a user's choice to
    // the owner.
    EXPECT_TRUE(bench.events.empty());
    EXPECT_EQ(book->GetChoice()->GetSelection(), 0);

    ASSERT_TRUE(bench.Choose(book, 2));
    // The order matters as well as the content: both notebook events come before the combo box's
    // event, so an owner handling "combo 2" already sees page 2 shown.
    EXPECT_EQ(bench.events, (std::vector<std::string>{"changing 2<-0", "changed 2<-0", "combo 2"}));
    EXPECT_EQ(book->GetNotebook()->GetSelectedPage(), 2);
    EXPECT_EQ(book->GetChoice()->GetValue(), "Manual");

    // A vetoed change puts the combo box back; its choice event was already queued.
    bench.events.clear();
    bench.veto = true;
    ASSERT_TRUE(bench.Choose(book, 1));
    // There is no "changed" line. The combo event still carries row 1, the refused one, while the
    // checks below read 2 from both the notebook and the box, so an owner should ask the book for
    // the page and not trust the event's number.
    EXPECT_EQ(bench.events, (std::vector<std::string>{"changing 1<-2", "combo 1"}));
    EXPECT_EQ(book->GetNotebook()->GetSelectedPage(), 2);
    EXPECT_EQ(book->GetChoice()->GetSelection(), 2);
    EXPECT_EQ(book->GetChoice()->GetValue(), "Manual");
}

TEST(Choicebook, BoundIntegerIsTheShownPage) {
    Bench bench;
    ChoicebookPanel* book = bench.Make();
    // Starts at 99 so that the -1 below proves the value was written: a book without pages reports
    // -1 and still returns true.
    long value = 99;
    EXPECT_TRUE(book->GetDynamicValue("p", ParamTypeInt, &value));
    EXPECT_EQ(value, -1);
    book->AddPage(bench.Page(book), "One", true);
    book->AddPage(bench.Page(book), "Two", false);
    // Drops whatever adding the pages logged, so the checks below see just what the binding
    // causes.
    bench.events.clear();

    // Four writes that must change nothing: the page already shown, an index past the two pages, a
    // negative index and a value of the wrong type.
    const long same = 0;
    book->SetDynamicValue("p", ParamTypeInt, &same);
    const long outside = 5;
    book->SetDynamicValue("p", ParamTypeInt, &outside);
    const long negative = -1;
    book->SetDynamicValue("p", ParamTypeInt, &negative);
    const bool flag = true;
    book->SetDynamicValue("p", ParamTypeBool, &flag);
    // Without the flush an event still in the queue would escape the check for an empty log.
    lumo::guitest::Flush();
    EXPECT_TRUE(bench.events.empty());
    EXPECT_EQ(book->GetNotebook()->GetSelectedPage(), 0);

    const long second = 1;
    book->SetDynamicValue("p", ParamTypeInt, &second);
    lumo::guitest::Flush();
    // A page set through the binding is announced by the notebook's two events, but without a
    // combo event, because nobody chose a row in the list.
    EXPECT_EQ(bench.events, (std::vector<std::string>{"changing 1<-0", "changed 1<-0"}));
    EXPECT_EQ(book->GetChoice()->GetSelection(), 1);
    EXPECT_TRUE(book->GetDynamicValue("p", ParamTypeInt, &value));
    EXPECT_EQ(value, 1);
    // Page 1 is shown at this point, so a number converted to bool would turn this true. It
    // staying false shows that the refused read does not write.
    bool untouched = false;
    EXPECT_FALSE(book->GetDynamicValue("p", ParamTypeBool, &untouched));
    EXPECT_FALSE(untouched);

    // Enabling and disabling the panel through the binding has to reach the inner combo box.
    book->DynamicControlEnable(false);
    EXPECT_FALSE(book->GetChoice()->IsEnabled());
    book->DynamicControlEnable(true);
    EXPECT_TRUE(book->GetChoice()->IsEnabled());
}

TEST(Choicebook, ComboBoxWidthOnlyGrows) {
    Bench bench;
    ChoicebookPanel* plain = bench.Make();
    plain->AddPage(bench.Page(plain), "Short", false);
    // Widths depend on the font, so they are measured here and compared with each other instead of
    // with fixed numbers.
    const int shortWidth = plain->GetChoice()->GetBestSize().x;
    plain->AddPage(bench.Page(plain), "A considerably longer label", false);
    const int longWidth = plain->GetChoice()->GetBestSize().x;
    EXPECT_GT(longWidth, shortWidth);
    // Without a requested width the box keeps computing its own.
    plain->GetChoice()->Delete(1);
    // With the long label gone the box falls back to the width of the short one, so the growth
    // came from its rows and was not stored.
    EXPECT_EQ(plain->GetChoice()->GetBestSize().x, shortWidth);

    ChoicebookPanel* book = bench.Make();
    // This overload takes a width before the selected flag. The width requested acts as a lower
    // bound, so the 10 asked for with the next page does not shrink the box.
    book->AddPage(bench.Page(book), "Short", shortWidth + 30, false);
    EXPECT_EQ(book->GetChoice()->GetBestSize().x, shortWidth + 30);
    book->AddPage(bench.Page(book), "Tiny", 10, false);
    EXPECT_EQ(book->GetChoice()->GetBestSize().x, shortWidth + 30);
    book->AddPage(bench.Page(book), "A considerably longer label", false);
    // Which of the two is larger depends on the font, hence the maximum of the measured label
    // width and the requested one.
    EXPECT_EQ(book->GetChoice()->GetBestSize().x, std::max(longWidth, shortWidth + 30));
}

TEST(Choicebook, CaptionSitsLeftOfTheComboBoxOrIsAbsent) {
    Bench bench;
    ChoicebookPanel* bare = bench.Make("");
    bare->AddPage(bench.Page(bare), "One", true);
    bare->Layout();
    // An empty label creates no caption window, which leaves the combo box and the notebook. The
    // labelled book below has three children.
    EXPECT_EQ(bare->GetChildren().GetCount(), 2u);
    EXPECT_EQ(bare->GetChoice()->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(bare->GetChoice()->GetSize().x, bare->GetChoice()->GetBestSize().x);
    EXPECT_EQ(bare->GetNotebook()->GetPosition().y, 18);

    ChoicebookPanel* book = bench.Make("Method");
    book->AddPage(bench.Page(book), "One", true);
    book->Layout();
    EXPECT_EQ(book->GetChildren().GetCount(), 3u);
    const wxRect choice = book->GetChoice()->GetRect();
    // wxRect::GetRight is the last column inside the rectangle, so one is added to get the edge:
    // in a book 300 wide the box ends at 278, 22 pixels from the right.
    EXPECT_EQ(choice.GetRight() + 1, 300 - 22);
    wxWindow* caption = nullptr;
    for (wxWindow* child : book->GetChildren()) {
        // The caption has no accessor, so it is found by its window name among the direct
        // children.
        if (child->GetName() == "staticText") {
            caption = child;
        }
    }
    // Stops the test here, since the next lines dereference the pointer.
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetPosition().x, 24);
    EXPECT_EQ(caption->GetForegroundColour(), wxColour(130, 130, 130));
}

TEST(Choicebook, AlignHelperIsAsWideAsTheComboBox) {
    Bench bench;
    ChoicebookPanel* book = bench.Make();
    book->AddPage(bench.Page(book), "Some label", true);
    // The helper is compared with the box's actual size, so the layout has to run first.
    book->Layout();
    auto* helper = new ChoicebookAlignHelper(bench.parent, book);
    // The height is 0: the helper takes up width in a sizer and adds no row height of its own.
    EXPECT_EQ(helper->GetBestSize(), wxSize(book->GetChoice()->GetSize().x, 0));
    EXPECT_FALSE(helper->AcceptsFocus());
    // A helper without a book must cope with the null pointer and ask for no space.
    auto* lonely = new ChoicebookAlignHelper(bench.parent, nullptr);
    EXPECT_EQ(lonely->GetBestSize(), wxSize(0, 0));
}

}  // namespace choicebook_test
