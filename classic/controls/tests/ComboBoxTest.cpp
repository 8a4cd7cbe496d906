// The combo box without its list open: schemes, sizes, item states and
// alternative strings, the page-selector role and the drawing of the closed
// control and of single list rows.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <algorithm>
#include <vector>

#include "classic/controls/ComboBox.h"
#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/testing/GuiTesting.h"

namespace combo_box_test {

using lumo::guitest::PixelAt;
using lumo::guitest::RenderToBitmap;

// A notebook stand-in that takes every choice unless it vetoes, in which case
// it puts the selector back on its page, as the real one does.
class FakeNotebook : public NotebookInterface {
public:
    explicit FakeNotebook(NotebookControlInterface* selector) : _selector(selector) {}
    void NBISelectPage(int index) override {
        requests.push_back(index);
        if (veto) {
            _selector->NBCtrlISelectPage(page);
        } else {
            page = index;
        }
    }
    std::vector<int> requests;
    int page = 0;
    bool veto = false;

private:
    NotebookControlInterface* _selector;
};

wxArrayString Items(std::initializer_list<const char*> texts) {
    wxArrayString out;
    for (const char* t : texts) {
        out.Add(t);
    }
    return out;
}

struct Bench {
    lumo::guitest::TestFrame frame{wxSize(400, 300)};
    wxPanel* panel = new wxPanel(frame.frame());

