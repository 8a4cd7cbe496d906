// The palette window: its sections and button registry, its modes along the road of one
// filter run, its size limits and its shrinking to the title bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/panels/FoldPanel.h"
#include "classic/panels/SWFilterButton.h"
#include "plugin/stenway/controls/NotebookPanelSW.h"
#include "plugin/stenway/src/PaletteConfiguration.h"
#include "plugin/stenway/src/tests/window/PaletteWindowTesting.h"

namespace {

using namespace palette_testing;

TEST_F(StenwayWindow, ButtonsFollowTheProductsAndFillTheirGridsColumnByColumn) {
    make(twoProducts());
    const std::vector<BaseButton*>& buttons = window->GetFilterButtons();
    ASSERT_EQ(buttons.size(), 22u);
    // The labels of the buttons on shown pages (a hidden page's buttons have no room yet).
    for (std::size_t i = 0; i < 21; ++i) {
        const wxString expected = i < 5 ? wxString::Format("Alpha %d", int(i) + 1)
                                        : wxString::Format("Beta %d", int(i) - 4);
        auto* button = dynamic_cast<SWFilterButton*>(buttons[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetShownLabel(), expected) << i;
    }
    // Alpha's five filters in two columns: 1 and 4 side by side, 2 under 1, 3 under 2.
    const auto at = [&](int i) { return buttons[i]->GetScreenPosition(); };
    EXPECT_EQ(at(0).y, at(3).y);
    EXPECT_GT(at(3).x, at(0).x);
    EXPECT_EQ(at(1).x, at(0).x);
    EXPECT_GT(at(1).y, at(0).y);
    EXPECT_GT(at(2).y, at(1).y);
    EXPECT_EQ(at(4).y, at(1).y);
    // Beta's pages under its tab strip, the first shown; its seventeenth filter on page two.
    auto* strip = dynamic_cast<NotebookPanelSW*>(buttons[5]->GetParent()->GetParent()->GetParent());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetSelectedPage(), 0);
    EXPECT_TRUE(buttons[5]->IsShownOnScreen());
    EXPECT_FALSE(buttons[21]->IsShownOnScreen());
    EXPECT_NE(buttons[21]->GetParent(), buttons[20]->GetParent());
}

TEST_F(StenwayWindow, AFilterRunThatStartsBrushingLeavesOnlyItsButtonAndTheToolsEnabled) {
    make(twoProducts());
    EXPECT_EQ(window->GetMode(), Stenway::SelectFilter);
    EXPECT_TRUE(toolsEnabled(false));
    EXPECT_FALSE(window->GetSections()->GetState(window->GetToolsPanel()));

    click(window->GetFilterButtons()[7]);  // Beta's third filter
    ASSERT_EQ(gCalls, std::vector<std::string>{"run 1 2"});
    EXPECT_EQ(window->GetMode(), Stenway::Brush);
    EXPECT_TRUE(window->IsBrushing());
    std::vector<bool> onlySeventh(22, false);
    onlySeventh[7] = true;
    EXPECT_EQ(enabledButtons(), onlySeventh);
    EXPECT_TRUE(toolsEnabled(true));
    EXPECT_TRUE(window->GetSections()->GetState(window->GetToolsPanel()));
    EXPECT_EQ(window->GetSelection().position, 7);

    // The tools in order: Paint, Erase, Fill, Clear, then Apply (merged, as the setting says).
    for (int i = 0; i < 4; ++i) {
        click(window->GetTool(i));
    }
    click(window->GetTool(5));
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"run 1 2", "brush in", "brush out", "brush out fill",
                                        "brush in fill", "apply after merged"}));
    EXPECT_EQ(window->GetMode(), Stenway::SelectFilter);
    EXPECT_EQ(enabledButtons(), std::vector<bool>(22, true));
    EXPECT_TRUE(toolsEnabled(false));
    EXPECT_FALSE(window->GetHintText().empty());
}

TEST_F(StenwayWindow, ARunThatDoesNotStartBrushingReturnsToChoosingAndToolsWaitForBrushing) {
    gStarts = 0;
    make(twoProducts());
    click(window->GetFilterButtons()[0]);
    EXPECT_EQ(gCalls, std::vector<std::string>{"run 0 0"});
    EXPECT_EQ(window->GetMode(), Stenway::SelectFilter);
    EXPECT_EQ(enabledButtons(), std::vector<bool>(22, true));
    // A tool command outside brushing does nothing.
    wxCommandEvent paint(wxEVT_BUTTON, 1000);
    window->GetEventHandler()->ProcessEvent(paint);
    EXPECT_EQ(gCalls.size(), 1u);
}

