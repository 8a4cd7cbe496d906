// The control-point list's geometry, sizing and painting.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <functional>

#include "classic/controls/CPListbox.h"
#include "classic/controls/testing/GuiTesting.h"

namespace cplistbox_layout_test {

using lumo::guitest::PixelAt;

struct Options {
    bool border = true, colour = true, reset = false, inking = true, header = true;
};

struct Bench {
    explicit Bench(int rows, Options o = {}, wxSize size = wxSize(200, 120)) {
        list = new CPListbox(panel, 9, wxPoint(0, 0), size, 0, wxDefaultValidator, "CPListBox",
                             o.border, o.colour, o.reset, o.inking, o.header, true);
        for (int i = 0; i < rows; ++i) {
            list->AppendItem();
        }
    }
    wxBitmap Render() {
        const wxSize size = list->GetSize();
        return lumo::guitest::RenderToBitmap(size.x, size.y, [&](wxDC& dc) { list->Render(dc); });
    }
    void Mouse(wxEventType type, const wxPoint& p) {
        lumo::guitest::SendMouse(list, type, p.x, p.y, false, true);
    }
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    CPListbox* list = nullptr;
};

// Whether some pixel of `area` answers true.
bool Any(const wxBitmap& bitmap, const wxRect& area, const std::function<bool(wxColour)>& test) {
    for (int y = area.y; y < area.GetBottom() + 1; ++y) {
        for (int x = area.x; x < area.GetRight() + 1; ++x) {
            if (test(PixelAt(bitmap, x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool Orange(wxColour c) {
    return c.Red() > 150 && c.Red() > c.Green() + 40 && c.Blue() < 80;
}
bool LightGrey(wxColour c) {
    return c.Red() > 90 && c.Red() == c.Green() && c.Green() == c.Blue();
}

TEST(CPListboxLayout, RowPartsLieWhereTheColumnsPutThem) {
    Bench plain(2);
    const CPListboxItem& row = *plain.list->GetItem(0);
    EXPECT_EQ(plain.list->GetHeaderButtonRect(), wxRect(179, 8, 13, 14));
    EXPECT_EQ(row.effectRect, wxRect(4, 31, 10, 10));
    EXPECT_EQ(row.swatchRect, wxRect(20, 30, 5, 12));
    EXPECT_EQ(row.labelPos.x, 27);
    EXPECT_EQ(row.labelPos.GetWidth(), -1);
    EXPECT_EQ(row.sizePos.x, 160);
    EXPECT_EQ(row.inkingRect, wxRect(181, 31, 10, 10));
    EXPECT_EQ(row.resetRect, wxRect(-1, -1, -1, -1));
    EXPECT_EQ(plain.list->GetLabelRect(0), wxRect(27, 27, 113, 18));
    EXPECT_EQ(plain.list->GetLabelRect(1).y, 45);
    EXPECT_EQ(plain.list->GetItem(1)->effectRect.y, 49);

    Options withReset;
    withReset.reset = true;
    Bench reset(1, withReset);
    const CPListboxItem& r = *reset.list->GetItem(0);
    EXPECT_EQ(reset.list->GetHeaderButtonRect().x, 169);
    EXPECT_EQ(r.sizePos.x, 150);
    EXPECT_EQ(r.inkingRect.x, 171);
    EXPECT_EQ(r.resetRect, wxRect(186, 32, 8, 8));

    Options bare;
    bare.border = bare.header = false;
    Bench flat(1, bare);
    EXPECT_EQ(flat.list->GetItem(0)->effectRect, wxRect(3, 4, 10, 10));
    EXPECT_EQ(flat.list->GetLabelRect(0), wxRect(27, 0, 113, 18));
    EXPECT_EQ(flat.list->GetHeaderButtonRect(), wxRect(179, 7, 13, 14));
}

TEST(CPListboxLayout, ANewWidthLaysTheRowsOutAgain) {
    Bench b(1);
    b.list->SetSize(300, 120);
    EXPECT_EQ(b.list->GetItem(0)->swatchRect.x, 30);
    EXPECT_EQ(b.list->GetItem(0)->inkingRect.x, 271);
    EXPECT_EQ(b.list->GetHeaderButtonRect().x, 269);
    b.list->SetSize(-1, -1, 400, -1, wxSIZE_USE_EXISTING);
    EXPECT_EQ(b.list->GetLabelRect(0), wxRect(47, 27, 253, 18));
}

TEST(CPListboxLayout, BestAndMinimumSizeHoldEveryRowAndAtLeastTwo) {
    struct Case {
        int rows;
        bool border, header;
        wxSize best;
    };
    for (const Case& c :
         {Case{3, true, true, wxSize(2, 82)}, Case{0, true, true, wxSize(2, 64)},
          Case{1, false, false, wxSize(0, 36)}, Case{5, false, false, wxSize(0, 90)},
          Case{4, true, false, wxSize(2, 74)}}) {
        SCOPED_TRACE(c.rows);
        Options o;
        o.border = c.border;
        o.header = c.header;
        Bench b(c.rows, o);
        EXPECT_EQ(b.list->GetBestSize(), c.best);
        EXPECT_EQ(b.list->GetMinSize(), c.best);
    }
}

TEST(CPListboxLayout, PaintsFrameHeaderBandsSwatchesAndTicks) {
    Bench b(2);
    b.list->SetColorValue(1, wxColour(200, 10, 10));
    b.list->SetInkingValue(1, true);
    const wxBitmap image = b.Render();
    // The outline corner, as the toolkit rounds its pen colour.
    EXPECT_NEAR(PixelAt(image, 0, 0).Red(), 41, 1);
    EXPECT_EQ(PixelAt(image, 0, 0).Red(), PixelAt(image, 0, 0).Blue());
    EXPECT_EQ(PixelAt(image, 100, 0), wxColour(16, 16, 16));      // top frame
    EXPECT_EQ(PixelAt(image, 100, 119), wxColour(16, 16, 16));    // bottom frame
    EXPECT_EQ(PixelAt(image, 0, 60), wxColour(16, 16, 16));       // left frame
    EXPECT_EQ(PixelAt(image, 199, 60), wxColour(16, 16, 16));     // right frame
    EXPECT_EQ(PixelAt(image, 100, 20), wxColour(27, 27, 27));     // header ground
    EXPECT_EQ(PixelAt(image, 179, 12), wxColour(138, 138, 138));  // all-inking button
    EXPECT_EQ(PixelAt(image, 151, 10), wxColour(138, 138, 138));  // caption icon
    EXPECT_EQ(PixelAt(image, 100, 30), wxColour(36, 36, 36));     // even row
    EXPECT_EQ(PixelAt(image, 100, 48), wxColour(27, 27, 27));     // odd row
    EXPECT_EQ(PixelAt(image, 100, 70), wxColour(27, 27, 27));     // below the rows
    EXPECT_EQ(PixelAt(image, 20, 30), wxColour(34, 34, 34));      // swatch frame
    EXPECT_EQ(PixelAt(image, 22, 35), wxColour(0, 255, 150));
    EXPECT_EQ(PixelAt(image, 22, 53), wxColour(200, 10, 10));
    EXPECT_EQ(PixelAt(image, 4, 31), wxColour(90, 90, 90));       // effect box outline
    EXPECT_EQ(PixelAt(image, 12, 32), wxColour(154, 154, 154));   // effect tick, row 0
    EXPECT_EQ(PixelAt(image, 189, 32), wxColour(26, 26, 26));     // inking off, row 0
    EXPECT_EQ(PixelAt(image, 189, 50), wxColour(154, 154, 154));  // inking on, row 1
    // Texts: grey, right-aligned 12 pixels right of the value anchor.
    EXPECT_TRUE(Any(image, wxRect(27, 28, 40, 16), LightGrey));
    EXPECT_TRUE(Any(image, wxRect(150, 28, 23, 16), LightGrey));
    EXPECT_FALSE(Any(image, wxRect(173, 28, 7, 16), LightGrey));
    EXPECT_FALSE(Any(image, wxRect(27, 28, 140, 34), Orange));
}

TEST(CPListboxLayout, SelectedRowsAreOrangeWithHighlightedTicks) {
    Bench b(2);
    b.list->Select(1);
    b.list->SetFormattedSizeValue(1, "Auto");
    const wxBitmap image = b.Render();
    EXPECT_TRUE(Any(image, wxRect(27, 46, 40, 16), Orange));
    EXPECT_TRUE(Any(image, wxRect(140, 46, 33, 16), Orange));
    EXPECT_FALSE(Any(image, wxRect(27, 28, 140, 16), Orange));
    EXPECT_EQ(PixelAt(image, 12, 50), wxColour(255, 160, 20));
}

TEST(CPListboxLayout, OptionalColumnsAndTheEmptyBand) {
    Options o;
    o.colour = o.inking = o.header = false;
    Bench b(1, o);
    wxBitmap image = b.Render();
    EXPECT_EQ(PixelAt(image, 22, 9), wxColour(36, 36, 36));    // no swatch
    EXPECT_EQ(PixelAt(image, 175, 10), wxColour(36, 36, 36));  // no inking box
    EXPECT_EQ(PixelAt(image, 179, 12), wxColour(36, 36, 36));  // no header
    // Without the inking column the value sits against the right frame.
    EXPECT_TRUE(Any(image, wxRect(180, 1, 17, 16), LightGrey));
    EXPECT_FALSE(Any(image, wxRect(198, 1, 2, 16), LightGrey));

    b.list->Clear();
    image = b.Render();
    EXPECT_EQ(PixelAt(image, 100, 2), wxColour(27, 27, 27));
    EXPECT_EQ(PixelAt(image, 100, 3), wxColour(36, 36, 36));
    EXPECT_EQ(PixelAt(image, 100, 20), wxColour(36, 36, 36));
    EXPECT_EQ(PixelAt(image, 100, 21), wxColour(27, 27, 27));
}

TEST(CPListboxLayout, HoverLightsTheBoxAndTheButtonAndLeavingPutsThemBack) {
    Options o;
    o.reset = true;
    Bench b(1, o);
    b.Mouse(wxEVT_MOTION, wxPoint(9, 36));
    EXPECT_EQ(PixelAt(b.Render(), 4, 31), wxColour(154, 154, 154));
    b.Mouse(wxEVT_MOTION, wxPoint(190, 36));
    wxBitmap image = b.Render();
    EXPECT_EQ(PixelAt(image, 4, 31), wxColour(90, 90, 90));
    EXPECT_EQ(PixelAt(image, 186, 34), wxColour(224, 224, 224));
    b.Mouse(wxEVT_LEAVE_WINDOW, wxPoint(300, 36));
    EXPECT_EQ(PixelAt(b.Render(), 186, 34), wxColour(138, 138, 138));
    b.Mouse(wxEVT_MOTION, wxPoint(175, 12));
    EXPECT_EQ(PixelAt(b.Render(), 169, 12), wxColour(220, 220, 220));
}

}  // namespace cplistbox_layout_test