    ComboBox* Make(const wxArrayString& items, ComboBox::Scheme scheme = ComboBox::SchemeDark,
                   bool fixedWidth = false, const wxString& name = "combo") {
        return new ComboBox(panel, 21, "", items, scheme, fixedWidth, wxPoint(10, 10),
                            wxDefaultSize, name, false);
    }
    int TextWidth(ComboBox* box, const wxString& text) {
        int w = 0;
        int h = 0;
        box->GetTextExtent(text, &w, &h);
        return w;
    }
};

TEST(ComboBox, SchemesFixTheHeightAndColours) {
    Bench bench;
    struct Case {
        int scheme;
        int height;
        wxColour listBackground;
        bool shadow;
    };
    const Case cases[] = {
        {ComboBox::SchemeDark, 18, wxColour(206, 206, 206), false},
        {ComboBox::SchemeLight, 19, wxColour(233, 233, 233), false},
        {ComboBox::SchemeMenuButton, 18, wxColour(206, 206, 206), false},
        {ComboBox::SchemeShadowed, 22, wxColour(47, 47, 47), true},
        {7, 18, wxColour(206, 206, 206), false},
        {-1, 18, wxColour(206, 206, 206), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        ComboBox* box = bench.Make(Items({"One", "Two"}), ComboBox::Scheme(c.scheme));
        EXPECT_EQ(box->GetBestSize().y, c.height);
        EXPECT_EQ(box->GetMinSize().y, c.height);
        EXPECT_EQ(box->GetMaxSize().y, c.height);
        EXPECT_EQ(box->GetColour(ComboBox::ListBackground), c.listBackground);
        EXPECT_EQ(box->GetColour(ComboBox::ControlShadow).IsOk(), c.shadow);
        EXPECT_EQ(box->IsLabel(), c.scheme == ComboBox::SchemeMenuButton);
        // A bigger font leaves the height alone.
        wxFont big = box->GetFont();
        big.SetPixelSize(wxSize(0, 30));
        box->SetFont(big);
        box->InvalidateBestSize();
        EXPECT_EQ(box->GetBestSize().y, c.height);
    }
    ComboBox* light = bench.Make(Items({"One"}), ComboBox::SchemeLight);
    EXPECT_EQ(light->GetColour(ComboBox::ControlTextDisabled), wxColour(169, 169, 169));
    ComboBox* dark = bench.Make(Items({"One"}));
    EXPECT_EQ(dark->GetColour(ComboBox::ControlTextDisabled), wxColour(125, 125, 125));
}

TEST(ComboBox, BestWidthFollowsTheChoiceTheWidestItemOrTheName) {
    Bench bench;
    // Dark drop button 14 pixels, plus 18.
    ComboBox* loose = bench.Make(Items({"A", "A much longer item"}));
    EXPECT_EQ(loose->GetBestSize().x, 14 + 18);
    loose->SetSelection(0);
    const int shortWidth = loose->GetBestSize().x;
    EXPECT_EQ(shortWidth, bench.TextWidth(loose, "A") + 14 + 18);
    loose->SetSelection(1);
    EXPECT_EQ(loose->GetBestSize().x, bench.TextWidth(loose, "A much longer item") + 14 + 18);

    ComboBox* fixed = bench.Make(Items({"A", "A much longer item"}), ComboBox::SchemeLight, true);
    EXPECT_EQ(fixed->GetBestSize().x, bench.TextWidth(fixed, "A much longer item") + 13 + 18);
    EXPECT_EQ(fixed->GetMaxWidth(), fixed->GetBestSize().x);
    fixed->SetBestWidth(120);
    EXPECT_EQ(fixed->GetBestSize().x, 120);
    fixed->SetBestWidth(0);
    EXPECT_EQ(fixed->GetBestSize().x, bench.TextWidth(fixed, "A much longer item") + 13 + 18);

    ComboBox* menu = bench.Make(Items({"An item far longer than the name"}),
                                ComboBox::SchemeMenuButton, true, "Menu");
    EXPECT_EQ(menu->GetBestSize().x, bench.TextWidth(menu, "Menu") + 16 + 18);
}

TEST(ComboBox, StatesAndAlternativeStringsStayWithTheirItems) {
    Bench bench;
    auto* box =
        new ComboBox(bench.panel, 21, "", Items({"a", "b", "c"}), Items({"x", "y", "z"}),
                     ComboBox::SchemeDark, true, wxDefaultPosition, wxDefaultSize, "combo", false);
    box->SetState(1, false);
    box->SetState(3, false);
    box->SetState(-1, false);
    EXPECT_TRUE(box->GetState(0));
    EXPECT_FALSE(box->GetState(1));
    EXPECT_TRUE(box->GetState(3));
    EXPECT_TRUE(box->GetState(-5));

    box->SetAltString(10, "w");
    EXPECT_EQ(box->GetAltString(3), "w");
    box->SetState(3, false);
    EXPECT_FALSE(box->GetState(3));
    box->SetAltString(3, "v");
    EXPECT_EQ(box->GetAltString(3), "v");
    box->SetAltString(-1, "never");
    EXPECT_EQ(box->GetAltString(-1), "");
    EXPECT_EQ(box->GetAltString(4), "");

    box->Delete(1);
    ASSERT_EQ(box->GetCount(), 2u);
    EXPECT_TRUE(box->GetState(0));
    EXPECT_TRUE(box->GetState(1));
    EXPECT_FALSE(box->GetState(2));
    EXPECT_EQ(box->GetAltString(1), "z");
    box->Delete(7);
    EXPECT_EQ(box->GetCount(), 2u);

    ComboBox* plain = bench.Make(Items({"a", "b", "c"}));
    plain->SetAltString(10, "w");
    EXPECT_EQ(plain->GetAltString(3), "");
    EXPECT_EQ(plain->GetAltString(0), "");
}

TEST(ComboBox, SelectionTakesOnlyExistingNonEmptyItems) {
    Bench bench;
    ComboBox* box = bench.Make(Items({"a", "", "c"}));
    box->SetSelection(2);
    EXPECT_EQ(box->GetSelection(), 2);
    EXPECT_EQ(box->GetValue(), "c");
    for (int index : {1, -1, 3, 100}) {
        SCOPED_TRACE(index);
        box->SetSelection(index);
        box->NBCtrlISelectPage(index);
        EXPECT_EQ(box->GetSelection(), 2);
        EXPECT_EQ(box->GetValue(), "c");
    }
    ComboBox* empty = bench.Make(wxArrayString());
    empty->SetSelection(0);
    EXPECT_EQ(empty->GetSelection(), -1);
}

TEST(ComboBox, ServesANotebookAsItsSelector) {
    Bench bench;
    ComboBox* box = bench.Make(wxArrayString());
    FakeNotebook notebook(box);
    box->NBCtrlISetNotebook(&notebook);
    box->NBCtrlIAddPage("First");
    box->NBCtrlIAddPage("Second");
    box->NBCtrlIAddPage("Third");
    ASSERT_EQ(box->GetCount(), 3u);
    box->NBCtrlISelectPage(0);
    EXPECT_EQ(box->GetSelection(), 0);
    EXPECT_TRUE(notebook.requests.empty());

    box->SetSelection(2);
    EXPECT_EQ(notebook.requests, std::vector<int>{2});
    EXPECT_EQ(box->GetSelection(), 2);

    // A notebook that keeps its page puts the box back on it.
    notebook.veto = true;
    box->Select(1);
    EXPECT_EQ(notebook.requests.back(), 1);
    EXPECT_EQ(notebook.page, 2);
    EXPECT_EQ(box->GetSelection(), 2);
    EXPECT_EQ(box->GetValue(), "Third");

    // A new look forgets the notebook.
    box->Init(ComboBox::SchemeLight);
    notebook.requests.clear();
    notebook.veto = false;
    box->SetSelection(0);
    EXPECT_TRUE(notebook.requests.empty());
    EXPECT_EQ(box->GetSelection(), 0);
}

TEST(ComboBox, KeyboardOpensTheListButTabSkipsIt) {
    Bench bench;
    ComboBox* box = bench.Make(Items({"a", "b"}));
    EXPECT_FALSE(box->AcceptsFocusFromKeyboard());
    for (int key : {WXK_UP, WXK_DOWN, WXK_F4}) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        EXPECT_TRUE(box->IsKeyPopupToggle(event)) << key;
    }
    wxKeyEvent other(wxEVT_KEY_DOWN);
    other.m_keyCode = WXK_RIGHT;
    EXPECT_FALSE(box->IsKeyPopupToggle(other));
}

TEST(ComboBox, RowsAreFourteenAndEightPixelsTallerAtTheEnds) {
    Bench bench;
    ComboBox* box = bench.Make(Items({"a", "b", "c", "d"}));
    const int ch = box->GetCharHeight();
    EXPECT_EQ(box->OnMeasureItem(0), ch + 14);
    EXPECT_EQ(box->OnMeasureItem(1), ch + 5);
    EXPECT_EQ(box->OnMeasureItem(2), ch + 5);
    EXPECT_EQ(box->OnMeasureItem(3), ch + 8);
    EXPECT_EQ(box->OnMeasureItemWidth(1), bench.TextWidth(box, "b") + 26);
    ComboBox* single = bench.Make(Items({"only"}));
    EXPECT_EQ(single->OnMeasureItem(0), ch + 14);
}

// True when some pixel of the rectangle has exactly the colour.
bool HasColour(const wxBitmap& bitmap, const wxRect& area, const wxColour& colour) {
    const wxImage image = bitmap.ConvertToImage();
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == colour) {
                return true;
            }
        }
    }
    return false;
}

