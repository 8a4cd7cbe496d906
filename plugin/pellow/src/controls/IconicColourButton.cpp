/*
 * Paints a colour swatch on a button ground built from two end bitmaps and a middle stretched from
 * a single pixel column. Both constructors run InitImages, which fills the per-state arrays from
 * one shared set of pictures. SetDynamicValue sets a flag that tells Draw whether to show the
 * swatch or the picture for an unknown colour. Render has Draw compose the whole button off screen
 * and then copies it out in one step.
 */
#include "plugin/pellow/src/controls/IconicColourButton.h"

#include <wx/dcmemory.h>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/ParamType.h"
#include "plugin/pellow/src/controls/art/IconicColourButton.xpm"

namespace {

// The ground pieces of the five looks, shared by every button; the focus looks (5 to 9)
// use the same pictures as 0 to 4.
struct ButtonGround {
    std::array<wxBitmap, 5> left;
    // The middle pieces stay images because Draw reads their pixels one by one, which wxBitmap
    // does not offer directly.
    std::array<wxImage, 5> middle;
    std::array<wxBitmap, 5> right;
};

// The set is built on the first call and not at program start, because bitmaps need an initialised
// toolkit. Later calls return the same object.
const ButtonGround& StandardGround() {
    static const ButtonGround ground = [] {
        const char* const* const pieces[5][3] = {
            {IconicBtn17L_xpm, IconicBtn17M_xpm, IconicBtn17R_xpm},
            {IconicBtn17HoverL_xpm, IconicBtn17HoverM_xpm, IconicBtn17HoverR_xpm},
            {IconicBtn17DownL_xpm, IconicBtn17DownM_xpm, IconicBtn17DownR_xpm},
            {IconicBtn17DownHoverL_xpm, IconicBtn17DownHoverM_xpm, IconicBtn17DownHoverR_xpm},
            {IconicBtn17DisabledL_xpm, IconicBtn17DisabledM_xpm, IconicBtn17DisabledR_xpm},
        };
        ButtonGround made;
        for (int look = 0; look < 5; ++look) {
            made.left[look] = wxBitmap(pieces[look][0]);
            made.middle[look] = wxImage(pieces[look][1]);
            made.right[look] = wxBitmap(pieces[look][2]);
        }
        return made;
    }();
    return ground;
}

// wxImage gives the transparent pixels of an XPM this mask colour, so Draw can recognise rows that
// must not be painted.
const wxColour kTransparentKey(255, 0, 255);

}  // namespace

IconicColourButton::IconicColourButton(wxWindow* parent, int id, const wxColour& colour,
                                       const wxPoint& pos, const wxSize& size)
    : ColourButton(parent, id, colour, pos, size) {
    InitImages(size);
}

IconicColourButton::IconicColourButton(wxWindow* parent, int id, stExtColourInfo* colour,
                                       const wxPoint& pos, const wxSize& size)
    : ColourButton(parent, id, colour, pos, size) {
    InitImages(size);
}

void IconicColourButton::InitImages(const wxSize& size) {
    BitmapHelper::InitAlphaBmpGrey(&frameBitmap, ColourButtonFrame_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&unknownColourBitmap, UnknownColor_xpm, 1.0);
    const ButtonGround& ground = StandardGround();
    // Ten states fold onto five looks: state 7, for example, gets the pictures of look 2.
    for (size_t state = 0; state < bgLeft.size(); ++state) {
        bgLeft[state] = ground.left[state % 5];
        bgMiddle[state] = ground.middle[state % 5];
        bgRight[state] = ground.right[state % 5];
    }
    // The base sized the window before the pictures existed.
    SetInitialSize(size);
}

void IconicColourButton::SetDynamicValue(const wxString& name, int type, const void* value) {
    if (type == ParamTypeColor && value && !static_cast<const wxColour*>(value)->IsOk()) {
        // An invalid colour stops here and is not handed to the base; only the flag changes what
        // is drawn.
        colourKnown = false;
        Refresh(true);
        return;
    }
    if (type == ParamTypeColor || type == ParamTypeColorExt) {
        colourKnown = true;
    }
    ColourButton::SetDynamicValue(name, type, value);
}

wxSize IconicColourButton::DoGetBestSize() const {
    // The height falls back to 17 as long as InitImages has not filled the pictures.
    const wxSize best(36, bgMiddle[0].IsOk() ? bgMiddle[0].GetHeight() : 17);
    CacheBestSize(best);
    return best;
}

void IconicColourButton::Draw(wxDC& dc, const wxSize& size) const {
    const int w = size.x;
    const int h = size.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The new off-screen bitmap has no defined content, so the whole area is filled first. This
    // ground also shows through transparent pixels and above and below the pieces.
    dc.SetBrush(wxBrush(GetBGCol()));
    dc.DrawRectangle(0, 0, w, h);

    const size_t state = static_cast<size_t>(GetVisualMode()) % bgLeft.size();
    const wxBitmap& left = bgLeft[state];
    const wxImage& middle = bgMiddle[state];
    const wxBitmap& right = bgRight[state];
    const int lw = left.GetWidth();
    const int rw = right.GetWidth();
    const int mh = middle.GetHeight();
    // Centres the ground vertically: a window 21 high with pieces 17 high gives y0 = 2.
    const int y0 = (h - mh) / 2;
    dc.DrawBitmap(left, 0, y0, true);
    dc.DrawBitmap(right, w - rw, y0, true);
    // Each row takes its colour from column 0 and is stretched between the two ends. The
    // transparent pen set above keeps the one-pixel rectangles free of an outline.
    for (int r = 0; r < mh; ++r) {
        const wxColour colour(middle.GetRed(0, r), middle.GetGreen(0, r), middle.GetBlue(0, r));
        if (colour != kTransparentKey) {
            dc.SetBrush(wxBrush(colour));
            dc.DrawRectangle(lw, y0 + r, w - lw - rw, 1);
        }
    }

    const int fw = frameBitmap.GetWidth();
    const int fh = frameBitmap.GetHeight();
    const int fx = (w - fw) / 2 + 1;
    const int fy = (h - fh) / 2;
    if (colourKnown && GetColour().IsOk()) {
        dc.SetBrush(wxBrush(GetColour()));
        // The fill is one pixel smaller than the frame on each side, and the frame is drawn over
        // it afterwards.
        dc.DrawRectangle(fx + 1, fy + 1, fw - 2, fh - 2);
        dc.DrawBitmap(frameBitmap, fx, fy, true);
    } else {
        dc.DrawBitmap(unknownColourBitmap, fx, fy, true);
    }
}

void IconicColourButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    wxBitmap picture(size.x, size.y);
    {
        // The inner block ends the memory DC before the picture is drawn, since a bitmap should
        // not be selected into one DC while another draws it.
        wxMemoryDC memory(picture);
        Draw(memory, size);
    }
    dc.DrawBitmap(picture, 0, 0, false);
}
