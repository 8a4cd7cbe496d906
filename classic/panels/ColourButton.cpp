/*
 * Draws a framed swatch and keeps one colour in two forms, a wxColour for painting and a
 * stExtColourInfo record for the tool tip. The constructors and SetDynamicValue accept either form
 * and derive the other through RgbRecord or ColourOf, so the two fields have to change together.
 * The tool tip is built from the record alone, which is why InitToolTip runs after the record has
 * been set.
 */
#include "classic/panels/ColourButton.h"

#include <wx/dc.h>

#include "classic/controls/ParamType.h"

namespace {

// Passing through uint16_t stops sign extension: a stored -1 reads as 65535, not as a huge 32-bit
// number.
unsigned Word(int16_t value) {
    return static_cast<uint16_t>(value);
}

}  // namespace

ColourButton::ColourButton(wxWindow* parent, int id, const wxColour& colour, const wxPoint& pos,
                           const wxSize& size)
    : BaseButton(parent, id, "", pos, size, 0), _colour(colour), _colourInfo(RgbRecord(colour)) {
    InitToolTip();
}

ColourButton::ColourButton(wxWindow* parent, int id, stExtColourInfo* info, const wxPoint& pos,
                           const wxSize& size)
    : BaseButton(parent, id, "", pos, size, 0) {
    // A null pointer gives black in RGB mode. Otherwise the record is copied and the pointer is
    // not kept.
    _colourInfo = info != nullptr ? *info : RgbRecord(*wxBLACK);
    _colour = ColourOf(_colourInfo);
    InitToolTip();
}

stExtColourInfo ColourButton::RgbRecord(const wxColour& colour) {
    stExtColourInfo info{};
    const int16_t r = colour.Red();
    const int16_t g = colour.Green();
    const int16_t b = colour.Blue();
    info.rgb[0] = info.native[0] = r;
    info.rgb[1] = info.native[1] = g;
    info.rgb[2] = info.native[2] = b;
    info.mode = 0;
    return info;
}

wxColour ColourButton::ColourOf(const stExtColourInfo& info) {
    // Only the low byte of each channel survives, so 255 stays 255 but 256 would become 0.
    return wxColour(Word(info.rgb[0]) & 0xff, Word(info.rgb[1]) & 0xff, Word(info.rgb[2]) & 0xff);
}

// The value must point to a wxColour for ParamTypeColor and to a stExtColourInfo for
// ParamTypeColorExt; other types leave the colour unchanged.
void ColourButton::SetDynamicValue(const wxString&, int type, const void* value) {
    if (type == ParamTypeColor) {
        _colour = *static_cast<const wxColour*>(value);
        _colourInfo = RgbRecord(_colour);
        Refresh(true);
    } else if (type == ParamTypeColorExt) {
        _colourInfo = *static_cast<const stExtColourInfo*>(value);
        _colour = ColourOf(_colourInfo);
        Refresh(true);
    }
    InitToolTip();
}

wxString ColourButton::ToolTipOf(const stExtColourInfo& c) {
    const auto ink = [](int16_t v) {
        // Ink is stored inverted, 0 being full ink. Adding 128 rounds to the nearest percent: 0
        // gives 100, 255 gives 0, and 128 gives 12828 / 255 = 50.
        return ((255 - static_cast<int>(Word(v))) * 100 + 128) / 255;
    };
    switch (c.mode) {
        case 0:
            return wxString::Format("R%u G%u B%u", Word(c.native[0]), Word(c.native[1]),
                                    Word(c.native[2]));
        case 1:
            return wxString::Format("C%d%% M%d%% Y%d%% K%d%% %sR%u G%u B%u", ink(c.native[0]),
                                    ink(c.native[1]), ink(c.native[2]), ink(c.native[3]), "\n",
                                    Word(c.rgb[0]), Word(c.rgb[1]), Word(c.rgb[2]));
        case 2:
            return wxString::Format("Gray %d%%", static_cast<int>(Word(c.native[0]) / 2.55));
        case 3:
            return wxString::Format("L%u A%u B%u%sR%u G%u B%u", Word(c.native[0]),
                                    Word(c.native[1]), Word(c.native[2]), "\n", Word(c.rgb[0]),
                                    Word(c.rgb[1]), Word(c.rgb[2]));
        default:
            return wxString();
    }
}

void ColourButton::InitToolTip() {
    SetToolTip(ToolTipOf(_colourInfo));
}

wxSize ColourButton::DoGetBestSize() const {
    const wxSize best(10, 10);
    CacheBestSize(best);
    return best;
}

void ColourButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // The grey outline takes one more pixel inside the black frame, so a 10 x 10 button shows a 6
    // x 6 area of colour.
    dc.SetBrush(wxBrush(_colour));
    dc.SetPen(wxPen(wxColour(159, 159, 159), 1));
    dc.DrawRectangle(1, 1, size.x - 2, size.y - 2);
}
