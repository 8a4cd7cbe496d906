// The notebook's pages, its events and the way it keeps its selector in step.
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "classic/controls/NotebookInterface.h"
#include "classic/controls/PageInfo.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/panels/Notebook.h"

namespace notebook_test {

// A selector that records what the notebook tells it, in order.
class FakeSelector : public wxWindow, public NotebookControlInterface {
public:
    explicit FakeSelector(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}
    void NBCtrlISelectPage(int index) override {
        calls.push_back("select " + std::to_string(index));
    }
    void NBCtrlIAddPage(const wxString& label) override {
        calls.push_back("add " + label.ToStdString());
    }
    // Keeps the pointer so that a test can act as the selector and pass on a user's choice. The
    // call is recorded too, which shows that it comes before any page is added.
    void NBCtrlISetNotebook(NotebookInterface* nb) override {
        notebook = nb;
        calls.push_back("notebook");
    }
    NotebookInterface* notebook = nullptr;
    std::vector<std::string> calls;
};

// The book events that reach the notebook's parent, as "changing 1<-0".
struct Bench {
    // The handlers sit on the panel, not on the notebook, so they see only what travels up to the
    // parent. They are bound after all members exist, which matters because they write to the list
    // of events.
    Bench() {
        frame.Show();
        panel->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
            Record("changing", e);
            // The event is recorded before it is refused, so a vetoed change still leaves its
            // "changing" entry.
            if (veto) {
                e.Veto();
            }
        });
        panel->Bind(wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED,
                    [this](wxBookCtrlEvent& e) { Record("changed", e); });
    }
    void Record(const char* what, wxBookCtrlEvent& e) {
        // The events must carry the id given to the notebook, since a parent tells its children's
        // events apart by it.
        EXPECT_EQ(e.GetId(), 77);
        events.push_back(std::string(what) + " " + std::to_string(e.GetSelection()) + "<-" +
                         std::to_string(e.GetOldSelection()));
    }
    // Pages are children of the notebook unless a test names another parent. The minimum height is
    // what the layout later gives the shown page.
    wxPanel* Page(int height, wxWindow* parent = nullptr) {
        auto* page = new wxPanel(parent ? parent : notebook);
        page->SetMinSize(wxSize(10, height));
        return page;
    }
    // The order of these members matters: the panel needs the frame, the selector needs the panel,
    // and the notebook needs both. The windows are not deleted here because each belongs to its
    // parent and goes with the frame.
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame());
    FakeSelector* selector = new FakeSelector(panel);
    Notebook* notebook = new Notebook(panel, selector, 77);
    std::vector<std::string> events;
    bool veto = false;
};

using Strings = std::vector<std::string>;

TEST(Notebook, BindsToItsSelectorAndAddsHiddenPages) {
    Bench b;
    // The cast gives the address of the interface part, which need not be the address of the
    // notebook object itself.
    EXPECT_EQ(b.selector->notebook, static_cast<NotebookInterface*>(b.notebook));
    EXPECT_EQ(b.notebook->GetName(), "notebook");
    EXPECT_TRUE(b.notebook->HasFlag(wxBORDER_NONE));
    wxPanel* first = b.Page(20);
    wxPanel* second = b.Page(30);
    b.notebook->AddPage(first, "One", false);
    b.notebook->AddPage(second, "Two", false);
    // Adding pages without selecting leaves no page chosen, shown as -1, and all of them hidden.
    EXPECT_EQ(b.notebook->GetSelectedPage(), -1);
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    EXPECT_EQ(b.selector->calls, (Strings{"notebook", "add One", "add Two"}));
    EXPECT_TRUE(b.events.empty());
}