int Brightest(const wxBitmap& bitmap, const wxRect& area) {
    const wxImage image = bitmap.ConvertToImage();
    int brightest = 0;
    for (int y = area.y; y < area.GetBottom(); ++y) {
        for (int x = area.x; x < area.GetRight(); ++x) {
            brightest = std::max(brightest, int(image.GetRed(x, y)));
        }
    }
    return brightest;
}

TEST(ComboBox, ClosedControlStretchesItsMiddleAndShowsTheChoice) {
    Bench bench;
    bench.panel->SetBackgroundColour(wxColour(10, 200, 30));
    ComboBox* box = bench.Make(Items({"Wide text", "Other"}), ComboBox::SchemeLight, true);
    box->SetSize(150, 19);
    const wxColour text(67, 67, 67);
    wxBitmap none = RenderToBitmap(150, 19, [&](wxDC& dc) { box->Render(dc); });
    // Corners take the panel's colour; the middle strip's first column runs down the face.
    EXPECT_EQ(PixelAt(none, 0, 0), wxColour(10, 200, 30));
    EXPECT_EQ(PixelAt(none, 149, 18), wxColour(10, 200, 30));
    EXPECT_EQ(PixelAt(none, 60, 0), wxColour(0xa1, 0xa1, 0xa1));
    EXPECT_EQ(PixelAt(none, 60, 1), wxColour(0xfc, 0xfc, 0xfc));
    EXPECT_EQ(PixelAt(none, 120, 12), wxColour(0xec, 0xec, 0xec));
    EXPECT_EQ(PixelAt(none, 60, 18), wxColour(0x9f, 0x9f, 0x9f));
    EXPECT_FALSE(HasColour(none, wxRect(4, 1, 120, 17), text));

    box->SetSelection(0);
    wxBitmap chosen = RenderToBitmap(150, 19, [&](wxDC& dc) { box->Render(dc); });
    EXPECT_TRUE(HasColour(chosen, wxRect(8, 1, 80, 17), text));
    EXPECT_FALSE(HasColour(chosen, wxRect(0, 0, 8, 19), text));

    box->Disable();
    wxBitmap disabled = RenderToBitmap(150, 19, [&](wxDC& dc) { box->Render(dc); });
    EXPECT_TRUE(HasColour(disabled, wxRect(8, 1, 80, 17), wxColour(169, 169, 169)));
    EXPECT_FALSE(HasColour(disabled, wxRect(8, 1, 80, 17), text));
}