TEST_F(StenwayWindow, TheChosenButtonClickedWhileBrushingRunsTheFilterAgain) {
    std::vector<bool> onlySeventh(22, false);
    onlySeventh[7] = true;
    struct Case {
        int16 result;
        std::uint8_t starts;
        std::vector<std::string> calls;
        int mode;
    } cases[] = {
        // a new brushing over the one so far
        {0, 1, {"run 1 2", "run 1 2"}, Stenway::Brush},
        // applied at once or kept as a layer by the product: back to choosing
        {0, 0, {"run 1 2", "run 1 2"}, Stenway::SelectFilter},
        // cancelled or refused: the earlier brushing goes on where it was
        {-128, 0, {"run 1 2", "run 1 2", "resume * Orvane * 1 2"}, Stenway::Brush},
    };
    for (const Case& c : cases) {
        gCalls.clear();
        gStarts = 1;
        gRunResult = 0;
        make(twoProducts());
        click(window->GetFilterButtons()[7]);
        ASSERT_TRUE(window->IsBrushing());
        click(window->GetTool(0));
        gCalls.pop_back();  // the Paint tool's brush mode
        gStarts = c.starts;
        gRunResult = c.result;
        click(window->GetFilterButtons()[7]);
        EXPECT_EQ(gCalls, c.calls) << c.result;
        EXPECT_EQ(window->GetMode(), c.mode) << c.result;
        if (c.mode == Stenway::Brush) {
            EXPECT_EQ(enabledButtons(), onlySeventh) << c.result;
            EXPECT_TRUE(toolsEnabled(true)) << c.result;
            EXPECT_EQ(window->GetSelection().position, 7) << c.result;
        } else {
            EXPECT_EQ(enabledButtons(), std::vector<bool>(22, true));
        }
        window->Destroy();
        lumo::guitest::Flush();
        window = nullptr;
    }
}

TEST_F(StenwayWindow, DiscardAndTheSpinesSelectionDriveTheModes) {
    make(twoProducts());
    window->StartedBrushing(3);
    EXPECT_EQ(window->GetMode(), Stenway::Brush);
    EXPECT_EQ(window->GetSelection().product, 0);
    EXPECT_EQ(window->GetSelection().filter, 3);
    EXPECT_TRUE(window->GetFilterButtons()[3]->IsEnabled());
    EXPECT_FALSE(window->GetFilterButtons()[2]->IsEnabled());
    click(window->GetTool(4));
    EXPECT_EQ(gCalls, std::vector<std::string>{"discard all"});
    EXPECT_EQ(window->GetMode(), Stenway::SelectFilter);
    // Positions outside the list and modes that do not exist change nothing.
    window->StartedBrushing(22);
    window->SetMode(7);
    EXPECT_EQ(window->GetMode(), Stenway::SelectFilter);
}

TEST_F(StenwayWindow, ClosingWhileBrushingIsRefusedInANotice) {
    make(twoProducts());
    window->StartedBrushing(0);
    wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
    std::vector<ModalBox> notice;
    AnswerModals({wxID_OK}, &notice);
    window->GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(window->IsShown());
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_EQ(notice[0].texts,
              std::vector<wxString>{"Selective editing is on: Discard or Apply ends it."});
    EXPECT_TRUE(window->IsBrushing());
    window->LeaveBrushing();
    window->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(window->IsShown());
}

TEST_F(StenwayWindow, ThePaletteOpensWhereItWasLeft) {
    prefs.write(kPaletteSettingsFile, "Apply=0\n");
    make(twoProducts());
    window->SetSize(300, 200, 260, 500);
    lumo::guitest::Flush();
    window->Destroy();
    window = nullptr;
    // The toolkit deletes the window when it is idle.
    wxTheApp->ProcessIdle();
    const auto stored = ReadSettingsFile(prefs.file(kPaletteSettingsFile));
    ASSERT_EQ(stored.count("DialogX"), 1u) << prefs.read(kPaletteSettingsFile);
    EXPECT_EQ(stored.at("DialogX"), "300");
    EXPECT_EQ(stored.at("DialogY"), "200");
    EXPECT_EQ(stored.at("DialogHeight"), "500");
    EXPECT_EQ(stored.at("Apply"), "0") << "the other settings are kept";
    make(twoProducts());
    EXPECT_EQ(window->GetRect(), wxRect(300, 200, 260, 500));
}

TEST_F(StenwayWindow, SizesAreKeptAboveTheContentsMinimum) {
    ProductTable none;
    make(none);
    const wxSize minimum = window->GetSizer()->GetMinSize();
    window->SetSize(10, 10);
    EXPECT_GE(window->GetSize().x, minimum.x);
    EXPECT_GE(window->GetSize().y, minimum.y + 20);
    window->SetSize(420, 700);
    EXPECT_EQ(window->GetSize(), wxSize(420, 700));
    // Without products only the tools section is left.
    EXPECT_TRUE(window->GetFilterButtons().empty());
    EXPECT_NE(window->GetSections()->FindHeader(window->GetToolsPanel()), nullptr);
}

TEST_F(StenwayWindow, ShrinkingToTheTitleBarAndShowingAgainBringsTheHeightBack) {
    make(twoProducts());
    window->SetSize(260, 600);
    lumo::guitest::Flush();
    const wxSize before = window->GetClientSize();
    wxCommandEvent iconize(wxEVT_BUTTON, brush::DialogBase::kIconizeButton);
    window->GetEventHandler()->ProcessEvent(iconize);
    EXPECT_TRUE(window->IsIconized());
    EXPECT_LT(window->GetSize().y, 60);
    EXPECT_FALSE(window->IsShown()) << "the palette gives the document back";
    window->Show();
    lumo::guitest::Flush();
    EXPECT_FALSE(window->IsIconized());
    EXPECT_EQ(window->GetClientSize(), before);
    EXPECT_TRUE(window->GetFilterButtons()[0]->IsShownOnScreen());
}

}  // namespace