TEST(Notebook, FirstSelectionIsSilentLaterOnesSendChangingThenChanged) {
    Bench b;
    wxPanel* first = b.Page(20);
    b.notebook->AddPage(first, "One", true);
    EXPECT_EQ(b.notebook->GetSelectedPage(), 0);
    EXPECT_TRUE(first->IsShown());
    // There is no old page to leave, so nothing is announced and nobody could refuse the change.
    EXPECT_TRUE(b.events.empty());

    wxPanel* second = b.Page(30);
    b.notebook->AddPage(second, "Two", true);
    // Both events name the new page first and then the old one, so "1<-0" is a move from page 0 to
    // page 1.
    EXPECT_EQ(b.events, (Strings{"changing 1<-0", "changed 1<-0"}));
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(b.selector->calls,
              (Strings{"notebook", "add One", "select 0", "add Two", "select 1"}));

    // The shown page spans the notebook's width at its top, as tall as its minimum.
    b.notebook->SetSize(120, 200);
    b.notebook->Layout();
    EXPECT_EQ(second->GetRect(), wxRect(0, 0, 120, 30));
}

TEST(Notebook, CurrentAndInvalidIndicesChangeNothing) {
    Bench b;
    b.notebook->AddPage(b.Page(20), "One", true);
    b.notebook->AddPage(b.Page(20), "Two", false);
    // Drops the calls made while adding pages, so that only those from the loop are counted.
    b.selector->calls.clear();
    // Index 0 is the current page, -1 and 2 lie just outside the two valid pages, and 99 is far
    // beyond them.
    for (int index : {0, -1, 2, 99}) {
        SCOPED_TRACE(index);
        b.notebook->SelectPage(index);
        b.notebook->NBISelectPage(index);
        EXPECT_EQ(b.notebook->GetSelectedPage(), 0);
    }
    EXPECT_TRUE(b.events.empty());
    // The selector is only told of the selection that stands.
    EXPECT_EQ(b.selector->calls, (Strings(4, "select 0")));
}

TEST(Notebook, VetoKeepsTheOldPageAndPutsTheSelectorBack) {
    Bench b;
    wxPanel* first = b.Page(20);
    wxPanel* second = b.Page(20);
    b.notebook->AddPage(first, "One", true);
    b.notebook->AddPage(second, "Two", false);
    b.selector->calls.clear();
    b.veto = true;

    // A user's choice through the selector's side of the contract.
    b.selector->notebook->NBISelectPage(1);
    EXPECT_EQ(b.events, (Strings{"changing 1<-0"}));
    EXPECT_EQ(b.selector->calls, (Strings{"select 0"}));
    EXPECT_EQ(b.notebook->GetSelectedPage(), 0);
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());

    b.events.clear();
    b.selector->calls.clear();
    b.notebook->SelectPage(1);
    EXPECT_EQ(b.events, (Strings{"changing 1<-0"}));
    // SelectPage reports once more than NBISelectPage did above: one call puts the selector back
    // after the veto, and a further one confirms the page that stands.
    EXPECT_EQ(b.selector->calls, (Strings{"select 0", "select 0"}));
    EXPECT_EQ(b.notebook->GetSelectedPage(), 0);

    b.veto = false;
    b.events.clear();
    // The same request succeeds once the veto is lifted, so a refusal leaves nothing behind that
    // blocks a later change.
    b.selector->notebook->NBISelectPage(1);
    EXPECT_EQ(b.events, (Strings{"changing 1<-0", "changed 1<-0"}));
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(second->IsShown());
}

TEST(Notebook, PageOfAnotherParentMovesIntoTheNotebook) {
    Bench b;
    // Made as a child of the panel, so AddPage has to give it a new parent. Otherwise it would be
    // placed and clipped by the wrong window.
    wxPanel* stray = b.Page(20, b.panel);
    b.notebook->AddPage(stray, "Stray", true);
    EXPECT_EQ(stray->GetParent(), b.notebook);
}

TEST(PageInfo, StartsVisibleWithAnEmptyRectangle) {
    PageInfo info("Tab");
    EXPECT_EQ(info.GetLabel(), "Tab");
    // A page made from a label alone has no picture, so code that draws tabs has to check the
    // bitmap before using it.
    EXPECT_FALSE(info.GetBmpLabel().IsOk());
    EXPECT_EQ(info.GetTabRect(), wxRect(0, 0, 0, 0));
    EXPECT_TRUE(info.IsVisible());
    info.Hide();
    EXPECT_FALSE(info.IsVisible());
    info.Show();
    EXPECT_TRUE(info.IsVisible());
}

}  // namespace notebook_test