TEST(ComboBox, LabelModeShowsTheNameWithoutAChoice) {
    Bench bench;
    ComboBox* menu = bench.Make(Items({"x"}), ComboBox::SchemeMenuButton, false, "Tools");
    menu->SetSize(100, 18);
    wxBitmap bitmap = RenderToBitmap(100, 18, [&](wxDC& dc) { menu->Render(dc); });
    // Light text on the dark face: the brightest pixels come near the text colour
    // (thin strokes blend with the face), never beyond it.
    const int brightest = Brightest(bitmap, wxRect(8, 1, 60, 16));
    EXPECT_GE(brightest, 130);
    EXPECT_LE(brightest, 152);
    EXPECT_EQ(menu->GetSelection(), -1);
}

// One list row drawn as the list draws it.
wxBitmap DrawRow(ComboBox* box, int item, const wxRect& rect) {
    return RenderToBitmap(rect.GetRight() + 1, rect.GetBottom() + 1, [&](wxDC& dc) {
        dc.SetFont(box->GetFont());
        box->OnDrawBackground(dc, rect, item, 0);
        box->OnDrawItem(dc, rect, item, 0);
    });
}

void HighlightRow(ComboBox* box, int item) {
    auto* popup = static_cast<ComboBoxPopup*>(box->GetPopupControl());
    static_cast<wxVListBox*>(popup)->SetSelection(item);
}

TEST(ComboBox, ListRowsDrawFrameHighlightDotAndSeparators) {
    Bench bench;
    ComboBox* box = bench.Make(Items({"First", "Disabled", "", "Last"}));
    box->SetState(1, false);
    box->SetSelection(0);
    const wxColour border(255, 255, 255);
    const wxColour list(206, 206, 206);
    const wxColour highlight(112, 112, 112);

    const int ch = box->GetCharHeight();
    const wxRect first(0, 0, 120, ch + 14);
    HighlightRow(box, 3);
    wxBitmap top = DrawRow(box, 0, first);
    EXPECT_EQ(PixelAt(top, 50, 0), border);
    EXPECT_EQ(PixelAt(top, 0, 10), border);
    EXPECT_EQ(PixelAt(top, 119, 10), border);
    EXPECT_EQ(PixelAt(top, 50, 5), list);
    // The choice dot sits left of the text, in the item text colour.
    const int dotY = 9 + (ch + 5) / 2 - 2;
    EXPECT_EQ(PixelAt(top, 9, dotY + 1), wxColour(69, 69, 69));
    EXPECT_TRUE(HasColour(top, wxRect(15, 9, 60, ch + 5), wxColour(69, 69, 69)));

    // A disabled row keeps its colour under the highlight.
    const wxRect middle(0, 0, 120, ch + 5);
    HighlightRow(box, 1);
    wxBitmap disabled = DrawRow(box, 1, middle);
    EXPECT_EQ(PixelAt(disabled, 3, 1), highlight);
    EXPECT_TRUE(HasColour(disabled, wxRect(15, 0, 60, ch + 5), wxColour(169, 169, 169)));
    EXPECT_FALSE(HasColour(disabled, wxRect(15, 0, 60, ch + 5), wxColour(226, 226, 226)));

    // A separator is never highlighted; it is a two-tone line.
    HighlightRow(box, 2);
    wxBitmap separator = DrawRow(box, 2, middle);
    const int lineY = (ch + 5) / 2;
    EXPECT_EQ(PixelAt(separator, 3, 1), list);
    EXPECT_EQ(PixelAt(separator, 50, lineY), wxColour(137, 137, 137));
    EXPECT_EQ(PixelAt(separator, 50, lineY + 1), wxColour(233, 233, 233));
    EXPECT_EQ(PixelAt(separator, 10, lineY), list);

    const wxRect last(0, 0, 120, ch + 8);
    HighlightRow(box, 3);
    wxBitmap bottom = DrawRow(box, 3, last);
    EXPECT_EQ(PixelAt(bottom, 50, ch + 7), border);
    EXPECT_EQ(PixelAt(bottom, 50, ch + 6), list);
    EXPECT_EQ(PixelAt(bottom, 50, ch + 5), list);
    EXPECT_EQ(PixelAt(bottom, 50, ch + 4), highlight);
}

TEST(ComboBox, MenuListShowsNoChoiceDot) {
    Bench bench;
    ComboBox* menu = bench.Make(Items({"One", "Two"}), ComboBox::SchemeMenuButton);
    menu->SetSelection(0);
    HighlightRow(menu, -1);
    const int ch = menu->GetCharHeight();
    wxBitmap row = DrawRow(menu, 0, wxRect(0, 0, 120, ch + 14));
    EXPECT_FALSE(HasColour(row, wxRect(5, 9, 8, ch + 5), wxColour(69, 69, 69)));
}

}  // namespace combo_box_test
